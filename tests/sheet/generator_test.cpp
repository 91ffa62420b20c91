// SPDX-License-Identifier: MIT
#include "sheet/generator.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <string>

#include "problem/day_time.h"
#include "problem/elapsed.h"
#include "problem/error.h"
#include "problem/make_data.h"
#include "problem/random_source.h"

namespace pikoran {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(NumberAfter, CountsUpAndWraps) {
  EXPECT_EQ(NumberAfter(1), 2);
  EXPECT_EQ(NumberAfter(kMax), kMin);
  EXPECT_EQ(NumberAfter(kMax - 1, 3), kMin + 1);
  EXPECT_EQ(NumberAfter(-1, 0), -1);
  EXPECT_EQ((SheetSeries{kMax, 2}.Last()), kMin);
}

// The series is the old way of making sheets, written out: MakeData, the
// grid's first clocks, then 午前 or 午後 from the same source, each sheet in
// turn. Same seed, same sheets.
TEST(MakeSeries, DrawsAsTheGeneratorAlwaysDid) {
  SheetPlan plan;
  plan.layout = {2, 3};
  plan.elapsed = -45;
  plan.ampm = true;
  plan.options.CharacterIndex = 2;
  SeededRandom random(99);
  const std::vector<NumberedSheet> sheets = MakeSeries(plan, {kMax - 1, 3}, random);

  SeededRandom again(99);
  ASSERT_EQ(sheets.size(), 3u);
  std::int32_t number = kMax - 1;
  for (const NumberedSheet& sheet : sheets) {
    ProblemSet set;
    MakeData(plan.options, again, set);
    set.KeepFirst(6);
    SpreadOverDay(set, again, 2);
    const NumberedSheet expected = SheetOf(set, number, -45, 2);
    EXPECT_EQ(sheet.number, number);
    EXPECT_EQ(sheet.set, expected.set);
    EXPECT_EQ(sheet.results, expected.results);
    EXPECT_EQ(sheet.given, set);
    EXPECT_EQ(sheet.layout, plan.layout);
    EXPECT_TRUE(sheet.ampm);
    EXPECT_EQ(sheet.Type(), SheetType::Elapsed);
    number = NumberAfter(number);
  }
  EXPECT_EQ(sheets[2].number, kMin);
}

// A fixed hour with any minute may draw a minute twice; an elapsed-time
// sheet asks of each time once, on every grid, while a sheet of times to
// read keeps what MakeData drew.
TEST(MakeSeries, ElapsedSheetsNeverRepeatATime) {
  int repeatedReading = 0;
  for (const Layout layout : {Layout{}, Layout{2, 3}}) {
    SheetPlan plan;
    plan.options.HourIndex = 5;
    plan.layout = layout;
    SeededRandom random(2024);
    SeededRandom reading(2024);
    SheetPlan readingPlan = plan;
    plan.elapsed = 15;
    for (const NumberedSheet& sheet : MakeSeries(plan, {1, 200}, random)) {
      EXPECT_FALSE(HasRepeatedTimes(sheet.given)) << "sheet " << sheet.number;
      EXPECT_FALSE(HasRepeatedTimes(sheet.results)) << "sheet " << sheet.number;
      EXPECT_EQ(sheet.given.MinuteList.size(), static_cast<std::size_t>(layout.Cells()));
    }
    for (const NumberedSheet& sheet : MakeSeries(readingPlan, {1, 200}, reading)) {
      repeatedReading += HasRepeatedTimes(sheet.given);
    }
  }
  EXPECT_GT(repeatedReading, 0) << "the reading sheets draw as they always did";
}

TEST(MakeSeries, DurationSheetsFromOnePool) {
  SheetPlan plan;
  plan.duration = {5, 55};
  SeededRandom random(4);
  const std::vector<NumberedSheet> sheets = MakeSeries(plan, {1, 4}, random);
  SeededRandom again(4);
  const DurationPool pool(plan.options, plan.duration, false);
  std::set<std::vector<int>> different;
  for (const NumberedSheet& sheet : sheets) {
    EXPECT_EQ(sheet.pairs, pool.Draw(again));
    EXPECT_EQ(sheet.Type(), SheetType::Duration);
    EXPECT_EQ(sheet.PairsToDraw(), &sheet.pairs);
    different.insert(sheet.pairs.SpanList);
  }
  EXPECT_EQ(different.size(), 4u);
}

// A class set of time arithmetic: the sheets of MakeCalc, each different,
// numbered in turn, beginning with the sheet in the preview where there is one.
TEST(MakeSeries, CalcSheetsAllDifferent) {
  SheetPlan plan;
  plan.calc = {KindBit(CalcKind::DaysHours), 12, CalcCarry::Mixed};
  plan.options.CharacterIndex = 2;
  SeededRandom random(9);
  const NumberedSheet first = SheetMaker(plan).Make(5, random);
  EXPECT_EQ(first.Type(), SheetType::Calc);
  EXPECT_EQ(first.CalcToDraw(), &first.calc);
  EXPECT_EQ(first.PairsToDraw(), nullptr);
  const std::vector<NumberedSheet> sheets = MakeSeries(plan, {7, 40}, random, &first);
  ASSERT_EQ(sheets.size(), 40u);
  EXPECT_EQ(sheets[0].calc, first.calc);
  std::set<std::vector<std::string>> different;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    EXPECT_EQ(sheets[i].number, static_cast<std::int32_t>(7 + i));
    ASSERT_EQ(sheets[i].calc.exercises.size(), 12u);
    std::vector<std::string> given;
    for (const CalcExercise& e : sheets[i].calc.exercises) given.push_back(e.given);
    different.insert(given);
  }
  EXPECT_EQ(different.size(), sheets.size());
  EXPECT_EQ(sheets[1].calc.exercises[1].blanks[0].unit, "じかん");
}

// A class set of word problems: MakeStories' sheets, each different,
// numbered in turn, drawn in place of clocks; the given times by the time
// options.
TEST(MakeSeries, StorySheetsAllDifferent) {
  SheetPlan plan;
  plan.story = {{10, 120}, 6};
  plan.options.HourIndex = 4;
  plan.options.MinuteIndex = 2;
  SeededRandom random(3);
  const std::vector<NumberedSheet> sheets = MakeSeries(plan, {-2, 30}, random, nullptr);
  ASSERT_EQ(sheets.size(), 30u);
  std::set<std::vector<std::string>> different;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const NumberedSheet& sheet = sheets[i];
    EXPECT_EQ(sheet.number, static_cast<std::int32_t>(i) - 2);
    EXPECT_EQ(sheet.Type(), SheetType::Story);
    EXPECT_EQ(sheet.StoryToDraw(), &sheet.story);
    EXPECT_EQ(sheet.CalcToDraw(), nullptr);
    ASSERT_EQ(sheet.story.problems.size(), 6u);
    std::vector<std::string> texts;
    for (const StoryProblem& p : sheet.story.problems) {
      texts.push_back(p.text);
      const StoryTime given = p.ask == StoryAsk::Before ? p.end : p.start;
      EXPECT_EQ(given.hour, 4) << p.text;
      EXPECT_EQ(given.minute % 5, 0) << p.text;
    }
    different.insert(texts);
  }
  EXPECT_EQ(different.size(), sheets.size());
  // Another span does not turn it into a sheet of clocks.
  EXPECT_EQ(WithSpan(sheets[0], 20).story, sheets[0].story);
}

// Digital-clock sheets over many seeds: six times within the time options,
// none twice on a sheet, each with its digital time; with 24時間制 of the
// whole day, the afternoon 13 to 23 (or 12 in its first hour).
TEST(MakeSeries, DigitalSheetsOfDifferentTimesWithinTheOptions) {
  struct Case {
    int hour, interval, zero;
    bool hours24;
  };
  const Case cases[] = {{0, 0, 0, false},  {7, 2, 1, true}, {0, 6, 1, true},
                        {12, 0, 0, false}, {0, 1, 0, true}, {0, 4, 0, false}};
  for (const Case& c : cases) {
    SheetPlan plan;
    plan.digital = c.hours24 ? DigitalMode::Draw : DigitalMode::Read;
    plan.hours24 = c.hours24;
    plan.layout = kDigitalLayout;
    plan.options.HourIndex = c.hour;
    plan.options.MinuteIndex = c.interval;
    plan.options.ZeroCheckIndex = c.zero;
    const int step = std::array{1, 60, 5, 10, 15, 20, 30}[c.interval];
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
      SeededRandom random(seed);
      const NumberedSheet sheet = SheetMaker(plan).Make(1, random);
      SCOPED_TRACE("seed " + std::to_string(seed));
      ASSERT_EQ(sheet.set.HourList.size(), 6u);
      EXPECT_EQ(sheet.Type(), SheetType::Digital);
      EXPECT_EQ(sheet.layout, kDigitalLayout);
      EXPECT_EQ(sheet.DigitsToDraw(), &sheet.digits);
      EXPECT_EQ(sheet.digits.draw, plan.digital == DigitalMode::Draw);
      EXPECT_EQ(sheet.digits.TimeList, DigitalTimes(sheet.set));
      EXPECT_FALSE(HasRepeatedTimes(sheet.set));
      EXPECT_EQ(sheet.set.AmpmList.size(), c.hours24 ? 6u : 0u);
      for (std::size_t k = 0; k < 6; ++k) {
        const int hour = std::stoi(sheet.set.HourList[k]);
        const int minute = std::stoi(sheet.set.MinuteList[k]);
        EXPECT_EQ(minute % step, 0);
        if (c.zero == 1) {
          EXPECT_NE(minute, 0);
        }
        if (c.hour != 0) {
          EXPECT_EQ(hour % 12, c.hour % 12);
        }
        const std::string& text = sheet.digits.TimeList[k];
        const int shownHour = std::stoi(text.substr(0, text.find(':')));
        if (c.hours24) {
          EXPECT_EQ(shownHour, DayMinuteOf(sheet.set, k) / 60);
        } else {
          EXPECT_EQ(shownHour, hour);
          EXPECT_GE(shownHour, 1);
          EXPECT_LE(shownHour, 12);
        }
      }
    }
    // A class set of different sheets, each a digital-clock sheet.
    SeededRandom random(5);
    std::set<std::vector<std::string>> different;
    for (const NumberedSheet& sheet : MakeSeries(plan, {1, 30}, random)) {
      EXPECT_EQ(sheet.Type(), SheetType::Digital);
      std::vector<std::string> key = sheet.digits.TimeList;
      key.insert(key.end(), sheet.set.AmpmList.begin(), sheet.set.AmpmList.end());
      different.insert(key);
    }
    EXPECT_EQ(different.size(), 30u);
    // The window's class set begins with the sheet in its preview, as it is.
    const NumberedSheet shown = SheetMaker(plan).Make(40, random);
    const std::vector<NumberedSheet> set = MakeSeries(plan, {8, 2}, random, &shown);
    EXPECT_EQ(set[0].number, 8);
    EXPECT_EQ(set[0].digital, plan.digital);
    EXPECT_EQ(set[0].digits, shown.digits);
  }
}

TEST(MakeSeries, ChosenTimesOnEverySheetWithoutADraw) {
  SheetPlan plan;
  plan.layout = {2, 2};
  plan.times = {{13, 5}, {0, 0}, {11, 59}, {23, 30}};
  plan.ampm = true;
  plan.elapsed = 30;
  struct NoDraws final : RandomSource {
    int Random(int) override {
      ADD_FAILURE() << "a draw";
      return 0;
    }
  } none;
  const std::vector<NumberedSheet> sheets = MakeSeries(plan, {7, 2}, none);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].set, sheets[1].set);
  EXPECT_EQ(sheets[0].given.AmpmList, (std::vector<std::string>{"午後", "午前", "午前", "午後"}));
  EXPECT_EQ(sheets[1].results.HourList[3], "0");  // 午後11時30分 + 30 is 午前0時
}

// 何時半 and 正午 on an elapsed sheet of the day: the given times and the
// results in the forms, the frames under the given clocks those of the
// results; the same times written by their numbers again without them.
TEST(MakeSeries, AnswerFormsOnGivenTimesAndResults) {
  SheetPlan plan;
  plan.layout = {2, 2};
  plan.times = {{11, 30}, {11, 0}, {14, 10}, {23, 30}};
  plan.ampm = true;
  plan.elapsed = 60;
  plan.forms = {.half = true, .noon = true};
  SeededRandom random(1);
  const NumberedSheet sheet = MakeSeries(plan, {1, 1}, random)[0];
  EXPECT_EQ(sheet.given.AnsList[0], "午前11時半");
  EXPECT_EQ(sheet.results.AnsList,
            (std::vector<std::string>{"午後0時半", "正午", "午後3時10分", "午前0時半"}));
  EXPECT_EQ(sheet.set.BlankList, sheet.results.BlankList);
  EXPECT_EQ(sheet.set.BlankList[1], "(               )");

  const NumberedSheet plain = WithSpan(sheet, 60, {});
  EXPECT_EQ(plain.results.AnsList[1], "午後0時");
  EXPECT_EQ(plain.given.AnsList[0], "午前11時30分");
  plan.forms = {};
  SeededRandom again(1);
  EXPECT_EQ(plain.set, MakeSeries(plan, {1, 1}, again)[0].set);
}

// The window's class set begins with the sheet in its preview: the same
// times, renumbered, with the span of the moment; the rest are new.
TEST(MakeSeries, BeginsWithAGivenSheet) {
  SheetPlan plan;
  SeededRandom random(5);
  const NumberedSheet shown = SheetMaker(plan).Make(40, random);
  plan.elapsed = 15;
  const std::vector<NumberedSheet> sheets = MakeSeries(plan, {8, 2}, random, &shown);
  EXPECT_EQ(sheets[0].number, 8);
  EXPECT_EQ(sheets[0].given, shown.given);
  EXPECT_EQ(sheets[0].elapsed, 15);
  EXPECT_EQ(sheets[1].number, 9);
  EXPECT_NE(sheets[1].given, shown.given);
  EXPECT_EQ(WithSpan(sheets[0], 0).set, shown.set);
}

// A sheet already handed out under another number comes back in no sheet
// of a series that follows it, where the pool has others: four clocks of
// one hour at 0 or 30 minutes make 16 different sheets.
TEST(MakeSeries, RepeatsNoSheetHandedOutBefore) {
  SheetPlan plan;
  plan.options.HourIndex = 3;
  plan.options.MinuteIndex = 6;
  plan.layout = {2, 2};
  int repeatsWithout = 0;
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    SeededRandom random(seed);
    const NumberedSheet printed = SheetMaker(plan).Make(1, random);
    SeededRandom same(seed * 7);
    for (const NumberedSheet& sheet : MakeSeries(plan, {2, 12}, same, nullptr, &printed)) {
      EXPECT_NE(sheet.given, printed.given) << "seed " << seed << ", sheet " << sheet.number;
    }
    SeededRandom without(seed * 7);
    for (const NumberedSheet& sheet : MakeSeries(plan, {2, 12}, without)) {
      repeatsWithout += sheet.given == printed.given;
    }
  }
  EXPECT_GT(repeatsWithout, 0) << "the fixture no longer shows a repeat";
}

// The series as the generator drew it before it kept sheets apart: each
// sheet in turn from the one source, repeats and all.
std::vector<NumberedSheet> DrawnInTurn(const SheetPlan& plan, SheetSeries series,
                                       std::uint32_t seed) {
  const SheetMaker maker(plan);
  SeededRandom random(seed);
  std::vector<NumberedSheet> sheets;
  for (int i = 0; i < series.sheets; ++i) {
    sheets.push_back(maker.Make(NumberAfter(series.number, i), random));
  }
  return sheets;
}

bool Same(const NumberedSheet& a, const NumberedSheet& b) {
  return a.number == b.number && a.given == b.given && a.set == b.set && a.results == b.results &&
         a.pairs == b.pairs;
}

// Where the options leave many sheets, a class set is what it always was.
TEST(MakeSeries, LargePoolsDrawAsBefore) {
  SheetPlan reading;
  SheetPlan elapsed;
  elapsed.elapsed = 25;
  elapsed.ampm = true;
  elapsed.layout = {2, 2};
  SheetPlan duration;
  duration.duration = {5, 55};
  for (const SheetPlan& plan : {reading, elapsed, duration}) {
    SCOPED_TRACE(static_cast<int>(plan.Type()));
    SeededRandom random(2024);
    const std::vector<NumberedSheet> sheets = MakeSeries(plan, {kMax - 5, 200}, random);
    const std::vector<NumberedSheet> before = DrawnInTurn(plan, {kMax - 5, 200}, 2024);
    ASSERT_EQ(sheets.size(), before.size());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      EXPECT_TRUE(Same(sheets[i], before[i])) << "sheet " << i;
    }
  }
}

// A fixed hour, five-minute steps without 0, four clocks: 7920 different
// sheets, so 200 of them used to repeat one now and then. Now no two are
// the same, and only the sheets that repeated have changed.
TEST(MakeSeries, ASmallPoolNoLongerRepeatsASheet) {
  SheetPlan plan;
  plan.options.HourIndex = 4;
  plan.options.MinuteIndex = 2;
  plan.options.ZeroCheckIndex = 1;
  plan.layout = {2, 2};
  int repeatsBefore = 0;
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    SeededRandom random(seed);
    const std::vector<NumberedSheet> sheets = MakeSeries(plan, {1, 200}, random);
    const std::vector<NumberedSheet> before = DrawnInTurn(plan, {1, 200}, seed);
    ASSERT_EQ(sheets.size(), 200u);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      bool repeated = false;
      for (std::size_t j = 0; j < i; ++j) {
        EXPECT_NE(sheets[i].given, sheets[j].given)
            << "seed " << seed << ", sheets " << j << " and " << i;
        repeated = repeated || before[i].given == before[j].given;
      }
      if (repeated) {
        ++repeatsBefore;
        EXPECT_EQ(sheets[i].number, before[i].number);
      } else {
        EXPECT_TRUE(Same(sheets[i], before[i])) << "seed " << seed << ", sheet " << i;
      }
    }
  }
  EXPECT_GT(repeatsBefore, 0) << "the fixture no longer shows a repeat";
}

// One hour, minute 0 only: every sheet is the same, and the series is made
// all the same (no endless redrawing); so are chosen pairs on every sheet.
TEST(MakeSeries, APoolOfOneSheetKeepsItsRepeats) {
  SheetPlan plan;
  plan.options.HourIndex = 7;
  plan.options.MinuteIndex = 1;
  SeededRandom random(3);
  const std::vector<NumberedSheet> sheets = MakeSeries(plan, {kMax, 5}, random);
  ASSERT_EQ(sheets.size(), 5u);
  for (const NumberedSheet& sheet : sheets) {
    EXPECT_EQ(sheet.given, sheets[0].given);
    EXPECT_EQ(sheet.given.HourList, std::vector<std::string>(9, "7"));
  }
  EXPECT_EQ(sheets[1].number, kMin);
  EXPECT_EQ(sheets[4].number, kMin + 3);

  SheetPlan pairs;
  pairs.duration = {10, 30};
  pairs.pairs = {{{1, 0}, {1, 10}}, {{2, 0}, {2, 20}}, {{3, 0}, {3, 30}},
                 {{4, 0}, {4, 10}}, {{5, 0}, {5, 20}}, {{6, 0}, {6, 30}}};
  const std::vector<NumberedSheet> same = MakeSeries(pairs, {1, 3}, random);
  EXPECT_EQ(same[0].pairs, same[2].pairs);
}

TEST(SheetMaker, RefusesARangeWithoutAWholeSheet) {
  SheetPlan plan;
  plan.duration = {5, 20};
  plan.options.MinuteIndex = 6;
  SeededRandom random(1);
  EXPECT_THROW(SheetMaker(plan).Make(1, random), Error);
}

}  // namespace
}  // namespace pikoran
