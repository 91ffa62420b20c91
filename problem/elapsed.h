// SPDX-License-Identifier: MIT
// Elapsed-time problems: the time a span after or before a clock's time.
#pragma once

#include <string>

#include "problem/problem_set.h"
#include "problem/random_source.h"
#include "problem/worksheet_options.h"

namespace pikoran {

// The longest span either way: twelve hours, once round the dial.
inline constexpr int kLongestSpan = 720;

struct DialTime {
  int hour;    // 1..12
  int minute;  // 0..59
};

// The time `span` minutes after (span > 0) or before (span < 0) hour:minute
// on the twelve-hour dial: 12:50 + 20 is 1:10, 1:05 - 10 is 12:55.
DialTime AddMinutes(int hour, int minute, int span);

// The two sheets of an elapsed-time set.
struct ElapsedSheets {
  // The given times with their own answer captions, and under each the
  // blank frame that fits its result (in kana, the counter word of the
  // result's minute).
  ProblemSet problem;
  // The resulting times with both captions, as AppendProblem makes them.
  ProblemSet answer;
};

// The sheets that ask for the time `span` minutes after or before each time
// of `given` (whose hours and minutes are decimal text), with captions in
// the characters of `characterIndex`. A `given` of the whole day (with its
// AmpmList) gives results of the whole day, across noon and midnight:
// 午前11時40分 + 30 is 午後0時10分. Throws Error for an hour or minute that
// is not a number.
ElapsedSheets MakeElapsed(const ProblemSet& given, int span, int characterIndex);

// The question of an elapsed-time sheet: "20分後の時こくを書きましょう。",
// "1時間5分前の時こくを書きましょう。", "2時間後の時こくを書きましょう。"; with
// the hiragana captions (characterIndex 2) in hiragana:
// "20ぷん あとの じこくを かきましょう。", "1じかん5ふん まえの じこくを かきましょう。".
std::string ElapsedQuestion(int span, int characterIndex = 0);

// How many different times of the dial the time options allow (HourIndex,
// MinuteIndex, ZeroCheckIndex, as MakeData draws them); 0 for an index
// outside its list.
int TimesAllowed(const WorksheetOptions& options);

// Whether a time of `set` (hour and minute) stands twice.
bool HasRepeatedTimes(const ProblemSet& set);

// Makes the times of `set` (as MakeData made them, dial hours 1..12)
// different from each other, for sheets that ask something of every time
// and should not ask it twice: each time that repeats an earlier one gets
// its minute drawn again, as the interval draws a single minute, until it
// repeats none; its captions are made anew. A set without repeats takes no
// draw and stays as it is. Throws Error when the options allow fewer
// different times than the set has.
void MakeTimesDistinct(ProblemSet& set, const WorksheetOptions& options, RandomSource& random);

}  // namespace pikoran
