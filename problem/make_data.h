// SPDX-License-Identifier: MIT
// The problem set generator.
#pragma once

#include <string>

#include "problem/problem_set.h"
#include "problem/random_source.h"
#include "problem/worksheet_options.h"

namespace pikoran {

// Refills `set` with nine times drawn by the time options (HourIndex,
// MinuteIndex, ZeroCheckIndex) and their captions (CharacterIndex). The
// draws are made from `random` in a fixed order, so a scripted source
// decides every time. An index outside its list appends nothing for the
// step that reads it.
void MakeData(const WorksheetOptions& options, RandomSource& random, ProblemSet& set);

struct Captions {
  std::string answer;  // the written time
  std::string blank;   // the answer frame the child fills in
};

// How the answers write two times the first grades learn by name: half
// past as 「3時半」 (「3じはん」) instead of 「3時30分」, and, on sheets of
// the whole day, noon as 「正午」 (「しょうご」) instead of 「午後0時」. Both
// off, the answers write every time by its numbers.
struct AnswerForms {
  bool half = false;
  bool noon = false;
  friend constexpr bool operator==(AnswerForms, AnswerForms) = default;
};

// The two captions of one problem. `hour` and `minute` are the decimal
// texts of HourList and MinuteList. Returns nothing usable (both empty)
// for a CharacterIndex outside 0..2. With forms.half a time at 30 minutes
// is written with 半 (はん), in a frame without 分 (ふん) where the child
// writes it: the frame of a time on the hour.
Captions MakeCaptions(const std::string& hour, const std::string& minute, int characterIndex,
                      AnswerForms forms = {});

// Writes the captions of every problem of `set` anew in the characters of
// `characterIndex` and `forms`, from its hours, minutes and, on a sheet of
// the whole day, halves.
void WriteCaptions(ProblemSet& set, int characterIndex, AnswerForms forms);

// The kana counter word after a number of minutes, by its last digit:
// "ぷん" after 0, 1, 3, 4, 6 and 8 (よんぷん), "ふん" after 2, 5, 7 and 9.
std::string KanaMinuteCounter(int minutes);

// Appends one chosen problem (hour and minute as decimal text) with the
// captions MakeData would give it: sheets of fixed times, for the exporter
// and for tests.
void AppendProblem(ProblemSet& set, const std::string& hour, const std::string& minute,
                   int characterIndex);

}  // namespace pikoran
