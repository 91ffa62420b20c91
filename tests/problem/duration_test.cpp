// SPDX-License-Identifier: MIT
// Duration problems: the span between two clocks, written out; random
// sheets of different pairs within a range, on the options' minute grid.
#include "problem/duration.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "problem/day_time.h"
#include "problem/error.h"
#include "problem/number_text.h"
#include "problem/random_source.h"

namespace pikoran {
namespace {

// Minutes from the start of the dial or of the day. On the dial twelve o'clock is passed as hour
// 0, so Dial(0, 35) is 35 and stands for 12:35; with ampm the hour runs to 23, as in Dial(14, 0),
// which is 840.
constexpr int Dial(int hour, int minute) { return hour * 60 + minute; }

struct SpanCase {
  const char* name;
  // An end smaller than the start has passed twelve, or midnight with ampm. From 11:50 to 12:35 on
  // the dial is 35 - 710 = -675, and one turn of 720 makes it 45; from 23:50 to 0:10 is 10 - 1430,
  // and a day of 1440 makes it 20.
  int start, end;  // minutes of the dial (12:00 is 0), or of the day with ampm
  bool ampm;
  // Chosen by the case, not worked out from the span: 40 minutes read 40分間 on a sheet of minutes
  // but 40分 on a sheet of hours.
  bool hours;  // the sheet asks for hours and minutes
  int characterIndex;
  int minutes;
  const char* answer;
  // Compared character for character, so the wide spaces between the brackets count.
  const char* blank;
};

class Spans : public testing::TestWithParam<SpanCase> {};

TEST_P(Spans, SpanAndItsWords) {
  const SpanCase& c = GetParam();
  EXPECT_EQ(SpanBetween(c.start, c.end, c.ampm), c.minutes);
  DurationSet set;
  AppendPair(set, c.start, c.end, c.ampm, c.hours, c.characterIndex);
  ASSERT_EQ(set.SpanList.size(), 1u);
  EXPECT_EQ(set.SpanList[0], c.minutes);
  EXPECT_EQ(set.AnsList[0], c.answer);
  EXPECT_EQ(set.BlankList[0], c.blank);
  // Both clocks are ordinary problems of their own: the dial shows 12, not 0,
  // unless the sheet writes 午前 and 午後.
  EXPECT_EQ(set.start.AmpmList.size(), c.ampm ? 1u : 0u);
  EXPECT_EQ(set.end.AmpmList.size(), c.ampm ? 1u : 0u);
  const int startHour = StrToInt(set.start.HourList[0]);
  // With ampm the hour is written from 0 to 11, so 23:50 gives 11. Without it hour 0 is written
  // 12, so Dial(0, 50) gives 12.
  EXPECT_EQ(startHour, c.ampm ? c.start / 60 % 12 : (c.start / 60 == 0 ? 12 : c.start / 60));
  EXPECT_EQ(StrToInt(set.end.MinuteList[0]), c.end % 60);
}

// The kana rows pin the counter to the minutes of the result: 10, 34 and 54 take ぷん, 25 and 45
// take ふん. The frame uses the same counter as the answer, and on a sheet of hours it keeps its
// place for minutes even when the answer is whole hours, where it reads ぷん.
INSTANTIATE_TEST_SUITE_P(
    Cases, Spans,
    testing::Values(SpanCase{"across_the_hour", Dial(9, 40), Dial(10, 20), false, false, 1, 40,
                             "40分間", "(　　　)分間"},
                    SpanCase{"across_twelve", Dial(11, 50), Dial(0, 35), false, false, 1, 45,
                             "45分間", "(　　　)分間"},
                    SpanCase{"from_twelve", Dial(0, 50), Dial(1, 10), false, false, 0, 20, "20分間",
                             "(　　　)分間"},
                    SpanCase{"kana_fun", Dial(3, 5), Dial(3, 30), false, false, 2, 25, "25ふんかん",
                             "(　　　)ふんかん"},
                    SpanCase{"kana_pun", Dial(0, 50), Dial(1, 0), false, false, 2, 10, "10ぷんかん",
                             "(　　　)ぷんかん"},
                    SpanCase{"kana_four_pun", Dial(3, 0), Dial(3, 54), false, false, 2, 54,
                             "54ぷんかん", "(　　　)ぷんかん"},
                    SpanCase{"kana_hours_four_pun", Dial(8, 30), Dial(10, 4), false, true, 2, 94,
                             "1じかん34ぷん", "(　　)じかん(　　)ぷん"},
                    SpanCase{"hours_and_minutes", Dial(9, 40), Dial(10, 50), false, true, 1, 70,
                             "1時間10分", "(　　)時間(　　)分"},
                    SpanCase{"whole_hours", Dial(10, 15), Dial(0, 15), false, true, 1, 120, "2時間",
                             "(　　)時間(　　)分"},
                    SpanCase{"under_an_hour_on_an_hours_sheet", Dial(3, 0), Dial(3, 40), false,
                             true, 0, 40, "40分", "(　　)時間(　　)分"},
                    SpanCase{"longest_on_the_dial", Dial(4, 1), Dial(4, 0), false, true, 1, 719,
                             "11時間59分", "(　　)時間(　　)分"},
                    SpanCase{"kana_hours_pun", Dial(9, 40), Dial(10, 50), false, true, 2, 70,
                             "1じかん10ぷん", "(　　)じかん(　　)ぷん"},
                    SpanCase{"kana_hours_fun", Dial(2, 0), Dial(3, 25), false, true, 2, 85,
                             "1じかん25ふん", "(　　)じかん(　　)ふん"},
                    SpanCase{"kana_whole_hours", Dial(5, 30), Dial(7, 30), false, true, 2, 120,
                             "2じかん", "(　　)じかん(　　)ぷん"},
                    SpanCase{"across_noon", Dial(11, 0), Dial(14, 0), true, true, 1, 180, "3時間",
                             "(　　)時間(　　)分"},
                    SpanCase{"into_noon_zero", Dial(11, 40), Dial(12, 10), true, false, 1, 30,
                             "30分間", "(　　　)分間"},
                    SpanCase{"across_midnight", Dial(23, 50), Dial(0, 10), true, false, 1, 20,
                             "20分間", "(　　　)分間"},
                    SpanCase{"half_a_day", Dial(9, 0), Dial(21, 0), true, true, 1, 720, "12時間",
                             "(　　)時間(　　)分"},
                    SpanCase{"morning_to_morning", Dial(1, 5), Dial(10, 50), true, true, 2, 585,
                             "9じかん45ふん", "(　　)じかん(　　)ふん"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Duration, QuestionAsksForWhatTheRangeMayReach) {
  EXPECT_EQ(DurationQuestion({5, 55}), "はじめの時こくから おわりの時こくまで 何分間ですか。");
  // 59 and 60 are the two sides of the limit: the question turns to hours as soon as the longest
  // span allowed is a full hour, even if the shortest is only 10 minutes.
  EXPECT_EQ(DurationQuestion({5, 59}), "はじめの時こくから おわりの時こくまで 何分間ですか。");
  EXPECT_EQ(DurationQuestion({10, 60}), "はじめの時こくから おわりの時こくまで 何時間何分ですか。");
  EXPECT_EQ(DurationQuestion({5, 55}, 2),
            "はじめの じこくから おわりの じこくまで なんぷんかん ですか。");
  EXPECT_EQ(DurationQuestion({10, 60}, 2),
            "はじめの じこくから おわりの じこくまで なんじかん なんぷん ですか。");
  EXPECT_EQ(DurationQuestion({10, 60}, 1), DurationQuestion({10, 60}, 0));
  EXPECT_FALSE(AsksHours({1, 59}));
  EXPECT_TRUE(AsksHours({1, 60}));
}

// The interval is an index, not a number of minutes: in the pools below 2 goes with a grid of 5
// minutes, 4 with 15 and 6 with 30. Hour 0 fixes no hour, and zero 1 asks for clocks without
// minute 0.
WorksheetOptions Times(int hour, int interval, int zero, int characters = 1) {
  WorksheetOptions o;
  o.HourIndex = hour;
  o.MinuteIndex = interval;
  o.ZeroCheckIndex = zero;
  o.CharacterIndex = characters;
  return o;
}

// The last three fields state what the options should lead to, written by hand so that the test
// does not repeat the pool's own reasoning.
struct PoolCase {
  const char* name;
  WorksheetOptions options;
  DurationRange range;
  bool ampm;
  int step;          // every clock's minute is a multiple of it
  bool zeroAllowed;  // minute 0 may stand on a clock
  bool endInHour;    // the end keeps the fixed hour too
};

class Pools : public testing::TestWithParam<PoolCase> {};

TEST_P(Pools, SheetsOfDifferentPairsWithinTheRangeOnTheGrid) {
  const PoolCase& c = GetParam();
  const DurationPool pool(c.options, c.range, c.ampm);
  // Draw throws when the pool holds fewer pairs than a sheet takes, so this has to hold before the
  // loop.
  ASSERT_GE(pool.Pairs(), kPairsPerSheet);
  // Gathered over all the seeds, while the pairs below start afresh with each sheet.
  std::set<int> spansSeen;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    SeededRandom random(seed);
    const DurationSet set = pool.Draw(random);
    ASSERT_EQ(set.SpanList.size(), static_cast<std::size_t>(kPairsPerSheet));
    std::set<std::pair<int, int>> pairs;
    for (std::size_t k = 0; k < set.SpanList.size(); ++k) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " pair " + std::to_string(k));
      // Brings a written clock back to the minutes SpanBetween takes. The remainder by 12 turns a
      // written 12 into hour 0, so 12:50 becomes 50; with ampm the half is needed too, which
      // DayMinuteOf reads.
      const auto time = [&](const ProblemSet& s) {
        return c.ampm ? DayMinuteOf(s, k)
                      : StrToInt(s.HourList[k]) % 12 * 60 + StrToInt(s.MinuteList[k]);
      };
      const int start = time(set.start), end = time(set.end), span = set.SpanList[k];
      pairs.insert({start, end});
      spansSeen.insert(span);
      EXPECT_EQ(SpanBetween(start, end, c.ampm), span);
      EXPECT_GE(span, c.range.min);
      EXPECT_LE(span, std::min(c.range.max, LongestSpan(c.ampm)));
      // The 1 matches the character index that Times sets by default; a case with other characters
      // would need its own index here.
      EXPECT_EQ(set.AnsList[k], SpanCaptions(span, AsksHours(c.range), 1).answer);
      for (const int t : {start, end}) {
        EXPECT_EQ(t % 60 % c.step, 0) << t;
        if (!c.zeroAllowed) {
          EXPECT_NE(t % 60, 0) << t;
        }
      }
      if (c.options.HourIndex != 0) {
        // Both sides are taken modulo 12, so a fixed hour of 3 also accepts 15 o'clock, and a
        // fixed 12 compares as 0.
        EXPECT_EQ(start / 60 % 12, c.options.HourIndex % 12);
        if (c.endInHour) {
          EXPECT_EQ(end / 60 % 12, c.options.HourIndex % 12);
        }
      }
    }
    // The set drops repeated pairs, so a full count means that no pair came twice on the sheet.
    EXPECT_EQ(pairs.size(), static_cast<std::size_t>(kPairsPerSheet)) << "seed " << seed;
  }
  // The draws reach both ends of the range.
  EXPECT_EQ(*spansSeen.begin(), c.range.min);
  EXPECT_EQ(*spansSeen.rbegin(), std::min(c.range.max, LongestSpan(c.ampm)));
}

// With the hour fixed at 3, spans of 5 to 30 minutes fit inside it, but spans of 60 to 90 must end
// in a later hour. Quarters without minute 0 leave only :15 to :30 and :30 to :45 for a span of
// 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pools,
    testing::Values(
        PoolCase{"five_minutes", Times(0, 2, 0), {5, 55}, false, 5, true, false},
        PoolCase{"up_to_two_hours", Times(0, 0, 0), {10, 120}, false, 1, true, false},
        PoolCase{"fixed_hour_holds_both", Times(3, 2, 1), {5, 30}, false, 5, false, true},
        PoolCase{"fixed_hour_lets_the_end_go", Times(3, 2, 0), {60, 90}, false, 5, true, false},
        PoolCase{"quarters_without_zero", Times(0, 4, 1), {15, 15}, false, 15, false, false},
        PoolCase{"whole_day", Times(0, 3, 0), {30, 720}, true, 10, true, false},
        PoolCase{"twelve_hours_with_ampm", Times(0, 6, 0), {720, 720}, true, 30, true, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Duration, ZeroComesBackOnlyWhenNothingElseGivesASheet) {
  // Half past only: every span of 30 ends on the hour, so minute 0 is let
  // back for the end clocks rather than no sheet at all.
  const DurationPool pool(Times(0, 6, 1), {30, 30}, false);
  // One pair for each hour of the dial, from half past to the next full hour. Starts on the hour
  // stay out, or there would be 24.
  EXPECT_EQ(pool.Pairs(), 12);
  SeededRandom random(7);
  const DurationSet set = pool.Draw(random);
  for (std::size_t k = 0; k < set.SpanList.size(); ++k) {
    EXPECT_EQ(set.start.MinuteList[k], "30");
    EXPECT_EQ(set.end.MinuteList[k], "0");
  }
}

// On a grid of 30 minutes no span falls between 5 and 20, and on the dial alone clocks twelve
// hours apart look the same, so 720 cannot be told from 0.
TEST(Duration, RangesNoSheetCanMeet) {
  struct Case {
    const char* name;
    WorksheetOptions options;
    DurationRange range;
    bool ampm;
  };
  for (const Case& c :
       {Case{"half_hours_shorter_than_half_an_hour", Times(0, 6, 0), {5, 20}, false},
        Case{"whole_hours_under_an_hour", Times(0, 1, 0), {5, 55}, false},
        Case{"twelve_hours_on_the_dial_alone", Times(0, 2, 0), {720, 720}, false},
        Case{"too_few_pairs", Times(3, 1, 0), {120, 120}, false}}) {
    SCOPED_TRACE(c.name);
    const DurationPool pool(c.options, c.range, c.ampm);
    // The pool can still be built and asked for its count; only drawing from it throws.
    EXPECT_LT(pool.Pairs(), kPairsPerSheet);
    SeededRandom random(1);
    EXPECT_THROW(pool.Draw(random), Error);
  }
}

}  // namespace
}  // namespace pikoran
