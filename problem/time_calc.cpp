// SPDX-License-Identifier: MIT
#include "problem/time_calc.h"

#include <array>
#include <set>
#include <utility>

#include "problem/error.h"
#include "problem/make_data.h"
#include "problem/number_text.h"

namespace pikoran {

namespace {

bool Kana(int characterIndex) { return characterIndex == 2; }

// "2日6時間", "3日"; "1分30秒", "2分": a larger unit and a smaller one, the
// smaller left out when 0.
std::string TwoUnits(int large, const std::string& largeWord, int small,
                     const std::string& smallWord) {
  std::string text = IntToStr(large) + largeWord;
  if (small > 0) text += IntToStr(small) + smallWord;
  return text;
}

// The frames of a span in minutes: hours and minutes from an hour on,
// minutes alone under it.
std::vector<CalcBlank> SpanBlanks(int minutes, int characterIndex) {
  if (minutes < 60) return {{minutes, MinuteWord(minutes, characterIndex)}};
  return {{minutes / 60, HourWord(characterIndex)},
          {minutes % 60, MinuteWord(minutes % 60, characterIndex)}};
}

// One kind of exercise a sheet draws from: every value (or pair of
// values) it may ask about, and how it is written.
struct Variant {
  std::vector<std::pair<int, int>> values;
  CalcExercise (*make)(int a, int b, int characterIndex);
};

std::vector<std::pair<int, int>> Range(int low, int high) {
  std::vector<std::pair<int, int>> values;
  for (int v = low; v <= high; ++v) values.emplace_back(v, 0);
  return values;
}

// Sums of two spans of whole five minutes, each with minutes, up to three
// hours together; carrying or not.
std::vector<std::pair<int, int>> Sums(bool carry) {
  std::vector<std::pair<int, int>> pairs;
  for (int a = 5; a < kCalcMostMinutes; a += 5) {
    for (int b = 5; a + b <= kCalcMostMinutes; b += 5) {
      if (a % 60 != 0 && b % 60 != 0 && SumCarries(a, b) == carry) pairs.emplace_back(a, b);
    }
  }
  return pairs;
}

// Differences of spans of whole five minutes: from an hour to three hours,
// taking a span with minutes that is shorter; borrowing or not.
std::vector<std::pair<int, int>> Differences(bool borrow) {
  std::vector<std::pair<int, int>> pairs;
  for (int a = 60; a <= kCalcMostMinutes; a += 5) {
    for (int b = 5; b < a; b += 5) {
      if (b % 60 != 0 && DifferenceBorrows(a, b) == borrow) pairs.emplace_back(a, b);
    }
  }
  return pairs;
}

// The two variants of each kind: the two directions of a change of units,
// a sum or difference without carrying and with it.
std::array<Variant, 2> VariantsOf(CalcKind kind) {
  switch (kind) {
    case CalcKind::HoursMinutes:
      return {
          {{Range(60, kCalcMostMinutes), [](int v, int, int c) { return HoursFromMinutes(v, c); }},
           {Range(60, kCalcMostMinutes),
            [](int v, int, int c) { return MinutesFromHours(v, c); }}}};
    case CalcKind::DaysHours:
      return {{{Range(24, kCalcMostHours), [](int v, int, int c) { return DaysFromHours(v, c); }},
               {Range(24, kCalcMostHours), [](int v, int, int c) { return HoursFromDays(v, c); }}}};
    case CalcKind::MinutesSeconds:
      return {{{Range(60, kCalcMostSeconds),
                [](int v, int, int c) { return MinutesFromSeconds(v, c); }},
               {Range(60, kCalcMostSeconds),
                [](int v, int, int c) { return SecondsFromMinutes(v, c); }}}};
    case CalcKind::Add:
      return {{{Sums(false), SumOf}, {Sums(true), SumOf}}};
    case CalcKind::Subtract:
      return {{{Differences(false), DifferenceOf}, {Differences(true), DifferenceOf}}};
  }
  return {};
}

bool IsSumOrDifference(CalcKind kind) {
  return kind == CalcKind::Add || kind == CalcKind::Subtract;
}

// Which variant exercise `i` of its kind is.
int VariantFor(CalcKind kind, CalcCarry carry, int i) {
  if (!IsSumOrDifference(kind) || carry == CalcCarry::Mixed) return i % 2;
  return carry == CalcCarry::Always ? 1 : 0;
}

}  // namespace

std::string CalcKindWord(CalcKind kind) {
  switch (kind) {
    case CalcKind::HoursMinutes:
      return "hm";
    case CalcKind::DaysHours:
      return "dh";
    case CalcKind::MinutesSeconds:
      return "ms";
    case CalcKind::Add:
      return "add";
    case CalcKind::Subtract:
      return "sub";
  }
  return {};
}

std::string HourWord(int characterIndex) { return Kana(characterIndex) ? "じかん" : "時間"; }

std::string MinuteWord(int minutes, int characterIndex) {
  return Kana(characterIndex) ? KanaMinuteCounter(minutes) : "分";
}

std::string SecondWord(int characterIndex) { return Kana(characterIndex) ? "びょう" : "秒"; }

std::string DayWord(int) { return "日"; }

std::string HoursMinutesText(int minutes, int characterIndex) {
  if (minutes < 60) return IntToStr(minutes) + MinuteWord(minutes, characterIndex);
  return TwoUnits(minutes / 60, HourWord(characterIndex), minutes % 60,
                  MinuteWord(minutes % 60, characterIndex));
}

CalcExercise MinutesFromHours(int minutes, int c) {
  return {
      CalcKind::HoursMinutes, HoursMinutesText(minutes, c), {{minutes, MinuteWord(minutes, c)}}};
}

CalcExercise HoursFromMinutes(int minutes, int c) {
  return {CalcKind::HoursMinutes,
          IntToStr(minutes) + MinuteWord(minutes, c),
          {{minutes / 60, HourWord(c)}, {minutes % 60, MinuteWord(minutes % 60, c)}}};
}

CalcExercise HoursFromDays(int hours, int c) {
  return {CalcKind::DaysHours,
          TwoUnits(hours / 24, DayWord(c), hours % 24, HourWord(c)),
          {{hours, HourWord(c)}}};
}

CalcExercise DaysFromHours(int hours, int c) {
  return {CalcKind::DaysHours,
          IntToStr(hours) + HourWord(c),
          {{hours / 24, DayWord(c)}, {hours % 24, HourWord(c)}}};
}

CalcExercise SecondsFromMinutes(int seconds, int c) {
  return {CalcKind::MinutesSeconds,
          TwoUnits(seconds / 60, MinuteWord(seconds / 60, c), seconds % 60, SecondWord(c)),
          {{seconds, SecondWord(c)}}};
}

CalcExercise MinutesFromSeconds(int seconds, int c) {
  return {CalcKind::MinutesSeconds,
          IntToStr(seconds) + SecondWord(c),
          {{seconds / 60, MinuteWord(seconds / 60, c)}, {seconds % 60, SecondWord(c)}}};
}

CalcExercise SumOf(int a, int b, int c) {
  return {CalcKind::Add, HoursMinutesText(a, c) + " ＋ " + HoursMinutesText(b, c),
          SpanBlanks(a + b, c)};
}

CalcExercise DifferenceOf(int a, int b, int c) {
  return {CalcKind::Subtract, HoursMinutesText(a, c) + " － " + HoursMinutesText(b, c),
          SpanBlanks(a - b, c)};
}

int CalcPoolSize(CalcKind kind, CalcCarry carry) {
  const std::array<Variant, 2> variants = VariantsOf(kind);
  if (IsSumOrDifference(kind) && carry != CalcCarry::Mixed) {
    return static_cast<int>(variants[carry == CalcCarry::Always ? 1 : 0].values.size());
  }
  return static_cast<int>(variants[0].values.size() + variants[1].values.size());
}

CalcSet MakeCalc(const CalcPlan& plan, RandomSource& random, int characterIndex) {
  if (!plan.On()) throw Error("時間の計算の問題の種類がありません");
  if (plan.count < kFewestCalc || plan.count > kMostCalc) {
    throw Error("時間の計算の問題の数は " + IntToStr(kFewestCalc) + "〜" + IntToStr(kMostCalc) +
                " にしてください");
  }
  std::vector<CalcKind> kinds;
  for (int k = 0; k < kCalcKinds; ++k) {
    if ((plan.kinds & (1u << k)) != 0) kinds.push_back(static_cast<CalcKind>(k));
  }
  const int share = plan.count / static_cast<int>(kinds.size());
  const int more = plan.count % static_cast<int>(kinds.size());
  CalcSet set;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const std::array<Variant, 2> variants = VariantsOf(kinds[k]);
    std::array<std::set<std::size_t>, 2> used;
    const int n = share + (static_cast<int>(k) < more ? 1 : 0);
    for (int i = 0; i < n; ++i) {
      const int v = VariantFor(kinds[k], plan.carry, i);
      const Variant& variant = variants[static_cast<std::size_t>(v)];
      const std::size_t size = variant.values.size();
      // One draw, moved on to the next value not yet on the sheet: every
      // pool holds more values than a sheet has exercises.
      std::size_t pick = static_cast<std::size_t>(random.Random(static_cast<int>(size)));
      while (used[static_cast<std::size_t>(v)].count(pick) != 0) pick = (pick + 1) % size;
      used[static_cast<std::size_t>(v)].insert(pick);
      const auto [a, b] = variant.values[pick];
      set.exercises.push_back(variant.make(a, b, characterIndex));
    }
  }
  return set;
}

std::string CalcQuestion(int characterIndex) {
  return Kana(characterIndex) ? "□に あてはまる かずを かきましょう。"
                              : "□に あてはまる数を 書きましょう。";
}

}  // namespace pikoran
