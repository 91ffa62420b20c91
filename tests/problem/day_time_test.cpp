// SPDX-License-Identifier: MIT
// Times of the whole day: elapsed time across noon and midnight, written as
// schools write it (午後0時10分), and the frames beside them.
#include "problem/day_time.h"

#include <gtest/gtest.h>

#include <string>

#include "problem/elapsed.h"
#include "problem/sjis.h"
#include "tests/support/scripted_random.h"
#include "tests/support/spaces.h"

namespace pikoran {
namespace {

using test::Spaces;

constexpr int At(int hour24, int minute) { return hour24 * 60 + minute; }

struct DayCase {
  const char* name;
  int given;  // minute of the day
  int span;
  int characterIndex;
  const char* ampm;  // of the result
  int hour;          // of the result, as written
  int minute;
  const char* answer;
  const char* blank;  // the frame under the given clock: the result's
};

class ElapsedOverTheDay : public testing::TestWithParam<DayCase> {};

TEST_P(ElapsedOverTheDay, ResultAndItsCaptions) {
  const DayCase& c = GetParam();
  ProblemSet given;
  AppendDayProblem(given, At(9, 10), c.characterIndex);  // a neighbour that stays as it is
  AppendDayProblem(given, c.given, c.characterIndex);
  const ElapsedSheets sheets = MakeElapsed(given, c.span, c.characterIndex);

  EXPECT_EQ(sheets.problem.HourList, given.HourList);
  EXPECT_EQ(sheets.problem.AmpmList, given.AmpmList);
  ASSERT_EQ(sheets.answer.AmpmList.size(), 2u);
  EXPECT_EQ(sheets.answer.AmpmList[1], c.ampm);
  EXPECT_EQ(sheets.answer.HourList[1], std::to_string(c.hour));
  EXPECT_EQ(sheets.answer.MinuteList[1], std::to_string(c.minute));
  EXPECT_EQ(sheets.answer.AnsList[1], c.answer);
  EXPECT_EQ(sheets.answer.BlankList[1], Spaces(c.blank));
  EXPECT_EQ(sheets.problem.BlankList[1], Spaces(c.blank));
  // Frames as wide as the half, the hour and the minute need, and still
  // narrower than the nine-clock sheet's pitch at its caption height.
  const std::size_t frame = ShiftJisLength(sheets.answer.BlankList[1]);
  EXPECT_GE(frame, 17u);
  EXPECT_LE(frame, 18u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ElapsedOverTheDay,
    testing::Values(
        DayCase{"into_the_afternoon_at_noon_zero", At(11, 40), 30, 1, "午後", 0, 10, "午後0時10分",
                "(␣␣␣␣␣␣␣時␣␣␣␣分)"},
        DayCase{"past_midnight_into_the_next_day", At(23, 50), 20, 1, "午前", 0, 10, "午前0時10分",
                "(␣␣␣␣␣␣␣時␣␣␣␣分)"},
        DayCase{"back_before_midnight", At(0, 5), -10, 1, "午後", 11, 55, "午後11時55分",
                "(␣␣␣␣␣␣␣時␣␣␣␣分)"},
        DayCase{"onto_noon_the_hour_alone", At(10, 30), 90, 1, "午後", 0, 0, "午後0時",
                "(␣␣␣␣␣␣␣␣␣時␣␣␣␣)"},
        DayCase{"back_into_the_morning", At(12, 15), -30, 0, "午前", 11, 45, "午前11時45分",
                "(␣␣␣␣␣␣␣␣␣␣␣␣␣␣␣)"},
        DayCase{"kana_with_the_counter_of_the_result", At(11, 40), 30, 2, "午後", 0, 10,
                "午後0じ10ぷん", "(␣␣␣␣␣␣␣じ␣␣␣ぷん)"},
        DayCase{"kana_fun", At(18, 0), 5, 2, "午後", 6, 5, "午後6じ5ふん", "(␣␣␣␣␣␣␣じ␣␣␣ふん)"},
        DayCase{"kana_on_the_hour", At(23, 0), 60, 2, "午前", 0, 0, "午前0じ", "(␣␣␣␣␣␣␣␣␣じ␣␣␣␣)"},
        DayCase{"twelve_hours_turn_the_half", At(7, 20), 720, 1, "午後", 7, 20, "午後7時20分",
                "(␣␣␣␣␣␣␣時␣␣␣␣分)"},
        DayCase{"twelve_hours_back", At(7, 20), -720, 1, "午後", 7, 20, "午後7時20分",
                "(␣␣␣␣␣␣␣時␣␣␣␣分)"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DayTime, EntriesOfASheetOfTheWholeDay) {
  ProblemSet set;
  AppendDayProblem(set, At(0, 0), 1);
  AppendDayProblem(set, At(12, 5), 1);
  AppendDayProblem(set, At(23, 59), 1);
  EXPECT_EQ(set.HourList, (std::vector<std::string>{"0", "0", "11"}));
  EXPECT_EQ(set.MinuteList, (std::vector<std::string>{"0", "5", "59"}));
  EXPECT_EQ(set.AmpmList, (std::vector<std::string>{"午前", "午後", "午後"}));
  EXPECT_EQ(set.AnsList, (std::vector<std::string>{"午前0時", "午後0時5分", "午後11時59分"}));
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(DayMinuteOf(set, k), (std::vector<int>{0, 725, 1439})[k]);
  }
}

TEST(DayTime, SpreadOverTheDayKeepsTheDialsAndDrawsAHalfEach) {
  ProblemSet set;
  AppendProblem(set, "12", "10", 1);
  AppendProblem(set, "12", "40", 1);
  AppendProblem(set, "7", "5", 1);
  AppendProblem(set, "11", "0", 1);
  test::ScriptedRandom random({{2, 0}, {2, 1}, {2, 1}, {2, 0}});
  SpreadOverDay(set, random, 1);
  EXPECT_TRUE(random.Faults().empty());
  EXPECT_EQ(random.Unused(), 0u);
  EXPECT_EQ(set.AmpmList, (std::vector<std::string>{"午前", "午後", "午後", "午前"}));
  EXPECT_EQ(set.HourList, (std::vector<std::string>{"0", "0", "7", "11"}));
  EXPECT_EQ(set.MinuteList, (std::vector<std::string>{"10", "40", "5", "0"}));
  EXPECT_EQ(set.AnsList,
            (std::vector<std::string>{"午前0時10分", "午後0時40分", "午後7時5分", "午前11時"}));
}

// 正午 and 何時半 over the day: noon alone by its name, in a frame without
// words; half past with 半 in the frame of the hour; midnight and every
// other time as before.
TEST(DayTime, NoonAndHalfPastInTheirForms) {
  struct Case {
    int dayMinute;
    int characterIndex;
    AnswerForms forms;
    const char* answer;
    const char* blank;
  };
  const Case cases[] = {
      {At(12, 0), 1, {.noon = true}, "正午", "(␣␣␣␣␣␣␣␣␣␣␣␣␣␣␣)"},
      {At(12, 0), 2, {.noon = true}, "しょうご", "(␣␣␣␣␣␣␣␣␣␣␣␣␣␣␣)"},
      {At(12, 0), 0, {.noon = true}, "正午", "(␣␣␣␣␣␣␣␣␣␣␣␣␣␣␣)"},
      {At(12, 0), 1, {}, "午後0時", "(␣␣␣␣␣␣␣␣␣時␣␣␣␣)"},
      {At(0, 0), 1, {.noon = true}, "午前0時", "(␣␣␣␣␣␣␣␣␣時␣␣␣␣)"},
      {At(12, 1), 1, {.noon = true}, "午後0時1分", "(␣␣␣␣␣␣␣時␣␣␣␣分)"},
      {At(15, 30), 1, {.half = true}, "午後3時半", "(␣␣␣␣␣␣␣␣␣時␣␣␣␣)"},
      {At(0, 30), 2, {.half = true}, "午前0じはん", "(␣␣␣␣␣␣␣␣␣じ␣␣␣␣)"},
      {At(12, 30), 1, {.half = true, .noon = true}, "午後0時半", "(␣␣␣␣␣␣␣␣␣時␣␣␣␣)"},
      {At(15, 30), 1, {}, "午後3時30分", "(␣␣␣␣␣␣␣時␣␣␣␣分)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const Captions got = DayCaptions(c.dayMinute, c.characterIndex, c.forms);
    EXPECT_EQ(got.answer, c.answer);
    EXPECT_EQ(got.blank, Spaces(c.blank));
  }
}

}  // namespace
}  // namespace pikoran
