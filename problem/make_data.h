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

// The two captions of one problem. `hour` and `minute` are the decimal
// texts of HourList and MinuteList. Returns nothing usable (both empty)
// for a CharacterIndex outside 0..2.
Captions MakeCaptions(const std::string& hour, const std::string& minute, int characterIndex);

// The kana counter word after a number of minutes, by its last digit:
// "ぷん" after 0, 1, 3, 4, 6 and 8 (よんぷん), "ふん" after 2, 5, 7 and 9.
std::string KanaMinuteCounter(int minutes);

// Appends one chosen problem (hour and minute as decimal text) with the
// captions MakeData would give it: sheets of fixed times, for the exporter
// and for tests.
void AppendProblem(ProblemSet& set, const std::string& hour, const std::string& minute,
                   int characterIndex);

}  // namespace pikoran
