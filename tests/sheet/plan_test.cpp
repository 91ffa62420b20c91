// SPDX-License-Identifier: MIT
#include "sheet/plan.h"

#include <gtest/gtest.h>

#include <string>

namespace pikoran {
namespace {

// Pins down which sheet plans are accepted and what is derived from an accepted one. Small
// builders fill a SheetPlan, tables pair each plan with the rule and exact wording its refusal
// must carry, and CheckSheet answers with an optional failure that is empty when the plan may be
// made. The later tests cover the window's own wording and its reactions to a changed control,
// then the question and the hands that follow from a plan's type. No sheet is drawn, and the tests
// share no state, so they can run in any order.
struct RuleCase {
  const char* name;
  SheetPlan plan;
  SheetRule rule;
  const char* message;
};

// The arguments are option indices, not minutes: hour 0 is any hour, and zero 1 leaves out minute
// 0. Interval 0 is any minute, 1 minute 0 only, and 2 to 6 are steps of 5, 10, 15, 20 and 30
// minutes. Plan(3, 3, 0) is therefore hour 3 in ten-minute steps.
SheetPlan Plan(int hour, int minute, int zero) {
  SheetPlan plan;
  plan.options.HourIndex = hour;
  plan.options.MinuteIndex = minute;
  plan.options.ZeroCheckIndex = zero;
  return plan;
}

// The interval stays at any minute and minute 0 stays allowed, so a refusal comes from the range,
// the day setting or what the caller adds, not from the time options.
SheetPlan Duration(DurationRange range, bool ampm = false, int hour = 0) {
  SheetPlan plan = Plan(hour, 0, 0);
  plan.duration = range;
  plan.ampm = ampm;
  return plan;
}

// Every thirty minutes, no two clocks are 5 to 20 minutes apart.
SheetPlan Duration5to20Every30() {
  SheetPlan plan = Duration({5, 20});
  // Index 6 allows minutes 0 and 30 only, so every span is a multiple of 30 and none falls from 5
  // to 20.
  plan.options.MinuteIndex = 6;
  return plan;
}

// Messages are compared whole, so a change to the wording of a refusal has to be made in this
// table too.
TEST(CheckSheet, EveryRuleWithItsMessage) {
  SheetPlan both = Duration({5, 55});
  both.elapsed = 10;
  SheetPlan ampmReading;
  ampmReading.ampm = true;
  SheetPlan farPair = Duration({5, 55});
  // The first pair is 40 minutes apart and within the range, so the check has to go on to the
  // second: 5:00 to 7:55 is 2 x 60 + 55 = 175 minutes.
  farPair.pairs = {{{9, 40}, {10, 20}}, {{5, 0}, {7, 55}}};
  SheetPlan onePair = Duration({1, 1});
  // From 12:59 to 1:00 is one minute across the top of the dial, so the first pair passes. The
  // second pair is two equal times, 0 minutes, and is the one the message must name.
  onePair.pairs = {{{12, 59}, {1, 0}}, {{1, 0}, {1, 0}}};
  // Eleven five-minute steps without 0 in one hour, for twelve clocks: no
  // grid of today's front ends has as many, but the rule holds for any.
  SheetPlan crowded = Plan(4, 2, 1);
  // The span makes this an elapsed-time sheet, which asks each time only once, so 11 times cannot
  // fill 4 x 3 = 12 clocks.
  crowded.elapsed = 5;
  crowded.layout = {4, 3};
  SheetPlan halfDuration = Duration({5, 55});
  halfDuration.forms.half = true;
  // 正午 needs both a span and 午前/午後. This plan has neither, the next has the span alone, and the
  // one on durations has 午前/午後 alone.
  SheetPlan noonReading;
  noonReading.forms.noon = true;
  SheetPlan noonWithoutDay;
  noonWithoutDay.elapsed = 30;
  noonWithoutDay.forms.noon = true;
  SheetPlan noonDuration = Duration({5, 55}, true);
  noonDuration.forms.noon = true;
  // The default grid has nine clocks. The copy below changes only the grid, which shows that six
  // clocks are refused as well and not just the default.
  SheetPlan bigNine;
  bigNine.bigFrames = true;
  SheetPlan bigSix = bigNine;
  bigSix.layout = {2, 3};
  SheetPlan calcElapsed;
  calcElapsed.calc.kinds = kAllCalcKinds;
  calcElapsed.elapsed = 5;
  // Without a span or a range this plan also fits the refusal of 午前/午後 on a reading sheet. The
  // expected answer is the one about time arithmetic, so that rule has to win.
  SheetPlan calcAmpm;
  calcAmpm.calc.kinds = KindBit(CalcKind::Add);
  calcAmpm.ampm = true;
  SheetPlan calcTimes;
  calcTimes.calc.kinds = KindBit(CalcKind::Add);
  calcTimes.times = {{1, 0}};
  SheetPlan calcHalf;
  calcHalf.calc.kinds = KindBit(CalcKind::Add);
  calcHalf.forms.half = true;
  SheetPlan calcFew;
  // 11 and 21 lie one step outside either end of the accepted 12 to 20, so a bound shifted by one
  // shows up here.
  calcFew.calc = {KindBit(CalcKind::DaysHours), 11, CalcCarry::Mixed};
  SheetPlan calcMany;
  calcMany.calc = {KindBit(CalcKind::DaysHours), 21, CalcCarry::Mixed};
  // The two rows for a left-out minute 0 use interval 0 (any minute) and 1 (minute 0 only), the
  // two intervals missing from the list in their message. The last two rows depend on how many
  // pairs or times the options leave, not on one setting clashing with another.
  const RuleCase cases[] = {
      {"big frames on nine clocks", bigNine, SheetRule::BigFramesLayout,
       "--big-frames: only with --layout 2x2, whose four clocks leave room for frames 15 mm high"},
      {"big frames on six clocks", bigSix, SheetRule::BigFramesLayout,
       "--big-frames: only with --layout 2x2, whose four clocks leave room for frames 15 mm high"},
      {"half on durations", halfDuration, SheetRule::HalfOnDuration,
       "--half: not with --duration or --digital; 半 is written only in the times under the clocks "
       "of reading and elapsed-time sheets"},
      {"noon on reading", noonReading, SheetRule::NoonOutsideDay,
       "--noon: only with --elapsed and --ampm; 正午 is a time of 午前 and 午後"},
      {"noon without ampm", noonWithoutDay, SheetRule::NoonOutsideDay,
       "--noon: only with --elapsed and --ampm; 正午 is a time of 午前 and 午後"},
      {"noon on durations", noonDuration, SheetRule::NoonOutsideDay,
       "--noon: only with --elapsed and --ampm; 正午 is a time of 午前 and 午後"},
      {"calc with a span", calcElapsed, SheetRule::CalcWithClocks,
       "--calc: cannot be combined with --elapsed; a sheet of time arithmetic has no clocks"},
      {"calc of the day", calcAmpm, SheetRule::CalcWithClocks,
       "--calc: cannot be combined with --ampm; a sheet of time arithmetic has no clocks"},
      {"calc of chosen times", calcTimes, SheetRule::CalcWithClocks,
       "--calc: cannot be combined with --times; a sheet of time arithmetic has no clocks"},
      {"calc of half past", calcHalf, SheetRule::CalcWithClocks,
       "--calc: cannot be combined with --half; a sheet of time arithmetic has no clocks"},
      {"calc too few", calcFew, SheetRule::CalcCount,
       "--count: '11' is not valid; it accepts a whole number from 12 to 20"},
      {"calc too many", calcMany, SheetRule::CalcCount,
       "--count: '21' is not valid; it accepts a whole number from 12 to 20"},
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
      {"hour with 10", Plan(3, 3, 0), SheetRule::HourInterval,
       "--hour: a fixed hour accepts only --interval any or 5"},
      {"hour with 0", Plan(12, 1, 0), SheetRule::HourInterval,
       "--hour: a fixed hour accepts only --interval any or 5"},
      {"zero with any", Plan(0, 0, 1), SheetRule::ZeroInterval,
       "--zero: 'no' accepts only --interval 5, 10, 15, 20 or 30"},
      {"zero with 0", Plan(0, 1, 1), SheetRule::ZeroInterval,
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
    const auto failure = CheckSheet(c.plan);
    // Ends the test before an empty optional is read below; the trace above names the row that was
    // wrongly accepted.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->rule, c.rule);
    EXPECT_EQ(failure->message, c.message);
  }
}

TEST(CheckSheet, AcceptsWhatTheRulesAllow) {
  SheetPlan elapsedDay;
  elapsedDay.elapsed = -90;
  elapsedDay.ampm = true;
  // With 午前 and 午後 a span of exactly 12 hours can be told apart. The pair runs past midnight:
  // 21:40 is minute 1300 and 9:40 is minute 580, and 580 - 1300 + 1440 = 720.
  SheetPlan chosen = Duration({720, 720}, true);
  chosen.pairs = {{{21, 40}, {9, 40}}};
  SheetPlan halfReading;
  halfReading.forms.half = true;
  // Starts from the elapsed plan of the day because 正午 needs its span and its 午前/午後; the 2x2 grid
  // is there for the big frames.
  SheetPlan noonAndHalf = elapsedDay;
  noonAndHalf.forms = {.half = true, .noon = true};
  noonAndHalf.layout = {2, 2};
  noonAndHalf.bigFrames = true;
  // A sheet of time arithmetic has no clocks: the time options do not apply.
  SheetPlan calc = Plan(3, 3, 1);
  // Hour 3 with ten-minute steps is refused on a sheet of clocks. 20 is the highest count
  // accepted.
  calc.calc = {kAllCalcKinds, 20, CalcCarry::Never};
  SheetPlan story = Plan(3, 2, 1);
  // A range whose two ends are equal is valid: every problem then has a span of 5 minutes.
  story.story = {{5, 5}, 4};
  for (const SheetPlan& plan :
       {story, SheetPlan{}, Plan(3, 0, 0), Plan(3, 2, 1), Plan(0, 6, 1), elapsedDay, Duration({5, 55}),
        Duration({720, 720}, true), chosen, halfReading, noonAndHalf, calc}) {
    const auto failure = CheckSheet(plan);
    // The message is read only when the expectation fails, which is when the optional holds a
    // failure.
    EXPECT_FALSE(failure.has_value()) << failure->message;
  }
}

// The grid is set together with the direction because a digital sheet on the default nine clocks
// is refused.
SheetPlan Digital(DigitalMode mode, bool hours24 = false) {
  SheetPlan plan;
  plan.digital = mode;
  plan.hours24 = hours24;
  plan.layout = kDigitalLayout;
  return plan;
}

// The digital-clock sheet's own rules, and its plans the check accepts.
TEST(CheckSheet, DigitalSheetsAloneOnTheirGrid) {
  SheetPlan withSpan = Digital(DigitalMode::Read);
  withSpan.elapsed = 20;
  SheetPlan withRange = Digital(DigitalMode::Draw);
  withRange.duration = {5, 55};
  SheetPlan hoursAlone;
  hoursAlone.hours24 = true;
  // This plan has no span or range either, yet the refusal must be the digital one, which points
  // to --24h, and not the one for reading sheets.
  SheetPlan withAmpm = Digital(DigitalMode::Read);
  withAmpm.ampm = true;
  SheetPlan nine = Digital(DigitalMode::Read);
  nine.layout = {3, 3};
  const RuleCase cases[] = {
      {"with a span", withSpan, SheetRule::DigitalWithOther,
       "--digital: cannot be combined with --elapsed, --duration or --calc; a sheet asks for one of "
       "them"},
      {"with a range", withRange, SheetRule::DigitalWithOther,
       "--digital: cannot be combined with --elapsed, --duration or --calc; a sheet asks for one of "
       "them"},
      {"24h alone", hoursAlone, SheetRule::Hours24OffDigital,
       "--24h: only with --digital; the other sheets write 午前 and 午後 (--ampm)"},
      {"ampm", withAmpm, SheetRule::AmpmOnDigital,
       "--ampm: not with --digital; digital clocks of the whole day take --24h"},
      {"nine clocks", nine, SheetRule::DigitalLayout,
       "--layout: --digital sheets have six clocks; it accepts only 2x3"},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto failure = CheckSheet(c.plan);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->rule, c.rule);
    EXPECT_EQ(failure->message, c.message);
  }
  // Five-minute steps without 0 leave 11 minutes in the hour, enough for six clocks with no time
  // repeated.
  SheetPlan fixedHour = Digital(DigitalMode::Draw, true);
  fixedHour.options.HourIndex = 4;
  fixedHour.options.MinuteIndex = 2;
  fixedHour.options.ZeroCheckIndex = 1;
  for (const SheetPlan& plan : {Digital(DigitalMode::Read), Digital(DigitalMode::Draw),
                                Digital(DigitalMode::Read, true), fixedHour}) {
    const auto failure = CheckSheet(plan);
    EXPECT_FALSE(failure.has_value()) << failure->message;
    EXPECT_EQ(plan.Type(), SheetType::Digital);
  }
  // The time rules still apply.
  SheetPlan badHour = Digital(DigitalMode::Read);
  // Ten-minute steps with a fixed hour: the direction and the grid are right, so only the time
  // rule is left to refuse the plan.
  badHour.options.HourIndex = 3;
  badHour.options.MinuteIndex = 3;
  EXPECT_EQ(CheckSheet(badHour)->rule, SheetRule::HourInterval);
}

// The question follows the direction and 24時間制, in hiragana with the
// hiragana captions; the hands follow the direction whatever --hands says.
TEST(AutomaticQuestion, DigitalSheetsAskByTheirDirection) {
  // Each direction appears with and without 24時間制, once in kanji (characters 0 or 1) and once in
  // hiragana (2).
  const struct {
    DigitalMode mode;
    bool hours24;
    int characters;
    const char* question;
    int hands;
  } cases[] = {
      {DigitalMode::Read, false, 1, "時計を読んで、デジタル時計に書きましょう。", 0},
      {DigitalMode::Read, false, 2, "とけいを よんで、デジタルどけいに かきましょう。", 0},
      {DigitalMode::Read, true, 0, "24時間制で 何時何分ですか。デジタル時計に書きましょう。", 0},
      {DigitalMode::Read, true, 2, "24じかんせいで なんじ なんぷん ですか。", 0},
      {DigitalMode::Draw, false, 0, "デジタル時計の時こくに 長針と短針を書きましょう。", 1},
      {DigitalMode::Draw, false, 2, "デジタルどけいの じこくに はりを かきましょう。", 1},
      {DigitalMode::Draw, true, 1, "24時間制の時こくです。長針と短針を書きましょう。", 1},
      {DigitalMode::Draw, true, 2, "24じかんせいの じこくに はりを かきましょう。", 1},
  };
  for (const auto& c : cases) {
    SheetPlan plan = Digital(c.mode, c.hours24);
    plan.options.CharacterIndex = c.characters;
    // Index 3 is neither of the expected values 0 and 1, so a plan's own hand setting passed
    // through unchanged would fail below.
    plan.options.HandIndex = 3;
    EXPECT_EQ(AutomaticQuestion(plan), c.question);
    EXPECT_EQ(DrawingOptions(plan).HandIndex, c.hands) << c.question;
  }
}

TEST(CheckSheet, TheWindowsRefusalsOfARange) {
  const WorksheetOptions any;
  EXPECT_EQ(CheckDurationRange(any, {50, 5}, false)->windowMessage,
            "最短の長さを 最長の長さより長くすることはできません");
  // The same range is accepted at the end of this test once 午前 and 午後 are on.
  EXPECT_EQ(CheckDurationRange(any, {720, 720}, false)->windowMessage,
            "12時間はなれた時こくは 時計では同じに見えます。午前・午後をつけるか、719分までにしてく"
            "ださい");
  WorksheetOptions onTheHour;
  // With minute 0 only, two clocks are whole hours apart, so no span falls from 5 to 55 minutes.
  onTheHour.MinuteIndex = 1;
  EXPECT_EQ(CheckDurationRange(onTheHour, {5, 55}, false)->windowMessage,
            "時刻の範囲の設定では、この長さになる時計の組が6組作れません");
  EXPECT_FALSE(CheckDurationRange(any, {720, 720}, true).has_value());
}

// The window's reactions leave options the check accepts, except that a
// fixed hour resets the interval without looking at 0分 (as it always did).
TEST(FollowTimeRules, ReactionsToEachControl) {
  // The first three numbers are the options just after the user's change, the last three what the
  // reaction must leave.
  struct Case {
    TimeOption changed;
    int hour, minute, zero;
    int wantHour, wantMinute, wantZero;
  };
  // The result depends on which control moved: hour 3 with five-minute steps loses the interval
  // when the hour was changed, but keeps both when the interval was. A changed hour or interval
  // keeps its new value; leaving out minute 0 is undone when the interval is any minute.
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
    // The rows have no names, so a failure prints the three starting indices instead.
    EXPECT_EQ(after.HourIndex, c.wantHour) << c.hour << "/" << c.minute << "/" << c.zero;
    EXPECT_EQ(after.MinuteIndex, c.wantMinute) << c.hour << "/" << c.minute << "/" << c.zero;
    EXPECT_EQ(after.ZeroCheckIndex, c.wantZero) << c.hour << "/" << c.minute << "/" << c.zero;
  }
}

TEST(AutomaticQuestion, FollowsTheTypeThenTheHands) {
  SheetPlan plan;
  // The question asks for the hand that is missing: index 2 shows the long hand, so the short one
  // is to be drawn.
  plan.options.HandIndex = 2;
  EXPECT_EQ(AutomaticQuestion(plan), "短針を書きましょう。");
  plan.options.HandIndex = 4;
  EXPECT_EQ(AutomaticQuestion(plan), "");
  // Once there is a span the hand setting no longer counts: the question is about the span, and
  // the drawing options go back to hand index 0 although the plan still holds 4.
  plan.elapsed = 20;
  EXPECT_EQ(AutomaticQuestion(plan), "20分後の時こくを書きましょう。");
  EXPECT_EQ(DrawingOptions(plan).HandIndex, 0);
  // The plan is reused, so the span is cleared first; a span and a range together are not a valid
  // sheet.
  plan.elapsed = 0;
  plan.duration = {5, 55};
  EXPECT_EQ(AutomaticQuestion(plan), "はじめの時こくから おわりの時こくまで 何分間ですか。");
}

// With the hiragana captions every automatic question is in hiragana; with
// kanji or none they are the same kanji questions.
TEST(AutomaticQuestion, InHiraganaWithTheHiraganaCaptions) {
  SheetPlan plan;
  plan.options.CharacterIndex = 2;
  EXPECT_EQ(AutomaticQuestion(plan), "いま なんじ なんぷん ですか。");
  plan.options.HandIndex = 1;
  EXPECT_EQ(AutomaticQuestion(plan), "ながい はりと みじかい はりを かきましょう。");
  plan.options.CharacterIndex = 1;
  EXPECT_EQ(AutomaticQuestion(plan), "長針と短針を書きましょう。");
  plan.options.CharacterIndex = 2;
  // A negative span turns into まえ with the number written without its sign, and the counter after
  // a final 4 is ぷん.
  plan.elapsed = -34;
  EXPECT_EQ(AutomaticQuestion(plan), "34ぷん まえの じこくを かきましょう。");
  plan.elapsed = 0;
  // This range goes past an hour, so the question asks for hours and minutes, where 5 to 55 above
  // asks for minutes alone.
  plan.duration = {10, 90};
  EXPECT_EQ(AutomaticQuestion(plan),
            "はじめの じこくから おわりの じこくまで なんじかん なんぷん ですか。");
  // The type follows from which parts of the plan are filled in, so each is emptied before the
  // next is set, here and before the story range.
  plan.duration = {};
  plan.calc.kinds = KindBit(CalcKind::Add);
  EXPECT_EQ(AutomaticQuestion(plan), "□に あてはまる かずを かきましょう。");
  EXPECT_EQ(plan.Type(), SheetType::Calc);
  plan.options.CharacterIndex = 0;
  EXPECT_EQ(AutomaticQuestion(plan), "□に あてはまる数を 書きましょう。");
  plan.calc = {};
  plan.story.range = {5, 90};
  EXPECT_EQ(plan.Type(), SheetType::Story);
  EXPECT_EQ(AutomaticQuestion(plan), "もんだいを 読んで、こたえを 書きましょう。");
  plan.options.CharacterIndex = 2;
  EXPECT_EQ(AutomaticQuestion(plan), "もんだいを よんで、こたえを かきましょう。");
}

// Hints 1 to 3 draw lines with no, some or all numbers; 4 and 5 draw some or all numbers without
// lines.
TEST(Kinds, HintsAndHandsOfTheirIndices) {
  EXPECT_TRUE(DrawsLines(HintsOf(1)) && !DrawsNumbers(HintsOf(1)));
  EXPECT_TRUE(DrawsLines(HintsOf(2)) && DrawsSomeNumbers(HintsOf(2)));
  EXPECT_TRUE(DrawsLines(HintsOf(3)) && DrawsAllNumbers(HintsOf(3)));
  EXPECT_TRUE(!DrawsLines(HintsOf(4)) && DrawsSomeNumbers(HintsOf(4)));
  EXPECT_TRUE(!DrawsLines(HintsOf(5)) && DrawsAllNumbers(HintsOf(5)));
  // An index outside the list gives no hints and no hands instead of falling back to a
  // neighbouring choice.
  for (int outside : {-1, 6}) {
    EXPECT_EQ(HintsOf(outside), Hints::None);
    EXPECT_FALSE(ShowsLongHand(HandsOf(outside)) || ShowsShortHand(HandsOf(outside)));
  }
  EXPECT_TRUE(ShowsLongHand(HandsOf(2)) && !ShowsShortHand(HandsOf(2)));
  EXPECT_TRUE(!ShowsLongHand(HandsOf(3)) && ShowsShortHand(HandsOf(3)));
}

}  // namespace
}  // namespace pikoran
