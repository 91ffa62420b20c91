// SPDX-License-Identifier: MIT
#include "problem/elapsed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "problem/error.h"
#include "problem/make_data.h"
#include "problem/random_source.h"
#include "problem/sjis.h"
#include "tests/support/scripted_random.h"
#include "tests/support/spaces.h"

namespace pikoran {
namespace {

using test::Spaces;

// Checks how a clock time and a signed span of minutes become two sheets: a problem sheet with the
// given times over empty frames, and an answer sheet with the resulting times written out. A table
// of times and spans goes through AddMinutes and MakeElapsed; the question sentence and the count
// of permitted times have small tables of their own. The remaining tests replace repeated times,
// first with scripted draws that fix their order, then over many seeds, and last with too few
// times to choose from. Expected captions show blanks as ␣ and pass through Spaces before they are
// compared.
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

  // AddMinutes is checked apart from the sheets, so a wrong time can be told from a wrong caption:
  // 10:20 plus 105 minutes must already be 12:05 here.
  const DialTime r = AddMinutes(std::stoi(c.hour), std::stoi(c.minute), c.span);
  EXPECT_EQ(r.hour, c.result.hour);
  EXPECT_EQ(r.minute, c.result.minute);

  // The problem sheet shows the given time over the frame for its result.
  EXPECT_EQ(sheets.problem.HourList, given.HourList);
  EXPECT_EQ(sheets.problem.MinuteList, given.MinuteList);
  // The answers on the problem sheet stay those of the given times; of the four lists, BlankList
  // alone is made for the result.
  EXPECT_EQ(sheets.problem.AnsList, given.AnsList);
  // Fatal, because the next line reads index 1.
  ASSERT_EQ(sheets.problem.BlankList.size(), 2u);
  EXPECT_EQ(sheets.problem.BlankList[1], Spaces(c.blank));

  // The answer sheet shows the result, written out.
  ASSERT_EQ(sheets.answer.HourList.size(), 2u);
  EXPECT_EQ(sheets.answer.HourList[1], std::to_string(c.result.hour));
  EXPECT_EQ(sheets.answer.MinuteList[1], std::to_string(c.result.minute));
  EXPECT_EQ(sheets.answer.AnsList[1], Spaces(c.answer));
  EXPECT_EQ(sheets.answer.BlankList[1], Spaces(c.blank));
  // Full-width characters count two: for (␣1␣じ␣10␣ぷん) that is 9 single bytes and 3 kana of 2, 15
  // in all.
  EXPECT_EQ(ShiftJisLength(sheets.answer.AnsList[1]), 15u);
}

// The rows cover both directions around the dial, where hour 12 stays 12 and never becomes 0. A
// result on the hour takes the caption without minutes. In kana_counter_changes the given 2:05
// would read ふん but the result 2:01 reads ぷん, so a frame built from the given time would fail.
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
    int characters;
    const char* question;
  };
  // The sign picks 後 or 前 and the size is split at 60: 90 gives 1時間30分, while 20 drops the hours
  // and 120 drops the minutes. Characters 0 and 1 share the kanji sentence.
  for (const QuestionCase& c : {QuestionCase{20, 0, "20分後の時こくを書きましょう。"},
                                QuestionCase{-10, 1, "10分前の時こくを書きましょう。"},
                                QuestionCase{90, 0, "1時間30分後の時こくを書きましょう。"},
                                QuestionCase{-65, 0, "1時間5分前の時こくを書きましょう。"},
                                QuestionCase{120, 0, "2時間後の時こくを書きましょう。"},
                                QuestionCase{-720, 0, "12時間前の時こくを書きましょう。"},
                                // In hiragana, with the counter word of the minutes.
                                QuestionCase{20, 2, "20ぷん あとの じこくを かきましょう。"},
                                QuestionCase{-4, 2, "4ぷん まえの じこくを かきましょう。"},
                                QuestionCase{-65, 2, "1じかん5ふん まえの じこくを かきましょう。"},
                                QuestionCase{120, 2, "2じかん あとの じこくを かきましょう。"}}) {
    EXPECT_EQ(ElapsedQuestion(c.span, c.characters), c.question) << c.span;
  }
}

TEST(Elapsed, TimesAllowedByTheTimeOptions) {
  struct AllowedCase {
    int hour, interval, zero, allowed;
  };
  // The count is hours times minutes: 12 times 60 is 720 for free choice. Leaving out minute 0
  // takes one from the five-minute steps, 12 to 11, but changes neither any minute (60) nor full
  // hours (12). An index outside its list gives 0.
  for (const AllowedCase& c :
       {AllowedCase{0, 0, 0, 720}, AllowedCase{0, 1, 1, 12}, AllowedCase{7, 0, 1, 60},
        AllowedCase{7, 2, 0, 12}, AllowedCase{7, 2, 1, 11}, AllowedCase{3, 6, 1, 1},
        AllowedCase{12, 5, 0, 3}, AllowedCase{0, 7, 0, 0}, AllowedCase{13, 0, 0, 0}}) {
    WorksheetOptions o;
    o.HourIndex = c.hour;
    o.MinuteIndex = c.interval;
    o.ZeroCheckIndex = c.zero;
    EXPECT_EQ(TimesAllowed(o), c.allowed) << c.hour << " " << c.interval << " " << c.zero;
  }
}

// A fixed hour with any minute draws nine minutes that may repeat; the
// repeats are drawn again, in problem order, and take their own captions.
TEST(Elapsed, RepeatedTimesAreDrawnAgain) {
  WorksheetOptions o;
  o.HourIndex = 4;
  o.CharacterIndex = 2;
  ProblemSet set;
  for (const char* minute : {"10", "4", "10", "59", "4", "10", "30", "31", "32"}) {
    AppendProblem(set, "4", minute, 2);
  }
  // Problem 2 repeats 10 (then draws 4 and 10 again before 44), problem 4
  // repeats 4 (draws 5), problem 5 repeats 10 (draws 5, taken by now, then 6).
  test::ScriptedRandom random({{60, 4}, {60, 10}, {60, 44}, {60, 5}, {60, 5}, {60, 6}});
  MakeTimesDistinct(set, o, random);
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(random.Faults().empty()) << random.Faults().front();
  EXPECT_EQ(random.Unused(), 0u);
  EXPECT_EQ(set.MinuteList,
            (std::vector<std::string>{"10", "4", "44", "59", "5", "6", "30", "31", "32"}));
  EXPECT_EQ(set.AnsList[2], Spaces("(␣4␣じ␣44␣ぷん)"));
  // Problem 4 went from minute 4 to 5, so its frame must change from ぷん to ふん along with the
  // answer.
  EXPECT_EQ(set.BlankList[4], Spaces("(␣␣␣じ␣␣␣ふん␣)"));
  EXPECT_EQ(set.HourList, std::vector<std::string>(9, "4"));

  // A set without repeats takes no draw.
  const ProblemSet before = set;
  // With an empty script, a single draw would be recorded as a fault.
  test::ScriptedRandom none;
  MakeTimesDistinct(set, o, none);
  EXPECT_EQ(set, before);
  EXPECT_TRUE(none.Faults().empty());
}

TEST(Elapsed, DistinctTimesOverManySeeds) {
  for (const int interval : {0, 2}) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
      WorksheetOptions o;
      // The hour is fixed, from 1 to 12, so that repeats are likely and must be resolved through
      // the minutes alone. Five-minute steps without 0 still leave 11 times for the nine problems.
      o.HourIndex = static_cast<int>(seed % 12) + 1;
      o.MinuteIndex = interval;
      o.ZeroCheckIndex = static_cast<int>(seed % 2);
      SeededRandom random(seed);
      ProblemSet set;
      MakeData(o, random, set);
      MakeTimesDistinct(set, o, random);
      // With one hour for the whole set, nine different minutes mean nine different times.
      const std::set<std::string> minutes(set.MinuteList.begin(), set.MinuteList.end());
      EXPECT_EQ(minutes.size(), 9u) << "seed " << seed;
      for (std::size_t k = 0; k < 9; ++k) {
        // A redrawn minute must bring its caption along; a stale answer would differ from one made
        // afresh.
        EXPECT_EQ(set.AnsList[k], MakeCaptions(set.HourList[k], set.MinuteList[k], 0).answer);
      }
    }
  }
}

TEST(Elapsed, TooFewTimesForTheSetIsAnError) {
  WorksheetOptions o;
  o.HourIndex = 3;
  o.MinuteIndex = 6;  // 3:30 alone, without minute 0
  o.ZeroCheckIndex = 1;
  ProblemSet set;
  for (int k = 0; k < 9; ++k) AppendProblem(set, "3", "30", 0);
  test::ScriptedRandom random;
  EXPECT_THROW(MakeTimesDistinct(set, o, random), Error);
  // The refusal comes before the first draw. Redrawing could not end here, as one permitted time
  // cannot fill nine problems.
  EXPECT_EQ(random.Faults().size(), 0u);
}

}  // namespace
}  // namespace pikoran
