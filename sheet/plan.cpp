// SPDX-License-Identifier: MIT
#include "sheet/plan.h"

#include <algorithm>
#include <string>

#include "problem/elapsed.h"

namespace pikoran {

namespace {

// Decides whether a plan describes a sheet that can be made, and derives from an accepted plan its
// question and drawing options. CheckSheet runs the rules in a fixed order and returns the first
// failure; later rules lean on what earlier ones have already excluded. CheckStory, CheckPairs and
// CheckDurationRange hold the rules of single sheet types, and the last also works alone on a
// range still being chosen. FixedHourAllows and ZeroMayBeLeftOut serve both CheckSheet and
// FollowTimeRules, so a change to either alters what is refused and what is adjusted.
SheetFailure Failure(SheetRule rule, std::string message, std::string windowMessage = {}) {
  return {rule, std::move(message), std::move(windowMessage)};
}

// A chosen time in minutes of the day (ampm) or of the dial.
int MinutesOf(ChosenTime t, bool ampm) { return (ampm ? t.hour : t.hour % 12) * 60 + t.minute; }

// Pads the minute to two digits but not the hour, so 9 and 5 give 9:05.
std::string TimeText(ChosenTime t) {
  return std::to_string(t.hour) + ":" + (t.minute < 10 ? "0" : "") + std::to_string(t.minute);
}

// Stops at the first chosen pair whose span is out of range, and passes when there are no pairs.
// Start and end are both converted with the plan's ampm, the same flag SpanBetween gets, so the
// minutes and the span are counted on the same clock.
std::optional<SheetFailure> CheckPairs(const SheetPlan& plan) {
  const DurationRange range = plan.duration;
  // The upper end of the range may exceed what the clocks can show, so the smaller limit counts.
  // The message gives this limit as the accepted one and still quotes the range as it was asked
  // for.
  const int longest = std::min(range.max, LongestSpan(plan.ampm));
  for (const ChosenPair& pair : plan.pairs) {
    const int span =
        SpanBetween(MinutesOf(pair.start, plan.ampm), MinutesOf(pair.end, plan.ampm), plan.ampm);
    if (span < range.min || span > longest) {
      return Failure(SheetRule::PairSpan,
                     "--times: the pair " + TimeText(pair.start) + "-" + TimeText(pair.end) +
                         " is " + std::to_string(span) + (span == 1 ? " minute" : " minutes") +
                         " apart; it accepts pairs " + std::to_string(range.min) + " to " +
                         std::to_string(longest) + " minutes apart for --duration " +
                         std::to_string(range.min) + "-" + std::to_string(range.max));
    }
  }
  return std::nullopt;
}

// A sheet of word problems: the stories tell their times in words, so
// nothing of the clocks' sheets goes with it; the time options still give
// the times.
std::optional<SheetFailure> CheckStory(const SheetPlan& plan) {
  // Names only the first conflicting option, in the order listed. A layout counts as a conflict
  // only when it differs from the default 3 by 3, so asking for 3x3 outright passes like asking
  // for none.
  const char* other = plan.elapsed != 0                            ? "--elapsed"
                      : plan.duration.On()                         ? "--duration"
                      : plan.calc.On()                             ? "--calc"
                      : plan.digital != DigitalMode::Off           ? "--digital"
                      : plan.hours24                               ? "--24h"
                      : plan.ampm                                  ? "--ampm"
                      : !plan.times.empty() || !plan.pairs.empty() ? "--times"
                      : plan.layout != Layout{}                    ? "--layout"
                      : plan.forms.half                            ? "--half"
                      : plan.forms.noon                            ? "--noon"
                      : plan.bigFrames                             ? "--big-frames"
                                                                   : nullptr;
  if (other != nullptr) {
    return Failure(SheetRule::StoryWithOthers,
                   std::string("--story: cannot be combined with ") + other +
                       "; a sheet of word problems tells its times in words");
  }
  const StoryRange range = plan.story.range;
  // The bounds are tested first, so StorySpans is called only with an ordered range between 1 and
  // kStoryLongest. Its result matters for narrow ranges: 6-9 is within the bounds but holds no
  // multiple of 5.
  if (range.min < 1 || range.min > range.max || range.max > kStoryLongest ||
      StorySpans(range).empty()) {
    return Failure(SheetRule::StorySpans,
                   "--story: '" + std::to_string(range.min) + "-" + std::to_string(range.max) +
                       "' is not valid; it accepts MIN-MAX in minutes, 1 <= MIN <= MAX <= " +
                       std::to_string(kStoryLongest) + ", with a multiple of 5 between (e.g. 5-90)",
                   "文章題の 時間は 5分から " + std::to_string(kStoryLongest) +
                       "分までの あいだで、5分きざみの 長さが 入るように してください");
  }
  if (plan.story.count < kFewestStories || plan.story.count > kMostStories) {
    return Failure(SheetRule::StoryCount,
                   "--count: '" + std::to_string(plan.story.count) +
                       "' is not valid with --story; it accepts a whole number from " +
                       std::to_string(kFewestStories) + " to " + std::to_string(kMostStories),
                   "文章題の 数は " + std::to_string(kFewestStories) + "〜" +
                       std::to_string(kMostStories) + " にしてください");
  }
  return std::nullopt;
}

}  // namespace

// The three flags index the table directly, so its nesting must keep the order draw, hours24,
// kana. Drawing on the 12-hour clock in hiragana reads entry [1][0][1]. The returned view refers
// to static text and stays valid after the call.
std::string_view DigitalQuestion(bool draw, bool hours24, bool kana) {
  // [draw][hours24][kana]
  static constexpr std::string_view kQuestions[2][2][2] = {
      {{"時計を読んで、デジタル時計に書きましょう。",
        "とけいを よんで、デジタルどけいに かきましょう。"},
       {"24時間制で 何時何分ですか。デジタル時計に書きましょう。",
        "24じかんせいで なんじ なんぷん ですか。"}},
      {{"デジタル時計の時こくに 長針と短針を書きましょう。",
        "デジタルどけいの じこくに はりを かきましょう。"},
       {"24時間制の時こくです。長針と短針を書きましょう。",
        "24じかんせいの じこくに はりを かきましょう。"}}};
  return kQuestions[draw][hours24][kana];
}

bool FixedHourAllows(int minuteIndex) { return minuteIndex == 0 || minuteIndex == 2; }

bool ZeroMayBeLeftOut(int minuteIndex) { return minuteIndex != 0 && minuteIndex != 1; }

// The reversed range is refused first, so the later tests work with min no greater than max. The
// pairs are counted last, since that result depends on the time options as well as on the range.
std::optional<SheetFailure> CheckDurationRange(const WorksheetOptions& options, DurationRange range,
                                               bool ampm) {
  const std::string text = std::to_string(range.min) + "-" + std::to_string(range.max);
  if (range.min > range.max) {
    return Failure(SheetRule::RangeReversed,
                   "--duration: '" + text +
                       "' is not valid; it accepts MIN-MAX in minutes, 1 <= MIN <= MAX <= 720 "
                       "(e.g. 5-55)",
                   "最短の長さを 最長の長さより長くすることはできません");
  }
  // Only the shortest length is held against the limit; a range whose upper end alone goes beyond
  // it continues to the pair count.
  if (range.min > LongestSpan(ampm)) {
    return Failure(SheetRule::RangeBeyondDial,
                   "--duration: '" + text +
                       "' is not valid without --ampm: two clocks 12 hours apart look the same; "
                       "it accepts spans up to 719 minutes",
                   "12時間はなれた時こくは 時計では同じに見えます。午前・午後をつけるか、719分まで"
                   "にしてください");
  }
  if (DurationPool(options, range, ampm).Pairs() < kPairsPerSheet) {
    return Failure(SheetRule::TooFewPairs,
                   "--duration: '" + text +
                       "' is not valid with these --hour, --interval and --zero: fewer than " +
                       std::to_string(kPairsPerSheet) +
                       " different pairs of clocks are that far apart",
                   "時刻の範囲の設定では、この長さになる時計の組が" +
                       std::to_string(kPairsPerSheet) + "組作れません");
  }
  return std::nullopt;
}

std::optional<SheetFailure> CheckSheet(const SheetPlan& plan) {
  const WorksheetOptions& o = plan.options;
  if (plan.story.On()) {
    // A story plan that passes goes on through the rules below. CheckStory has excluded every
    // other sheet type and clock option, so only the fixed-hour and zero rules can still refuse
    // it.
    if (auto failure = CheckStory(plan)) return failure;
  }
  if (plan.digital != DigitalMode::Off &&
      (plan.elapsed != 0 || plan.duration.On() || plan.calc.On())) {
    return Failure(SheetRule::DigitalWithOther,
                   "--digital: cannot be combined with --elapsed, --duration or --calc; a sheet "
                   "asks for one of them");
  }
  // Together with the next rule this keeps hours24 and ampm from both being on: one needs a
  // digital sheet, the other refuses it.
  if (plan.hours24 && plan.digital == DigitalMode::Off) {
    return Failure(SheetRule::Hours24OffDigital,
                   "--24h: only with --digital; the other sheets write 午前 and 午後 (--ampm)");
  }
  if (plan.ampm && plan.digital != DigitalMode::Off) {
    return Failure(SheetRule::AmpmOnDigital,
                   "--ampm: not with --digital; digital clocks of the whole day take --24h");
  }
  if (plan.digital != DigitalMode::Off && plan.layout != kDigitalLayout) {
    return Failure(SheetRule::DigitalLayout,
                   "--layout: --digital sheets have six clocks; it accepts only 2x3");
  }
  if (plan.duration.On() && plan.elapsed != 0) {
    return Failure(
        SheetRule::DurationWithElapsed,
        "--duration: cannot be combined with --elapsed; a sheet asks for one or the other");
  }
  // The digital and 24-hour options are absent from this list because the rules above have already
  // refused them with arithmetic.
  if (plan.calc.On()) {
    const char* other = plan.elapsed != 0                            ? "--elapsed"
                        : plan.duration.On()                         ? "--duration"
                        : plan.ampm                                  ? "--ampm"
                        : !plan.times.empty() || !plan.pairs.empty() ? "--times"
                        : plan.forms.half                            ? "--half"
                        : plan.forms.noon                            ? "--noon"
                        : plan.bigFrames                             ? "--big-frames"
                                                                     : nullptr;
    if (other != nullptr) {
      return Failure(SheetRule::CalcWithClocks, std::string("--calc: cannot be combined with ") +
                                                    other +
                                                    "; a sheet of time arithmetic has no clocks");
    }
    if (plan.calc.count < kFewestCalc || plan.calc.count > kMostCalc) {
      return Failure(SheetRule::CalcCount,
                     "--count: '" + std::to_string(plan.calc.count) +
                         "' is not valid; it accepts a whole number from " +
                         std::to_string(kFewestCalc) + " to " + std::to_string(kMostCalc),
                     "問題の数は " + std::to_string(kFewestCalc) + "〜" +
                         std::to_string(kMostCalc) + " にしてください");
    }
    // Arithmetic sheets are done here, so the hour, interval and zero rules below do not apply to
    // them.
    return std::nullopt;
  }
  if (plan.ampm && plan.Type() == SheetType::Reading) {
    return Failure(
        SheetRule::AmpmOnReading,
        "--ampm: only with --elapsed or --duration; the reading sheet has no 午前 and 午後");
  }
  // Arithmetic sheets have returned and story sheets with this form were refused in CheckStory, so
  // only duration and digital sheets can fail here, as the message says.
  if (plan.forms.half && plan.Type() != SheetType::Reading && plan.Type() != SheetType::Elapsed) {
    return Failure(SheetRule::HalfOnDuration,
                   "--half: not with --duration or --digital; 半 is written only in the times "
                   "under the clocks of reading and elapsed-time sheets");
  }
  if (plan.forms.noon && (plan.Type() != SheetType::Elapsed || !plan.ampm)) {
    return Failure(SheetRule::NoonOutsideDay,
                   "--noon: only with --elapsed and --ampm; 正午 is a time of 午前 and 午後");
  }
  // This also refuses digital sheets, whose layout was fixed at 2x3 above.
  if (plan.bigFrames && (plan.duration.On() || plan.layout != Layout{2, 2})) {
    return Failure(SheetRule::BigFramesLayout,
                   "--big-frames: only with --layout 2x2, whose four clocks leave room for "
                   "frames 15 mm high");
  }
  if (plan.duration.On()) {
    if (auto failure = CheckPairs(plan)) return failure;
  }
  // Hour index 0 means any hour. With a fixed hour, interval index 2 passes and 3 is refused.
  if (o.HourIndex != 0 && !FixedHourAllows(o.MinuteIndex)) {
    return Failure(SheetRule::HourInterval,
                   "--hour: a fixed hour accepts only --interval any or 5");
  }
  if (o.ZeroCheckIndex == 1 && !ZeroMayBeLeftOut(o.MinuteIndex)) {
    return Failure(SheetRule::ZeroInterval,
                   "--zero: 'no' accepts only --interval 5, 10, 15, 20 or 30");
  }
  // Chosen times skip this rule because nothing is drawn at random. On the default nine-clock
  // sheet, 8 allowed times fail and 9 pass.
  if (plan.Type() == SheetType::Elapsed && plan.times.empty() &&
      TimesAllowed(o) < plan.layout.Cells()) {
    const std::string clocks = std::to_string(plan.layout.Cells());
    return Failure(SheetRule::TooFewTimes,
                   "--elapsed: these --hour, --interval and --zero allow " +
                       std::to_string(TimesAllowed(o)) + " different times, fewer than the " +
                       clocks + " clocks of a sheet",
                   "時刻の範囲の設定では、ちがう時こくが" + clocks + "こ作れません");
  }
  // Chosen pairs were already held against the range by CheckPairs, so the pool of possible pairs
  // matters only when pairs are drawn.
  if (plan.duration.On() && plan.pairs.empty()) {
    return CheckDurationRange(o, plan.duration, plan.ampm);
  }
  return std::nullopt;
}

// Works on its own copy and returns it, so the caller must take the result for an adjustment to
// have effect.
WorksheetOptions FollowTimeRules(WorksheetOptions o, TimeOption changed) {
  switch (changed) {
    case TimeOption::Hour:
      // A fixed hour takes the interval any, which every hour allows.
      if (o.HourIndex != 0) o.MinuteIndex = 0;
      break;
    // The new interval stays and the other two options give way. Index 3 resets only the hour,
    // index 0 only the zero option, and index 1 both.
    case TimeOption::Interval:
      if (!ZeroMayBeLeftOut(o.MinuteIndex)) o.ZeroCheckIndex = 0;
      if (!FixedHourAllows(o.MinuteIndex)) o.HourIndex = 0;
      break;
    // Here the option just changed is the one that gives way; the interval stays as it was.
    case TimeOption::Zero:
      if (!ZeroMayBeLeftOut(o.MinuteIndex)) o.ZeroCheckIndex = 0;
      break;
  }
  return o;
}

// The tests follow the same precedence as SheetPlan::Type, and the two must stay in step so that
// the question fits the sheet. The hand display decides the question only when no other type
// applies.
std::string AutomaticQuestion(const SheetPlan& plan) {
  const int characters = plan.options.CharacterIndex;
  if (plan.calc.On()) return CalcQuestion(characters);
  if (plan.digital != DigitalMode::Off) {
    // Character index 2 selects the hiragana wording.
    return std::string(
        DigitalQuestion(plan.digital == DigitalMode::Draw, plan.hours24, characters == 2));
  }
  if (plan.story.On()) return StoryQuestion(characters);
  if (plan.duration.On()) return DurationQuestion(plan.duration, characters);
  if (plan.elapsed != 0) return ElapsedQuestion(plan.elapsed, characters);
  return std::string(QuestionSentence(plan.options.HandIndex, characters));
}

WorksheetOptions DrawingOptions(const SheetPlan& plan) {
  WorksheetOptions options = plan.options;
  // This must come before the drawing case below, which overrides it. With hand index 2, a
  // duration sheet gets 0 (both hands), a digital sheet to draw on gets 0 and then 1 (none), and a
  // reading sheet keeps 2. The plan itself is unchanged.
  if (plan.Type() != SheetType::Reading) options.HandIndex = 0;
  // A clock whose hands the child draws has none.
  if (plan.digital == DigitalMode::Draw) options.HandIndex = 1;
  return options;
}

}  // namespace pikoran
