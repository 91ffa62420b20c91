// SPDX-License-Identifier: MIT
#include "problem/make_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "problem/sjis.h"
#include "tests/support/scripted_random.h"
#include "tests/support/spaces.h"

namespace pikoran {
namespace {

using test::ScriptedRandom;
using test::Spaces;
using Strings = std::vector<std::string>;

// Checks the generator that fills a problem set with nine hours, nine minutes and the captions
// that belong to them. The captions come first, as exact strings, as a fixed width over all times,
// and in the form that writes half past with 半. The draws are then checked through Generate, which
// runs MakeData on a scripted random source and fails unless the script is used up without a
// fault. Hours are drawn before minutes, so scripts must list their draws in that order. Seeded
// runs add the properties that hold whatever is drawn.
struct CaptionCase {
  const char* name;
  const char* hour;
  const char* minute;
  int characterIndex;
  const char* answer;
  const char* blank;
};

class CaptionTable : public testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionTable, AnswerAndBlankAreByteExact) {
  const CaptionCase& c = GetParam();
  const Captions got = MakeCaptions(c.hour, c.minute, c.characterIndex);
  EXPECT_EQ(got.answer, Spaces(c.answer));
  EXPECT_EQ(got.blank, Spaces(c.blank));
}

// Character index 0 leaves the frame empty, 1 prints the kanji units in it and 2 the kana ones,
// while the answer has kanji for both 0 and 1. Minute 0 moves to a caption of the hour alone, with
// the unit further right. Single digits are padded, so 3:05 and 10:10 keep their units in the same
// columns.
INSTANTIATE_TEST_SUITE_P(
    Examples, CaptionTable,
    testing::Values(CaptionCase{"h3m5plain", "3", "5", 0, "(␣␣3␣時␣␣5␣分␣)", "(␣␣␣␣␣␣␣␣␣␣␣␣␣)"},
                    CaptionCase{"h3m5kanji", "3", "5", 1, "(␣␣3␣時␣␣5␣分␣)", "(␣␣␣時␣␣␣␣分␣␣)"},
                    CaptionCase{"h3m5kana", "3", "5", 2, "(␣3␣じ␣␣5␣ふん)", "(␣␣␣じ␣␣␣ふん␣)"},
                    CaptionCase{"h10m10kana", "10", "10", 2, "(10␣じ␣10␣ぷん)", "(␣␣␣じ␣␣␣ぷん␣)"},
                    CaptionCase{"h12m44kana", "12", "44", 2, "(12␣じ␣44␣ぷん)", "(␣␣␣じ␣␣␣ぷん␣)"},
                    CaptionCase{"h11m8kana", "11", "8", 2, "(11␣じ␣␣8␣ぷん)", "(␣␣␣じ␣␣␣ぷん␣)"},
                    CaptionCase{"h1m30kanji", "1", "30", 1, "(␣␣1␣時␣30␣分␣)", "(␣␣␣時␣␣␣␣分␣␣)"},
                    CaptionCase{"h7m0plain", "7", "0", 0, "(␣␣␣␣␣7␣時␣␣␣␣)", "(␣␣␣␣␣␣␣␣␣␣␣␣␣)"},
                    CaptionCase{"h7m0kanji", "7", "0", 1, "(␣␣␣␣␣7␣時␣␣␣␣)", "(␣␣␣␣␣␣␣時␣␣␣␣)"},
                    CaptionCase{"h7m0kana", "7", "0", 2, "(␣␣␣␣␣7␣じ␣␣␣␣)", "(␣␣␣␣␣␣␣じ␣␣␣␣)"}),
    [](const auto& row) { return std::string(row.param.name); });

// The counter word of every minute, as the textbooks read it: じゅっぷん,
// いっぷん, にふん, さんぷん, よんぷん, ごふん, ろっぷん, ななふん, はっぷん,
// きゅうふん. Minute 0 has none in a caption; the word is its last digit's.
constexpr const char* kCounters[60] = {
    "ぷん", "ぷん", "ふん", "ぷん", "ぷん", "ふん", "ぷん", "ふん", "ぷん", "ふん",  // 0-9
    "ぷん", "ぷん", "ふん", "ぷん", "ぷん", "ふん", "ぷん", "ふん", "ぷん", "ふん",  // 10-19
    "ぷん", "ぷん", "ふん", "ぷん", "ぷん", "ふん", "ぷん", "ふん", "ぷん", "ふん",  // 20-29
    "ぷん", "ぷん", "ふん", "ぷん", "ぷん", "ふん", "ぷん", "ふん", "ぷん", "ふん",  // 30-39
    "ぷん", "ぷん", "ふん", "ぷん", "ぷん", "ふん", "ぷん", "ふん", "ぷん", "ふん",  // 40-49
    "ぷん", "ぷん", "ふん", "ぷん", "ぷん", "ふん", "ぷん", "ふん", "ぷん", "ふん",  // 50-59
};

TEST(Captions, CounterWordOfEveryMinute) {
  for (int minute = 0; minute <= 59; ++minute) {
    const std::string counter = kCounters[minute];
    EXPECT_EQ(KanaMinuteCounter(minute), counter) << minute;
    // A caption on the hour has no minute part to search for the word.
    if (minute == 0) continue;
    // The answer and the blank frame carry the same word.
    const Captions c = MakeCaptions("4", std::to_string(minute), 2);
    // The word stands right before the closing bracket in the answer, but one space before it in
    // the frame; including the bracket in the search pins the word to the end.
    EXPECT_NE(c.answer.find(counter + ")"), std::string::npos) << minute << ": " << c.answer;
    EXPECT_NE(c.blank.find(counter + " )"), std::string::npos) << minute << ": " << c.blank;
  }
}

TEST(Questions, HiraganaWithTheHiraganaCaptionsOnly) {
  for (int hand = 0; hand < 4; ++hand) {
    // Indices 0 and 1 both give the sentence from the table; only 2 switches to hiragana.
    EXPECT_EQ(QuestionSentence(hand, 0), kQuestionSentences[hand]);
    EXPECT_EQ(QuestionSentence(hand, 1), kQuestionSentences[hand]);
  }
  EXPECT_EQ(QuestionSentence(0, 2), "いま なんじ なんぷん ですか。");
  EXPECT_EQ(QuestionSentence(1, 2), "ながい はりと みじかい はりを かきましょう。");
  EXPECT_EQ(QuestionSentence(2, 2), "みじかい はりを かきましょう。");
  EXPECT_EQ(QuestionSentence(3, 2), "ながい はりを かきましょう。");
  // A hand index past either end gives an empty sentence instead of reading outside the table.
  EXPECT_EQ(QuestionSentence(4, 2), "");
  EXPECT_EQ(QuestionSentence(-1, 0), "");
}

// Goes through both half forms, three character indices and all 720 times. For example
// (␣␣␣␣3␣じ␣はん) has 9 single bytes and 3 kana of 2 bytes, 15 in all.
TEST(Captions, EveryCaptionIsFifteenShiftJisBytes) {
  for (const bool half : {false, true}) {
    for (int ci = 0; ci <= 2; ++ci) {
      for (int hour = 1; hour <= 12; ++hour) {
        for (int minute = 0; minute <= 59; ++minute) {
          const Captions c =
              MakeCaptions(std::to_string(hour), std::to_string(minute), ci, {.half = half});
          EXPECT_EQ(ShiftJisLength(c.answer), 15u) << c.answer;
          EXPECT_EQ(ShiftJisLength(c.blank), 15u) << c.blank;
        }
      }
    }
  }
}

// 何時半: half past with 半 (はん) in the frame of a time on the hour; every
// other minute, and half past without the form, as before.
TEST(Captions, HalfPastWrittenWithHan) {
  struct Case {
    const char* hour;
    const char* minute;
    int characterIndex;
    const char* answer;
    const char* blank;
  };
  // The frame is the one of a full hour, so it does not give away that the answer is half past.
  // 3:31 and 3:00 are the controls: the form must leave both alone.
  const Case cases[] = {
      {"3", "30", 1, "(␣␣␣␣␣3␣時␣半␣)", "(␣␣␣␣␣␣␣時␣␣␣␣)"},
      {"12", "30", 1, "(␣␣␣␣12␣時␣半␣)", "(␣␣␣␣␣␣␣時␣␣␣␣)"},
      {"3", "30", 0, "(␣␣␣␣␣3␣時␣半␣)", "(␣␣␣␣␣␣␣␣␣␣␣␣␣)"},
      {"3", "30", 2, "(␣␣␣␣3␣じ␣はん)", "(␣␣␣␣␣␣␣じ␣␣␣␣)"},
      {"10", "30", 2, "(␣␣␣10␣じ␣はん)", "(␣␣␣␣␣␣␣じ␣␣␣␣)"},
      {"3", "31", 1, "(␣␣3␣時␣31␣分␣)", "(␣␣␣時␣␣␣␣分␣␣)"},
      {"3", "0", 2, "(␣␣␣␣␣3␣じ␣␣␣␣)", "(␣␣␣␣␣␣␣じ␣␣␣␣)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hour) + ":" + c.minute + " " + std::to_string(c.characterIndex));
    const Captions got = MakeCaptions(c.hour, c.minute, c.characterIndex, {.half = true});
    EXPECT_EQ(got.answer, Spaces(c.answer));
    EXPECT_EQ(got.blank, Spaces(c.blank));
  }
  // Without the form, half past is written with its 30 minutes like other times.
  EXPECT_EQ(MakeCaptions("3", "30", 2).answer, Spaces("(␣3␣じ␣30␣ぷん)"));
  // An unknown character index gives an empty caption, and the half form does not change that.
  EXPECT_TRUE(MakeCaptions("3", "30", 3, {.half = true}).answer.empty());
}

// WriteCaptions writes a set as MakeData does, or in other forms, from its
// times alone.
TEST(Captions, WrittenAnewFromTheTimes) {
  ProblemSet set;
  AppendProblem(set, "3", "30", 1);
  AppendProblem(set, "7", "5", 1);
  const ProblemSet before = set;
  WriteCaptions(set, 1, {.half = true});
  EXPECT_EQ(set.AnsList[0], Spaces("(␣␣␣␣␣3␣時␣半␣)"));
  // 7:05 has no half form, so its caption must come out the same as AppendProblem made it.
  EXPECT_EQ(set.AnsList[1], before.AnsList[1]);
  WriteCaptions(set, 1, {});
  // Comparing the whole set also shows that the hours and minutes were left alone and that the
  // captions were replaced, not appended.
  EXPECT_EQ(set, before);
}

// Runs MakeData with a scripted source and checks that exactly the
// scripted draws were made.
ProblemSet Generate(const WorksheetOptions& options, std::vector<ScriptedRandom::Draw> draws) {
  // The script is a value parameter, so moving it leaves the caller's vector untouched.
  ScriptedRandom random(std::move(draws));
  ProblemSet set;
  MakeData(options, random, set);
  // A fault means a draw the script did not foresee. Together with the unused count below, this
  // catches both too many and too few draws; the message is evaluated only on failure.
  EXPECT_TRUE(random.Faults().empty()) << random.Faults().front();
  EXPECT_EQ(random.Unused(), 0u);
  return set;
}

// The first list is taken by value and extended, so the caller's copies stay as they were. Its
// draws come first in the script.
std::vector<ScriptedRandom::Draw> Concat(std::vector<ScriptedRandom::Draw> a,
                                         const std::vector<ScriptedRandom::Draw>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The order is hour, minute interval, zero check, characters; hour 0 shuffles the hours and 1 to
// 12 fixes one.
WorksheetOptions Options(int hour, int minute, int zero, int character = 0) {
  WorksheetOptions o;
  o.HourIndex = hour;
  o.MinuteIndex = minute;
  o.ZeroCheckIndex = zero;
  o.CharacterIndex = character;
  return o;
}

TEST(HourShuffle, SwapsEachPositionWithTheDrawnOne) {
  // Drawing 0 every time swaps each position with position 0, which walks
  // the list round by one: 12, 1, 2, ..., 11.
  const ProblemSet zeros = Generate(Options(0, 1, 0), ScriptedRandom::Repeat(12, 0, 12));
  EXPECT_EQ(zeros.HourList, (Strings{"12", "1", "2", "3", "4", "5", "6", "7", "8"}));

  // Drawing the position itself moves nothing.
  std::vector<ScriptedRandom::Draw> identity;
  // Each step draws from the full 12 positions, not from a shrinking rest, so position p can be
  // named at every step.
  for (int p = 0; p < 12; ++p) identity.push_back({12, p});
  const ProblemSet same = Generate(Options(0, 1, 0), identity);
  EXPECT_EQ(same.HourList, (Strings{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));

  // Only position 11 drawn at p = 0 and p = 3: 12 to the front, then the
  // old 4 goes to the back and 1 (now at 11) comes to position 3.
  std::vector<ScriptedRandom::Draw> two;
  // After p = 0 the list is 12, 2, 3, 4, ... 11, 1; after p = 3 it is 12, 2, 3, 1, 5, ... 11, 4.
  // The draw at p = 11 names 11 itself and moves nothing.
  for (int p = 0; p < 12; ++p) two.push_back({12, (p == 0 || p == 3) ? 11 : p});
  EXPECT_EQ(Generate(Options(0, 1, 0), two).HourList,
            (Strings{"12", "2", "3", "1", "5", "6", "7", "8", "9"}));
}

TEST(HourShuffle, FixedHourRepeatsWithoutDrawing) {
  // The empty script proves that a fixed hour costs no draw, which keeps the draws for the minutes
  // in place.
  EXPECT_EQ(Generate(Options(7, 1, 0), {}).HourList, Strings(9, "7"));
  EXPECT_EQ(Generate(Options(12, 1, 0), {}).HourList, Strings(9, "12"));
}

TEST(FiveMinuteSteps, WithZeroShufflesFromPositionZero) {
  // Every draw 10 (position 11): 0 leaves position 0 at once and walks to
  // position 1; the list ends 11, 0, 1, ..., 10.
  const ProblemSet set = Generate(Options(3, 2, 0), ScriptedRandom::Repeat(11, 10, 12));
  EXPECT_EQ(set.MinuteList, (Strings{"55", "0", "5", "10", "15", "20", "25", "30", "35"}));
}

TEST(FiveMinuteSteps, WithoutZeroLeavesPositionZeroAlone) {
  // Eleven steps start at position 1, and the set is read from there too. Minute 0 stays at
  // position 0, outside the part that is used.
  const ProblemSet set = Generate(Options(3, 2, 1), ScriptedRandom::Repeat(11, 10, 11));
  EXPECT_EQ(set.MinuteList, (Strings{"55", "5", "10", "15", "20", "25", "30", "35", "40"}));
}

TEST(FiveMinuteSteps, SeededRunsKeepTheirPromises) {
  for (std::uint32_t seed = 0; seed < 500; ++seed) {
    SeededRandom random(seed);
    ProblemSet with;
    MakeData(Options(0, 2, 0), random, with);
    ProblemSet without;
    // The same source carries on, so the second set comes from later draws than the first.
    MakeData(Options(0, 2, 1), random, without);

    // The step at position 0 swaps 0 away, and later steps only touch positions 1 to 11, so it
    // cannot come back to the front.
    EXPECT_NE(with.MinuteList[0], "0");
    for (const ProblemSet* s : {&with, &without}) {
      // A shuffle only reorders twelve different values, so nine of them cannot repeat.
      EXPECT_EQ(std::set<std::string>(s->MinuteList.begin(), s->MinuteList.end()).size(), 9u);
      EXPECT_EQ(std::set<std::string>(s->HourList.begin(), s->HourList.end()).size(), 9u);
    }
    EXPECT_EQ(std::count(without.MinuteList.begin(), without.MinuteList.end(), "0"), 0);
  }
}

struct MinuteCase {
  const char* name;
  int minuteIndex;
  int zeroCheckIndex;
  int n;      // the N of every draw, 0 when nothing may be drawn
  int value;  // what each draw returns
  const char* minute;
};

class MinuteTable : public testing::TestWithParam<MinuteCase> {};

TEST_P(MinuteTable, DrawsAndValues) {
  const MinuteCase& c = GetParam();
  // A row with n = 0 gets an empty script, which fails on a draw; the others expect one draw of
  // that n for each of the nine problems.
  const auto draws =
      c.n == 0 ? std::vector<ScriptedRandom::Draw>{} : ScriptedRandom::Repeat(c.n, c.value, 9);
  const ProblemSet set = Generate(Options(5, c.minuteIndex, c.zeroCheckIndex), draws);
  EXPECT_EQ(set.MinuteList, Strings(9, c.minute));
}

// With zero the minute is the draw times the step: 5 of 6 gives 50. Without it the draw counts
// from one step up, so 0 of 5 gives 10 and n is one smaller. Thirty without zero leaves a single
// value and draws nothing. Any minute and full hours ignore the zero option.
INSTANTIATE_TEST_SUITE_P(Intervals, MinuteTable,
                         testing::Values(MinuteCase{"anyWithZero", 0, 0, 60, 59, "59"},
                                         MinuteCase{"anyIgnoresNoZero", 0, 1, 60, 0, "0"},
                                         MinuteCase{"fullHours", 1, 0, 0, 0, "0"},
                                         MinuteCase{"fullHoursIgnoreNoZero", 1, 1, 0, 0, "0"},
                                         MinuteCase{"tenWithZero", 3, 0, 6, 0, "0"},
                                         MinuteCase{"tenWithZeroTop", 3, 0, 6, 5, "50"},
                                         MinuteCase{"tenWithoutZero", 3, 1, 5, 0, "10"},
                                         MinuteCase{"tenWithoutZeroTop", 3, 1, 5, 4, "50"},
                                         MinuteCase{"fifteenWithZero", 4, 0, 4, 3, "45"},
                                         MinuteCase{"fifteenWithoutZero", 4, 1, 3, 0, "15"},
                                         MinuteCase{"twentyWithZero", 5, 0, 3, 2, "40"},
                                         MinuteCase{"twentyWithoutZero", 5, 1, 2, 0, "20"},
                                         MinuteCase{"thirtyWithZero", 6, 0, 2, 1, "30"},
                                         MinuteCase{"thirtyWithZeroNone", 6, 0, 2, 0, "0"},
                                         MinuteCase{"thirtyWithoutZero", 6, 1, 0, 0, "30"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(MakeData, FullHoursGiveTheHourAloneCaption) {
  const ProblemSet set = Generate(Options(7, 1, 1, 1), {});
  // The zero check is on here, yet full hours keep minute 0, so the caption is the hour alone.
  EXPECT_EQ(set.AnsList, Strings(9, "(     7 時    )"));
  EXPECT_EQ(set.BlankList, Strings(9, "(       時    )"));
}

TEST(MakeData, DrawsHoursBeforeMinutesAndCaptionsMatchThem) {
  // Hour shuffle (12 draws), then nine Random(60) draws for the minutes.
  auto draws = Concat(ScriptedRandom::Repeat(12, 0, 12), ScriptedRandom::Repeat(60, 44, 9));
  // If the minutes were drawn first, the first request would be for 60 where the script expects
  // 12.
  const ProblemSet set = Generate(Options(0, 0, 0, 2), draws);
  EXPECT_EQ(set.HourList[0], "12");
  EXPECT_EQ(set.AnsList[0], "(12 じ 44 ぷん)");
  EXPECT_EQ(set.AnsList[1], "( 1 じ 44 ぷん)");
  EXPECT_EQ(set.BlankList[8], "(   じ   ぷん )");
}

TEST(MakeData, EveryGenerationReplacesTheWholeSet) {
  SeededRandom random(7);
  ProblemSet set;
  MakeData(Options(0, 0, 0), random, set);
  // The second run starts from a filled set; appending to it would leave 18 entries in a list.
  MakeData(Options(0, 0, 0), random, set);
  for (const Strings* list : {&set.HourList, &set.MinuteList, &set.AnsList, &set.BlankList}) {
    EXPECT_EQ(list->size(), 9u);
  }
}

TEST(MakeData, IndexOutsideItsListAppendsNothingForThatStep) {
  // Hour index 13 and minute index 7 are both out of range. No draw is made for either, and
  // without times there are no captions.
  const ProblemSet set = Generate(Options(13, 7, 0), {});
  EXPECT_TRUE(set.HourList.empty());
  EXPECT_TRUE(set.MinuteList.empty());
  EXPECT_TRUE(set.AnsList.empty());
}

}  // namespace
}  // namespace pikoran
