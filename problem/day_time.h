// SPDX-License-Identifier: MIT
// Times of the whole day: 午前 and 午後.
//
// A time of the day is a minute from midnight, 0 to 1439. It is written as
// Japanese schools write it, with the hour counted from 0 in each half:
// 午前0時 is midnight, 午後0時10分 ten past noon (never 午後12時10分). The
// twelve-hour dial cannot tell the halves apart, so a sheet of the whole day
// names the half beside every clock.
#pragma once

#include <string>

#include "problem/make_data.h"
#include "problem/problem_set.h"
#include "problem/random_source.h"

namespace pikoran {

inline constexpr int kDayMinutes = 24 * 60;

// "午前" before noon, "午後" from noon on.
std::string AmpmOf(int dayMinute);

// The hour as the sheet writes it after 午前 or 午後: 0..11.
int WrittenHour(int dayMinute);

// The minute of the day `span` minutes after (span > 0) or before (span < 0)
// `dayMinute`, round midnight: 午後11時50分 + 20 is 午前0時10分 (the next
// day; no date is shown).
int AddDayMinutes(int dayMinute, int span);

// The two captions of a time of the day in the characters of
// `characterIndex` (0 none, 1 kanji, 2 kana):
// - the written time: "午後0時10分", "午前7時" (none and kanji alike), or
//   "午後0じ10ぷん", "午前7じ" (kana; 午前 and 午後 stay as the label by the
//   clock writes them);
// - the frame the child fills in, 17 or 18 Shift_JIS bytes: room for the
//   half and the hour before 時 (or じ), with the words as on the nine-clock
//   sheet: "(               )" for none; "(       時    分)" or, on the
//   hour, "(         時    )"; "(       じ   ぷん)" with the counter word
//   of the answer, or "(         じ    )".
// With forms.half a time at 30 minutes is written "午後3時半" ("午後3じはん")
// in the frame of a time on the hour; with forms.noon noon is written
// "正午" ("しょうご") in the frame without words, where the child writes
// 正午 or 午後0時.
// Returns nothing usable (both empty) for a characterIndex outside 0..2.
Captions DayCaptions(int dayMinute, int characterIndex, AnswerForms forms = {});

// Appends one time of the day to `set`: its written hour, its minute, its
// half in AmpmList and the captions of DayCaptions.
void AppendDayProblem(ProblemSet& set, int dayMinute, int characterIndex);

// The minute of the day of problem k of a set of the whole day (HourList,
// MinuteList and AmpmList). Throws Error for an hour or minute that is not
// a number.
int DayMinuteOf(const ProblemSet& set, std::size_t k);

// Makes the times of `set` (dial hours 1..12, as MakeData makes them) times
// of the whole day: one draw of Random(2) a problem, in problem order,
// chooses 午前 (0) or 午後 (1); the hour is then written 0..11 and the
// captions are made anew. The clocks keep their hands, so the same draws
// before give the same dials as a sheet without 午前・午後.
void SpreadOverDay(ProblemSet& set, RandomSource& random, int characterIndex);

}  // namespace pikoran
