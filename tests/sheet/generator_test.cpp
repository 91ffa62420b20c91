// SPDX-License-Identifier: MIT
#include "sheet/generator.h"

#include <gtest/gtest.h>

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
  SheetSpecification spec;
  spec.layout = {2, 3};
  spec.elapsed = -45;
  spec.ampm = true;
  spec.options.CharacterIndex = 2;
  SeededRandom random(99);
  const std::vector<NumberedSheet> sheets = MakeSeries(spec, {kMax - 1, 3}, random);

  SeededRandom again(99);
  ASSERT_EQ(sheets.size(), 3u);
  std::int32_t number = kMax - 1;
  for (const NumberedSheet& sheet : sheets) {
    ProblemSet set;
    MakeData(spec.options, again, set);
    set.KeepFirst(6);
    SpreadOverDay(set, again, 2);
    const NumberedSheet expected = SheetOf(set, number, -45, 2);
    EXPECT_EQ(sheet.number, number);
    EXPECT_EQ(sheet.set, expected.set);
    EXPECT_EQ(sheet.results, expected.results);
    EXPECT_EQ(sheet.given, set);
    EXPECT_EQ(sheet.layout, spec.layout);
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
    SheetSpecification spec;
    spec.options.HourIndex = 5;
    spec.layout = layout;
    SeededRandom random(2024);
    SeededRandom reading(2024);
    SheetSpecification readingSpec = spec;
    spec.elapsed = 15;
    for (const NumberedSheet& sheet : MakeSeries(spec, {1, 200}, random)) {
      EXPECT_FALSE(HasRepeatedTimes(sheet.given)) << "sheet " << sheet.number;
      EXPECT_FALSE(HasRepeatedTimes(sheet.results)) << "sheet " << sheet.number;
      EXPECT_EQ(sheet.given.MinuteList.size(), static_cast<std::size_t>(layout.Cells()));
    }
    for (const NumberedSheet& sheet : MakeSeries(readingSpec, {1, 200}, reading)) {
      repeatedReading += HasRepeatedTimes(sheet.given);
    }
  }
  EXPECT_GT(repeatedReading, 0) << "the reading sheets draw as they always did";
}

TEST(MakeSeries, DurationSheetsFromOnePool) {
  SheetSpecification spec;
  spec.duration = {5, 55};
  SeededRandom random(4);
  const std::vector<NumberedSheet> sheets = MakeSeries(spec, {1, 4}, random);
  SeededRandom again(4);
  const DurationPool pool(spec.options, spec.duration, false);
  std::set<std::vector<int>> different;
  for (const NumberedSheet& sheet : sheets) {
    EXPECT_EQ(sheet.pairs, pool.Draw(again));
    EXPECT_EQ(sheet.Type(), SheetType::Duration);
    EXPECT_EQ(sheet.PairsToDraw(), &sheet.pairs);
    different.insert(sheet.pairs.SpanList);
  }
  EXPECT_EQ(different.size(), 4u);
}

TEST(MakeSeries, ChosenTimesOnEverySheetWithoutADraw) {
  SheetSpecification spec;
  spec.layout = {2, 2};
  spec.times = {{13, 5}, {0, 0}, {11, 59}, {23, 30}};
  spec.ampm = true;
  spec.elapsed = 30;
  struct NoDraws final : RandomSource {
    int Random(int) override {
      ADD_FAILURE() << "a draw";
      return 0;
    }
  } none;
  const std::vector<NumberedSheet> sheets = MakeSeries(spec, {7, 2}, none);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].set, sheets[1].set);
  EXPECT_EQ(sheets[0].given.AmpmList, (std::vector<std::string>{"午後", "午前", "午前", "午後"}));
  EXPECT_EQ(sheets[1].results.HourList[3], "0");  // 午後11時30分 + 30 is 午前0時
}

// The window's class set begins with the sheet in its preview: the same
// times, renumbered, with the span of the moment; the rest are new.
TEST(MakeSeries, BeginsWithAGivenSheet) {
  SheetSpecification spec;
  SeededRandom random(5);
  const NumberedSheet shown = SheetMaker(spec).Make(40, random);
  spec.elapsed = 15;
  const std::vector<NumberedSheet> sheets = MakeSeries(spec, {8, 2}, random, &shown);
  EXPECT_EQ(sheets[0].number, 8);
  EXPECT_EQ(sheets[0].given, shown.given);
  EXPECT_EQ(sheets[0].elapsed, 15);
  EXPECT_EQ(sheets[1].number, 9);
  EXPECT_NE(sheets[1].given, shown.given);
  EXPECT_EQ(WithSpan(sheets[0], 0).set, shown.set);
}

TEST(SheetMaker, RefusesARangeWithoutAWholeSheet) {
  SheetSpecification spec;
  spec.duration = {5, 20};
  spec.options.MinuteIndex = 6;
  SeededRandom random(1);
  EXPECT_THROW(SheetMaker(spec).Make(1, random), Error);
}

}  // namespace
}  // namespace pikoran
