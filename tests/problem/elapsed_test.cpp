// SPDX-License-Identifier: MIT
#include "problem/elapsed.h"

#include <gtest/gtest.h>

#include <string>

#include "problem/make_data.h"
#include "problem/sjis.h"
#include "tests/support/spaces.h"

namespace pikoran {
namespace {

using test::Spaces;

struct ElapsedCase {
  const char* name;
  const char* hour;
  const char* minute;
  int span;
  int characterIndex;
  DialTime result;
  const char* answer;  // the result written out
  const char* blank;   // the frame under the given clock
};

class ElapsedTable : public testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedTable, ResultAndItsCaptions) {
  const ElapsedCase& c = GetParam();
  ProblemSet given;
  AppendProblem(given, "9", "10", c.characterIndex);  // a neighbour that stays as it is
  AppendProblem(given, c.hour, c.minute, c.characterIndex);
  const ElapsedSheets sheets = MakeElapsed(given, c.span, c.characterIndex);

  const DialTime r = AddMinutes(std::stoi(c.hour), std::stoi(c.minute), c.span);
  EXPECT_EQ(r.hour, c.result.hour);
  EXPECT_EQ(r.minute, c.result.minute);

  // The problem sheet shows the given time over the frame for its result.
  EXPECT_EQ(sheets.problem.HourList, given.HourList);
  EXPECT_EQ(sheets.problem.MinuteList, given.MinuteList);
  EXPECT_EQ(sheets.problem.AnsList, given.AnsList);
  ASSERT_EQ(sheets.problem.BlankList.size(), 2u);
  EXPECT_EQ(sheets.problem.BlankList[1], Spaces(c.blank));

  // The answer sheet shows the result, written out.
  ASSERT_EQ(sheets.answer.HourList.size(), 2u);
  EXPECT_EQ(sheets.answer.HourList[1], std::to_string(c.result.hour));
  EXPECT_EQ(sheets.answer.MinuteList[1], std::to_string(c.result.minute));
  EXPECT_EQ(sheets.answer.AnsList[1], Spaces(c.answer));
  EXPECT_EQ(sheets.answer.BlankList[1], Spaces(c.blank));
  EXPECT_EQ(ShiftJisLength(sheets.answer.AnsList[1]), 15u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ElapsedTable,
    testing::Values(
        ElapsedCase{
            "past_twelve", "12", "50", 20, 2, {1, 10}, "(␣1␣じ␣10␣ぷん)", "(␣␣␣じ␣␣␣ぷん␣)"},
        ElapsedCase{
            "back_past_twelve", "1", "5", -10, 2, {12, 55}, "(12␣じ␣55␣ふん)", "(␣␣␣じ␣␣␣ふん␣)"},
        ElapsedCase{
            "across_the_hour", "3", "45", 30, 1, {4, 15}, "(␣␣4␣時␣15␣分␣)", "(␣␣␣時␣␣␣␣分␣␣)"},
        ElapsedCase{"back_across_the_hour",
                    "8",
                    "10",
                    -25,
                    1,
                    {7, 45},
                    "(␣␣7␣時␣45␣分␣)",
                    "(␣␣␣時␣␣␣␣分␣␣)"},
        ElapsedCase{
            "hours_and_minutes", "10", "20", 105, 2, {12, 5}, "(12␣じ␣␣5␣ふん)", "(␣␣␣じ␣␣␣ふん␣)"},
        ElapsedCase{
            "onto_the_hour", "11", "40", 20, 2, {12, 0}, "(␣␣␣␣12␣じ␣␣␣␣)", "(␣␣␣␣␣␣␣じ␣␣␣␣)"},
        ElapsedCase{"kana_counter_of_the_result",
                    "2",
                    "0",
                    4,
                    2,
                    {2, 4},
                    "(␣2␣じ␣␣4␣ぷん)",
                    "(␣␣␣じ␣␣␣ぷん␣)"},
        ElapsedCase{
            "kana_counter_changes", "2", "5", -4, 2, {2, 1}, "(␣2␣じ␣␣1␣ぷん)", "(␣␣␣じ␣␣␣ぷん␣)"},
        ElapsedCase{"no_characters_still_kanji",
                    "6",
                    "30",
                    -75,
                    0,
                    {5, 15},
                    "(␣␣5␣時␣15␣分␣)",
                    "(␣␣␣␣␣␣␣␣␣␣␣␣␣)"},
        ElapsedCase{
            "twelve_hours_round", "4", "10", 720, 1, {4, 10}, "(␣␣4␣時␣10␣分␣)", "(␣␣␣時␣␣␣␣分␣␣)"},
        ElapsedCase{"twelve_hours_back",
                    "12",
                    "0",
                    -720,
                    1,
                    {12, 0},
                    "(␣␣␣␣12␣時␣␣␣␣)",
                    "(␣␣␣␣␣␣␣時␣␣␣␣)"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Elapsed, QuestionNamesTheSpanAndItsDirection) {
  struct QuestionCase {
    int span;
    const char* question;
  };
  for (const QuestionCase& c : {QuestionCase{20, "20分後の時こくを書きましょう。"},
                                QuestionCase{-10, "10分前の時こくを書きましょう。"},
                                QuestionCase{90, "1時間30分後の時こくを書きましょう。"},
                                QuestionCase{-65, "1時間5分前の時こくを書きましょう。"},
                                QuestionCase{120, "2時間後の時こくを書きましょう。"},
                                QuestionCase{-720, "12時間前の時こくを書きましょう。"}}) {
    EXPECT_EQ(ElapsedQuestion(c.span), c.question) << c.span;
  }
}

}  // namespace
}  // namespace pikoran
