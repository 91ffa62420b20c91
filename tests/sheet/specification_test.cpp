// SPDX-License-Identifier: MIT
#include "sheet/specification.h"

#include <gtest/gtest.h>

#include <string>

namespace pikoran {
namespace {

// Pins down which sheet specifications are accepted, and the exact words of each refusal and
// automatic question. Small builders fill a SheetSpecification and leave the other fields at their
// defaults; CheckSheet then returns a failure with a rule and a message, or nothing. Other tests
// call CheckDurationRange for the window's own wording, FollowTimeRules for how one control
// changes the others, and AutomaticQuestion for the sentence on the sheet. The texts are compared
// whole, so any change of wording has to be made here too.
struct RuleCase {
  const char* name;
  SheetSpecification spec;
  SheetRule rule;
  const char* message;
};

// The arguments are positions in the option lists, not clock values: minute 0 is any interval, 1
// is 0分, 2 is five minutes, 3 is ten and 6 is thirty. Hour 0 is any hour, and zero 1 excludes
// minute 0.
SheetSpecification Spec(int hour, int minute, int zero) {
  SheetSpecification spec;
  spec.options.HourIndex = hour;
  spec.options.MinuteIndex = minute;
  spec.options.ZeroCheckIndex = zero;
  return spec;
}

SheetSpecification Duration(DurationRange range, bool ampm = false, int hour = 0) {
  SheetSpecification spec = Spec(hour, 0, 0);
  spec.duration = range;
  spec.ampm = ampm;
  return spec;
}

// Every thirty minutes, no two clocks are 5 to 20 minutes apart.
SheetSpecification Duration5to20Every30() {
  SheetSpecification spec = Duration({5, 20});
  spec.options.MinuteIndex = 6;
  return spec;
}

TEST(CheckSheet, EveryRuleWithItsMessage) {
  // The range is valid by itself, so only the combination with elapsed can be refused.
  SheetSpecification both = Duration({5, 55});
  both.elapsed = 10;
  SheetSpecification ampmReading;
  ampmReading.ampm = true;
  SheetSpecification farPair = Duration({5, 55});
  // The first pair is 40 minutes apart and fits 5 to 55; the second is 175, so the message must
  // name the pair that fails, not the first one.
  farPair.pairs = {{{9, 40}, {10, 20}}, {{5, 0}, {7, 55}}};
  SheetSpecification onePair = Duration({1, 1});
  // 12:59 to 1:00 counts as 1 minute across the twelve and passes; two equal times count as 0, not
  // as 12 hours.
  onePair.pairs = {{{12, 59}, {1, 0}}, {{1, 0}, {1, 0}}};
  // Eleven five-minute steps without 0 in one hour, for twelve clocks: no
  // grid of today's front ends has as many, but the rule holds for any.
  SheetSpecification crowded = Spec(4, 2, 1);
  crowded.elapsed = 5;
  // 4 x 3 makes 12 clocks, one more than the 12 - 1 = 11 times left.
  crowded.layout = {4, 3};
  const RuleCase cases[] = {
      {"both types", both, SheetRule::DurationWithElapsed,
       "--duration: cannot be combined with --elapsed; a sheet asks for one or the other"},
      {"ampm on reading", ampmReading, SheetRule::AmpmOnReading,
       "--ampm: only with --elapsed or --duration; the reading sheet has no 午前 and 午後"},
      {"pair too far", farPair, SheetRule::PairSpan,
       "--times: the pair 5:00-7:55 is 175 minutes apart; it accepts pairs 5 to 55 minutes apart "
       "for --duration 5-55"},
      {"pair of no span", onePair, SheetRule::PairSpan,
       "--times: the pair 1:00-1:00 is 0 minutes apart; it accepts pairs 1 to 1 minutes apart for "
       "--duration 1-1"},
      {"hour with 10", Spec(3, 3, 0), SheetRule::HourInterval,
       "--hour: a fixed hour accepts only --interval any or 5"},
      {"hour with 0", Spec(12, 1, 0), SheetRule::HourInterval,
       "--hour: a fixed hour accepts only --interval any or 5"},
      {"zero with any", Spec(0, 0, 1), SheetRule::ZeroInterval,
       "--zero: 'no' accepts only --interval 5, 10, 15, 20 or 30"},
      {"zero with 0", Spec(0, 1, 1), SheetRule::ZeroInterval,
       "--zero: 'no' accepts only --interval 5, 10, 15, 20 or 30"},
      {"reversed", Duration({50, 5}), SheetRule::RangeReversed,
       "--duration: '50-5' is not valid; it accepts MIN-MAX in minutes, 1 <= MIN <= MAX <= 720 "
       "(e.g. 5-55)"},
      {"twelve hours", Duration({720, 720}), SheetRule::RangeBeyondDial,
       "--duration: '720-720' is not valid without --ampm: two clocks 12 hours apart look the "
       "same; it accepts spans up to 719 minutes"},
      {"too few pairs", Duration5to20Every30(), SheetRule::TooFewPairs,
       "--duration: '5-20' is not valid with these --hour, --interval and --zero: fewer than 6 "
       "different pairs of clocks are that far apart"},
      {"too few times", crowded, SheetRule::TooFewTimes,
       "--elapsed: these --hour, --interval and --zero allow 11 different times, fewer than the "
       "12 clocks of a sheet"},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto failure = CheckSheet(c.spec);
    // ASSERT, because the lines below dereference the failure; it ends the whole test, so later
    // cases do not run.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->rule, c.rule);
    EXPECT_EQ(failure->message, c.message);
  }
}

TEST(CheckSheet, AcceptsWhatTheRulesAllow) {
  SheetSpecification elapsedDay;
  elapsedDay.elapsed = -90;
  elapsedDay.ampm = true;
  SheetSpecification chosen = Duration({720, 720}, true);
  // From 21:40 to 9:40 the span runs over midnight: 2:20 + 9:40 = 12 hours, exactly the 720
  // minutes of the range.
  chosen.pairs = {{{21, 40}, {9, 40}}};
  for (const SheetSpecification& spec :
       {SheetSpecification{}, Spec(3, 0, 0), Spec(3, 2, 1), Spec(0, 6, 1), elapsedDay,
        Duration({5, 55}), Duration({720, 720}, true), chosen}) {
    const auto failure = CheckSheet(spec);
    // The message is streamed only when the expectation fails, that is, when there is a failure to
    // read it from.
    EXPECT_FALSE(failure.has_value()) << failure->message;
  }
}

TEST(CheckSheet, TheWindowsRefusalsOfARange) {
  const WorksheetOptions any;
  EXPECT_EQ(CheckDurationRange(any, {50, 5}, false)->windowMessage,
            "最短の長さを 最長の長さより長くすることはできません");
  EXPECT_EQ(CheckDurationRange(any, {720, 720}, false)->windowMessage,
            "12時間はなれた時こくは 時計では同じに見えます。午前・午後をつけるか、719分までにしてく"
            "ださい");
  WorksheetOptions onTheHour;
  // With every clock on the full hour, spans are multiples of 60 minutes, and none lies within 5
  // to 55.
  onTheHour.MinuteIndex = 1;
  EXPECT_EQ(CheckDurationRange(onTheHour, {5, 55}, false)->windowMessage,
            "時刻の範囲の設定では、この長さになる時計の組が6組作れません");
  EXPECT_FALSE(CheckDurationRange(any, {720, 720}, true).has_value());
}

// The window's reactions leave options the check accepts, except that a
// fixed hour resets the interval without looking at 0分 (as it always did).
TEST(FollowTimeRules, ReactionsToEachControl) {
  // The control just changed wins and the others give way: a fixed hour resets the interval, while
  // choosing 0分間隔 resets the hour.
  struct Case {
    TimeOption changed;
    int hour, minute, zero;
    int wantHour, wantMinute, wantZero;
  };
  // In the two Zero cases, excluding minute 0 is undone under any interval (index 0) but stays
  // under index 3.
  const Case cases[] = {
      {TimeOption::Hour, 3, 2, 0, 3, 0, 0},      // even 5分間隔 goes back to any
      {TimeOption::Hour, 0, 4, 1, 0, 4, 1},      // any hour keeps the interval
      {TimeOption::Interval, 3, 1, 1, 0, 1, 0},  // ０分間隔: any hour, minute 0 allowed
      {TimeOption::Interval, 3, 2, 1, 3, 2, 1},  // ５分間隔 keeps both
      {TimeOption::Interval, 5, 6, 1, 0, 6, 1},  // 30分間隔: any hour
      {TimeOption::Interval, 0, 0, 1, 0, 0, 0},  // 任意間隔: minute 0 allowed
      {TimeOption::Zero, 0, 0, 1, 0, 0, 0},     {TimeOption::Zero, 0, 3, 1, 0, 3, 1},
  };
  for (const Case& c : cases) {
    WorksheetOptions o;
    o.HourIndex = c.hour;
    o.MinuteIndex = c.minute;
    o.ZeroCheckIndex = c.zero;
    const WorksheetOptions after = FollowTimeRules(o, c.changed);
    EXPECT_EQ(after.HourIndex, c.wantHour) << c.hour << "/" << c.minute << "/" << c.zero;
    EXPECT_EQ(after.MinuteIndex, c.wantMinute) << c.hour << "/" << c.minute << "/" << c.zero;
    EXPECT_EQ(after.ZeroCheckIndex, c.wantZero) << c.hour << "/" << c.minute << "/" << c.zero;
  }
}

TEST(AutomaticQuestion, FollowsTheTypeThenTheHands) {
  SheetSpecification spec;
  // Index 2 shows the long hand only, so the question asks for the short one.
  spec.options.HandIndex = 2;
  EXPECT_EQ(AutomaticQuestion(spec), "短針を書きましょう。");
  spec.options.HandIndex = 4;
  EXPECT_EQ(AutomaticQuestion(spec), "");
  // HandIndex is still 4, which gave no question above; the elapsed time now decides the sentence,
  // and DrawingOptions turns the hands back to 0.
  spec.elapsed = 20;
  EXPECT_EQ(AutomaticQuestion(spec), "20分後の時こくを書きましょう。");
  EXPECT_EQ(DrawingOptions(spec).HandIndex, 0);
  spec.elapsed = 0;
  spec.duration = {5, 55};
  EXPECT_EQ(AutomaticQuestion(spec), "はじめの時こくから おわりの時こくまで 何分間ですか。");
}

// With the hiragana captions every automatic question is in hiragana; with
// kanji or none they are the same kanji questions.
TEST(AutomaticQuestion, InHiraganaWithTheHiraganaCaptions) {
  SheetSpecification spec;
  spec.options.CharacterIndex = 2;
  EXPECT_EQ(AutomaticQuestion(spec), "いま なんじ なんぷん ですか。");
  spec.options.HandIndex = 1;
  EXPECT_EQ(AutomaticQuestion(spec), "ながい はりと みじかい はりを かきましょう。");
  spec.options.CharacterIndex = 1;
  EXPECT_EQ(AutomaticQuestion(spec), "長針と短針を書きましょう。");
  spec.options.CharacterIndex = 2;
  // The sign picks the word: the question prints 34 without the minus and says まえ instead of あと.
  spec.elapsed = -34;
  EXPECT_EQ(AutomaticQuestion(spec), "34ぷん まえの じこくを かきましょう。");
  spec.elapsed = 0;
  // This range reaches past an hour, so the question asks for hours and minutes, where 5 to 55
  // above asked for minutes alone.
  spec.duration = {10, 90};
  EXPECT_EQ(AutomaticQuestion(spec),
            "はじめの じこくから おわりの じこくまで なんじかん なんぷん ですか。");
}

TEST(Kinds, HintsAndHandsOfTheirIndices) {
  EXPECT_TRUE(DrawsLines(HintsOf(1)) && !DrawsNumbers(HintsOf(1)));
  EXPECT_TRUE(DrawsLines(HintsOf(2)) && DrawsSomeNumbers(HintsOf(2)));
  EXPECT_TRUE(DrawsLines(HintsOf(3)) && DrawsAllNumbers(HintsOf(3)));
  EXPECT_TRUE(!DrawsLines(HintsOf(4)) && DrawsSomeNumbers(HintsOf(4)));
  EXPECT_TRUE(!DrawsLines(HintsOf(5)) && DrawsAllNumbers(HintsOf(5)));
  // One step below and one above the hint indices 0 to 5: an index outside the list draws no hints
  // and no hands.
  for (int outside : {-1, 6}) {
    EXPECT_EQ(HintsOf(outside), Hints::None);
    EXPECT_FALSE(ShowsLongHand(HandsOf(outside)) || ShowsShortHand(HandsOf(outside)));
  }
  EXPECT_TRUE(ShowsLongHand(HandsOf(2)) && !ShowsShortHand(HandsOf(2)));
  EXPECT_TRUE(!ShowsLongHand(HandsOf(3)) && ShowsShortHand(HandsOf(3)));
}

}  // namespace
}  // namespace pikoran
