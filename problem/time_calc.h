// SPDX-License-Identifier: MIT
// Time arithmetic without clocks (時間の計算): the units of time changed
// into one another (1時間=60分, 1日=24時間, 1分=60秒) and the sum or the
// difference of two spans in hours and minutes, as a drill sheet of
// grades 2 and 3 asks them: 「80分 = □時間□分」, 「1時間20分 = □分」,
// 「40分 ＋ 30分 = □時間□分」, 「2時間10分 － 50分 = □時間□分」.
//
// Each exercise is a given side, an equals sign, and one or two frames the
// child writes a number into, each followed by its unit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "problem/random_source.h"

namespace pikoran {

// What the teacher chooses, each a set of exercises in both directions
// where it is a change of units.
enum class CalcKind {
  HoursMinutes,    // 時間↔分: minutes 60 to 180
  DaysHours,       // 日↔時間: hours 24 to 72
  MinutesSeconds,  // 分↔秒: seconds 60 to 180
  Add,             // 時間と分のたし算: sums up to 3 hours
  Subtract,        // 時間と分のひき算: from at most 3 hours
};

inline constexpr int kCalcKinds = 5;

// A set of kinds, one bit each (1 << CalcKind).
using CalcKinds = unsigned;
constexpr CalcKinds KindBit(CalcKind kind) { return 1u << static_cast<unsigned>(kind); }
inline constexpr CalcKinds kAllCalcKinds = (1u << kCalcKinds) - 1;

// The word of a kind as the exporter's --calc and the JSON listing name
// it: "hm", "dh", "ms", "add", "sub".
std::string CalcKindWord(CalcKind kind);

// Whether the sums and differences carry (くり上がり) or borrow (くり下がり)
// a 60 in the minutes: some of each, every one, or none.
enum class CalcCarry { Mixed, Always, Never };

// How many exercises a sheet has: 12 to 20, 12 unless chosen.
inline constexpr int kFewestCalc = 12;
inline constexpr int kMostCalc = 20;
inline constexpr int kDefaultCalc = 12;

// The largest values of the exercises.
inline constexpr int kCalcMostMinutes = 180;
inline constexpr int kCalcMostHours = 72;
inline constexpr int kCalcMostSeconds = 180;

// What a calculation sheet asks: the kinds (none: no such sheet), how many
// exercises, and the carrying of sums and differences.
struct CalcPlan {
  CalcKinds kinds = 0;
  int count = kDefaultCalc;
  CalcCarry carry = CalcCarry::Mixed;

  bool On() const { return kinds != 0; }
  friend constexpr bool operator==(CalcPlan, CalcPlan) = default;
};

// One frame of an exercise: the number that goes in it and the unit after it.
struct CalcBlank {
  int answer;
  std::string unit;
  friend bool operator==(const CalcBlank&, const CalcBlank&) = default;
};

struct CalcExercise {
  CalcKind kind;
  std::string given;              // the side before ＝: "80分", "2時間10分 － 50分"
  std::vector<CalcBlank> blanks;  // one or two frames after ＝
  friend bool operator==(const CalcExercise&, const CalcExercise&) = default;
};

// The exercises of one sheet, in the order they stand.
struct CalcSet {
  std::vector<CalcExercise> exercises;

  bool On() const { return !exercises.empty(); }
  friend bool operator==(const CalcSet&, const CalcSet&) = default;
};

// The words of the units in the characters of `characterIndex` (0 none and
// 1 kanji alike, 2 hiragana): 時間/じかん, 分/ふん or ぷん by the number
// before it (KanaMinuteCounter), 秒/びょう. Days stay 日 in hiragana as
// well: 日 is a first-grade kanji, and 2日 is read ふつか, not "2にち".
std::string HourWord(int characterIndex);
std::string MinuteWord(int minutes, int characterIndex);
std::string SecondWord(int characterIndex);
std::string DayWord(int characterIndex);

// "1時間20分", "2時間", "40分" (hours and minutes, either left out when 0;
// 0 minutes alone is "0分"); the same in hiragana.
std::string HoursMinutesText(int minutes, int characterIndex);

// The exercises, each with its answer worked out by its arithmetic:
// a span of `minutes` (hours and minutes) into minutes, and back;
// `hours` into days and hours, and back; `seconds` into minutes and
// seconds, and back; the sum of two spans and the difference of two spans
// (in minutes, each shown in hours and minutes), the result in hours and
// minutes, or in minutes alone when it is under an hour.
CalcExercise MinutesFromHours(int minutes, int characterIndex);    // 1時間20分 = □分
CalcExercise HoursFromMinutes(int minutes, int characterIndex);    // 80分 = □時間□分
CalcExercise HoursFromDays(int hours, int characterIndex);         // 1日6時間 = □時間
CalcExercise DaysFromHours(int hours, int characterIndex);         // 30時間 = □日□時間
CalcExercise SecondsFromMinutes(int seconds, int characterIndex);  // 2分10秒 = □秒
CalcExercise MinutesFromSeconds(int seconds, int characterIndex);  // 90秒 = □分□秒
CalcExercise SumOf(int a, int b, int characterIndex);         // 40分 ＋ 30分 = □時間□分
CalcExercise DifferenceOf(int a, int b, int characterIndex);  // 2時間10分 － 50分 = …

// Whether a sum or a difference of spans in minutes carries or borrows.
constexpr bool SumCarries(int a, int b) { return a % 60 + b % 60 >= 60; }
constexpr bool DifferenceBorrows(int a, int b) { return a % 60 < b % 60; }

// How many different exercises `kind` can give (with `carry` for sums and
// differences).
int CalcPoolSize(CalcKind kind, CalcCarry carry);

// A sheet of `plan.count` exercises of the chosen kinds, shared out evenly
// in the order of CalcKind (the first kinds take one more where the count
// does not divide), each kind's exercises together. Changes of units go
// both ways in turn; with CalcCarry::Mixed sums and differences carry in
// turn. No exercise stands twice on a sheet. Every number is drawn from
// `random`. Throws Error for a plan without kinds or with a count outside
// 12 to 20.
CalcSet MakeCalc(const CalcPlan& plan, RandomSource& random, int characterIndex);

// The question of a calculation sheet: "□に あてはまる数を 書きましょう。",
// in hiragana "□に あてはまる かずを かきましょう。".
std::string CalcQuestion(int characterIndex);

}  // namespace pikoran
