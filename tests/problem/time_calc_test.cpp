// SPDX-License-Identifier: MIT
// Time arithmetic without clocks: each exercise written out with the
// numbers of its frames, and sheets of them drawn within their ranges,
// each exercise once, each answer what its arithmetic gives.
#include "problem/time_calc.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "problem/error.h"
#include "problem/random_source.h"

namespace pikoran {
namespace {

// Checks the written time exercises from two sides. A table compares single exercises, built from
// fixed numbers, with the exact text and frames expected. Then MakeCalc draws whole sheets from
// many seeds, and each exercise's printed text is read back into seconds by a small parser and set
// against the seconds its answers add up to. That way the arithmetic is recomputed from what a
// pupil would see. The remaining tests cover carrying, repeatability, refused plans and the size
// of the pools.
struct ExerciseCase {
  const char* name;
  CalcExercise exercise;
  const char* given;
  std::vector<CalcBlank> blanks;
};

class Exercises : public testing::TestWithParam<ExerciseCase> {};

// The exercise is built while the table is evaluated at registration, so the body only compares.
// Frames are matched in order, number and unit together.
TEST_P(Exercises, GivenSideAndFrames) {
  const ExerciseCase& c = GetParam();
  EXPECT_EQ(c.exercise.given, c.given);
  EXPECT_EQ(c.exercise.blanks, c.blanks);
}

// The last argument picks the wording: the rows with 2 expect hiragana units, those with 0 or 1
// kanji. A zero in the smaller unit keeps its frame when a larger one stands before it (95 + 85 =
// 180 gives 3時間 and 0分), while results under an hour have the minutes frame alone. GoogleTest
// builds test names from the row names, so these must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Exercises,
    testing::Values(
        ExerciseCase{
            "minutes_into_hours", HoursFromMinutes(80, 1), "80分", {{1, "時間"}, {20, "分"}}},
        ExerciseCase{"whole_hours", HoursFromMinutes(120, 0), "120分", {{2, "時間"}, {0, "分"}}},
        ExerciseCase{
            "largest_minutes", HoursFromMinutes(180, 1), "180分", {{3, "時間"}, {0, "分"}}},
        ExerciseCase{"hours_into_minutes", MinutesFromHours(80, 1), "1時間20分", {{80, "分"}}},
        ExerciseCase{"whole_hour_given", MinutesFromHours(60, 1), "1時間", {{60, "分"}}},
        ExerciseCase{"one_day", HoursFromDays(24, 1), "1日", {{24, "時間"}}},
        ExerciseCase{"days_and_hours", HoursFromDays(54, 1), "2日6時間", {{54, "時間"}}},
        ExerciseCase{"hours_into_days", DaysFromHours(30, 1), "30時間", {{1, "日"}, {6, "時間"}}},
        ExerciseCase{"largest_hours", DaysFromHours(72, 1), "72時間", {{3, "日"}, {0, "時間"}}},
        ExerciseCase{
            "seconds_into_minutes", MinutesFromSeconds(90, 1), "90秒", {{1, "分"}, {30, "秒"}}},
        ExerciseCase{
            "largest_seconds", MinutesFromSeconds(180, 1), "180秒", {{3, "分"}, {0, "秒"}}},
        ExerciseCase{"minutes_into_seconds", SecondsFromMinutes(130, 1), "2分10秒", {{130, "秒"}}},
        ExerciseCase{"sum_carries", SumOf(40, 30, 1), "40分 ＋ 30分", {{1, "時間"}, {10, "分"}}},
        ExerciseCase{"sum_under_an_hour", SumOf(20, 30, 1), "20分 ＋ 30分", {{50, "分"}}},
        ExerciseCase{"sum_without_carrying",
                     SumOf(80, 15, 1),
                     "1時間20分 ＋ 15分",
                     {{1, "時間"}, {35, "分"}}},
        ExerciseCase{
            "largest_sum", SumOf(95, 85, 1), "1時間35分 ＋ 1時間25分", {{3, "時間"}, {0, "分"}}},
        ExerciseCase{"difference_borrows",
                     DifferenceOf(130, 50, 1),
                     "2時間10分 － 50分",
                     {{1, "時間"}, {20, "分"}}},
        ExerciseCase{"from_whole_hours",
                     DifferenceOf(180, 45, 1),
                     "3時間 － 45分",
                     {{2, "時間"}, {15, "分"}}},
        ExerciseCase{
            "difference_under_an_hour", DifferenceOf(70, 50, 1), "1時間10分 － 50分", {{20, "分"}}},
        ExerciseCase{
            "difference_of_nothing", DifferenceOf(60, 60, 1), "1時間 － 1時間", {{0, "分"}}},
        ExerciseCase{"difference_without_borrowing",
                     DifferenceOf(110, 25, 1),
                     "1時間50分 － 25分",
                     {{1, "時間"}, {25, "分"}}},
        // Hiragana: ふん or ぷん by the number before it (4 is よんぷん),
        // びょう, and 日 as it is.
        ExerciseCase{
            "kana_minutes", HoursFromMinutes(64, 2), "64ぷん", {{1, "じかん"}, {4, "ぷん"}}},
        ExerciseCase{"kana_fun", HoursFromMinutes(65, 2), "65ふん", {{1, "じかん"}, {5, "ふん"}}},
        ExerciseCase{
            "kana_seconds", SecondsFromMinutes(130, 2), "2ふん10びょう", {{130, "びょう"}}},
        ExerciseCase{"kana_days", HoursFromDays(30, 2), "1日6じかん", {{30, "じかん"}}},
        ExerciseCase{
            "kana_sum", SumOf(45, 30, 2), "45ふん ＋ 30ぷん", {{1, "じかん"}, {15, "ふん"}}}),
    [](const testing::TestParamInfo<ExerciseCase>& param) { return param.param.name; });

TEST(Carrying, MinutesOverSixtyOrShort) {
  EXPECT_TRUE(SumCarries(40, 30));
  EXPECT_TRUE(SumCarries(35, 85));  // 35 + 25 is 60: one more hour, no minutes
  // Only the minutes past the full hour count: 20 + 15 is 35, so nothing carries although the sum,
  // 95, is over an hour.
  EXPECT_FALSE(SumCarries(80, 15));
  EXPECT_FALSE(SumCarries(0, 0));
  // 130 is 2 hours 10, and 10 is less than 50, so an hour must be broken up.
  EXPECT_TRUE(DifferenceBorrows(130, 50));
  EXPECT_TRUE(DifferenceBorrows(180, 5));
  EXPECT_FALSE(DifferenceBorrows(110, 25));
  EXPECT_FALSE(DifferenceBorrows(95, 35));  // 35 - 35: no borrowing
}

// The value of a written amount of time in seconds: "1時間20分", "2日6時間",
// and with "＋" or "－" between two of them.
int Seconds(const std::string& text) {
  // No unit is the beginning of another, so the map's order cannot change which one matches. The
  // hiragana units are absent and would end in the throw below, which is why the sheets are drawn
  // with wording 1.
  static const std::map<std::string, int> units = {
      {"日", 86400}, {"時間", 3600}, {"分", 60}, {"秒", 1}};
  // The sign is searched with its spaces, as a space left in either half would match no unit.
  // Positions and sizes are both in bytes, so the multibyte sign is skipped whole.
  const std::size_t plus = text.find(" ＋ ");
  if (plus != std::string::npos) {
    return Seconds(text.substr(0, plus)) + Seconds(text.substr(plus + std::string(" ＋ ").size()));
  }
  const std::size_t minus = text.find(" － ");
  if (minus != std::string::npos) {
    return Seconds(text.substr(0, minus)) -
           Seconds(text.substr(minus + std::string(" － ").size()));
  }
  // Each turn reads digits and then one unit: "1時間20分" gives 1 * 3600 + 20 * 60 = 4800. A turn
  // either moves past a unit or throws, so the loop ends. Empty text gives 0, and digits with no
  // unit after them throw.
  int total = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    int number = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
      number = number * 10 + (text[i++] - '0');
    bool found = false;
    for (const auto& [word, seconds] : units) {
      if (text.compare(i, word.size(), word) == 0) {
        total += number * seconds;
        i += word.size();
        found = true;
        break;
      }
    }
    if (!found) throw Error("not an amount of time: " + text);
  }
  return total;
}

int AnswerSeconds(const CalcExercise& e) {
  int total = 0;
  // The "1" in front makes the parser return the size of one unit; a bare unit would count as 0.
  // Frames 1時間 and 20分 give 3600 + 1200 = 4800.
  for (const CalcBlank& b : e.blanks) total += Seconds("1" + b.unit) * b.answer;
  return total;
}

TEST(MakeCalc, WithinRangesOnceEachAnswersTheArithmetic) {
  const std::vector<CalcPlan> plans = {
      {kAllCalcKinds, 20, CalcCarry::Mixed},
      {kAllCalcKinds, 12, CalcCarry::Always},
      {KindBit(CalcKind::Add) | KindBit(CalcKind::Subtract), 20, CalcCarry::Never},
      {KindBit(CalcKind::DaysHours), 20, CalcCarry::Mixed},
      {KindBit(CalcKind::MinutesSeconds) | KindBit(CalcKind::HoursMinutes), 17, CalcCarry::Mixed},
      {KindBit(CalcKind::Subtract), 20, CalcCarry::Always},
  };
  for (const CalcPlan& plan : plans) {
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
      SeededRandom random(seed);
      const CalcSet set = MakeCalc(plan, random, 1);
      ASSERT_EQ(static_cast<int>(set.exercises.size()), plan.count);
      std::set<std::string> given;
      std::map<CalcKind, int> perKind;
      int carried = 0;
      int plain = 0;
      for (const CalcExercise& e : set.exercises) {
        SCOPED_TRACE(e.given);
        // The printed text identifies an exercise, so a second insert of the same text fails.
        EXPECT_TRUE(given.insert(e.given).second) << "twice on sheet of seed " << seed;
        ASSERT_NE(plan.kinds & KindBit(e.kind), 0u);
        ++perKind[e.kind];
        EXPECT_EQ(AnswerSeconds(e), Seconds(e.given));
        // Every frame's number in its unit's range: minutes and seconds
        // under 60, hours beside days under 24.
        for (std::size_t b = 1; b < e.blanks.size(); ++b) {
          // The first frame is left out because it may exceed its unit's range, as 80分 does for
          // 1時間20分.
          EXPECT_LT(e.blanks[b].answer, e.blanks[b].unit == "時間" ? 24 : 60);
        }
        const int value = Seconds(e.given);
        switch (e.kind) {
          case CalcKind::HoursMinutes:
            // The lower bounds here and in the next two cases are one whole larger unit, so the
            // larger unit never comes to 0.
            EXPECT_GE(value, 60 * 60);
            EXPECT_LE(value, kCalcMostMinutes * 60);
            break;
          case CalcKind::DaysHours:
            EXPECT_GE(value, 24 * 3600);
            EXPECT_LE(value, kCalcMostHours * 3600);
            break;
          case CalcKind::MinutesSeconds:
            EXPECT_GE(value, 60);
            EXPECT_LE(value, kCalcMostSeconds);
            break;
          case CalcKind::Add:
          case CalcKind::Subtract: {
            const bool add = e.kind == CalcKind::Add;
            const std::string sign = add ? " ＋ " : " － ";
            const std::size_t at = e.given.find(sign);
            // Stops before substr, which would throw on a position of npos.
            ASSERT_NE(at, std::string::npos);
            const int a = Seconds(e.given.substr(0, at)) / 60;
            const int b = Seconds(e.given.substr(at + sign.size())) / 60;
            EXPECT_EQ(a % 5, 0);
            EXPECT_EQ(b % 5, 0);
            // A second amount of whole hours would leave the minutes untouched, so it could
            // neither carry nor borrow.
            EXPECT_NE(b % 60, 0);
            // The largest amount in the exercise is the sum when adding, but the first amount when
            // subtracting.
            EXPECT_LE(add ? a + b : a, kCalcMostMinutes);
            EXPECT_GT(add ? a + b : a - b, 0);
            const bool carries = add ? SumCarries(a, b) : DifferenceBorrows(a, b);
            (carries ? carried : plain)++;
            if (plan.carry != CalcCarry::Mixed) {
              EXPECT_EQ(carries, plan.carry == CalcCarry::Always);
            }
            break;
          }
        }
      }
      // The kinds share the sheet evenly.
      for (const auto& [kind, n] : perKind) {
        // Integer division rounds down: 17 exercises over two kinds give 8 or 9 of each.
        EXPECT_LE(n, plan.count / static_cast<int>(perKind.size()) + 1);
        EXPECT_GE(n, plan.count / static_cast<int>(perKind.size()));
      }
      // Conversions count as neither carried nor plain, so this applies just to mixed plans whose
      // sheet has sums.
      if (plan.carry == CalcCarry::Mixed && perKind.count(CalcKind::Add) != 0) {
        EXPECT_GT(carried, 0);
        EXPECT_GT(plain, 0);
      }
    }
  }
}

TEST(MakeCalc, TheSameSourceGivesTheSameSheet) {
  const CalcPlan plan{kAllCalcKinds, 16, CalcCarry::Mixed};
  SeededRandom a(42);
  SeededRandom b(42);
  EXPECT_EQ(MakeCalc(plan, a, 0), MakeCalc(plan, b, 0));
}

TEST(MakeCalc, RefusesNoKindsAndCountsOutsideTheSheet) {
  SeededRandom random(1);
  // A count of 12 is accepted in the plans above, so the empty kinds alone must cause this
  // refusal; 11 and 21 then lie just outside the accepted 12 and 20.
  EXPECT_THROW(MakeCalc({0, 12, CalcCarry::Mixed}, random, 0), Error);
  EXPECT_THROW(MakeCalc({kAllCalcKinds, 11, CalcCarry::Mixed}, random, 0), Error);
  EXPECT_THROW(MakeCalc({kAllCalcKinds, 21, CalcCarry::Mixed}, random, 0), Error);
}

TEST(CalcPoolSize, EveryKindHasMoreThanASheet) {
  for (int k = 0; k < kCalcKinds; ++k) {
    for (CalcCarry carry : {CalcCarry::Mixed, CalcCarry::Always, CalcCarry::Never}) {
      // Exercises may not repeat on a sheet, so a plan of a single kind needs a pool at least as
      // large as the fullest sheet, under every carry setting.
      EXPECT_GT(CalcPoolSize(static_cast<CalcKind>(k), carry), kMostCalc) << k;
    }
  }
}

}  // namespace
}  // namespace pikoran
