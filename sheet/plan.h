// SPDX-License-Identifier: MIT
// A sheet's plan: everything that decides which sheet is made,
// whoever asks for it (the window from its controls and menus, the
// exporter from its arguments), and the one check of its option rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "problem/duration.h"
#include "problem/story.h"
#include "problem/time_calc.h"
#include "problem/worksheet_options.h"
#include "sheet/kinds.h"
#include "sheet/layout.h"

namespace pikoran {

struct ChosenTime {
  int hour;    // 1..12; 0..23 on sheets of the whole day (ampm)
  int minute;  // 0..59
  friend constexpr bool operator==(ChosenTime, ChosenTime) = default;
};

// The two clocks of one chosen duration problem.
struct ChosenPair {
  ChosenTime start;
  ChosenTime end;
  friend constexpr bool operator==(ChosenPair, ChosenPair) = default;
};

struct SheetPlan {
  WorksheetOptions options;       // what the sheets show and which times may occur
  Layout layout;                  // the grid of clocks
  int elapsed = 0;                // elapsed-time span in minutes, negative before; 0: none
  DurationRange duration;         // duration sheets' spans; none: other sheets
  bool ampm = false;              // elapsed or duration sheets of the whole day (午前・午後)
  AnswerForms forms;              // 3時半 and 正午 in the written times
  bool bigFrames = false;         // 大きな字: 15 mm frames on the four-clock sheet
  std::vector<ChosenTime> times;  // one time a clock on every sheet; empty: random times
  std::vector<ChosenPair> pairs;  // of duration sheets, one pair a problem; empty: random
  CalcPlan calc;                  // sheets of time arithmetic without clocks; none: other sheets
  DigitalMode digital = DigitalMode::Off;  // digital-clock sheets and their direction
  bool hours24 = false;  // digital clocks of the whole day on the 24-hour clock (24時間制)
  StoryPlan story;       // sheets of word problems; none: other sheets

  SheetType Type() const {
    if (calc.On()) return SheetType::Calc;
    if (digital != DigitalMode::Off) return SheetType::Digital;
    if (story.On()) return SheetType::Story;
    return duration.On() ? SheetType::Duration
                         : (elapsed != 0 ? SheetType::Elapsed : SheetType::Reading);
  }

  friend bool operator==(const SheetPlan&, const SheetPlan&) = default;
};

// Every rule a plan must meet, in the order they are checked.
enum class SheetRule {
  DigitalWithOther,     // a digital-clock sheet asks for no span and no duration
  Hours24OffDigital,    // 24時間制 only on digital-clock sheets
  AmpmOnDigital,        // digital clocks of the whole day are 24時間制, not 午前・午後
  DigitalLayout,        // a digital-clock sheet has six clocks, 2 across and 3 down
  DurationWithElapsed,  // a sheet asks for a span or a duration, not both
  CalcWithClocks,       // time arithmetic: no span, duration, 午前・午後 or chosen times
  CalcCount,            // time arithmetic: 12 to 20 exercises a sheet
  StoryWithOthers,      // word problems: no clocks, spans, arithmetic or chosen times
  StorySpans,           // word problems: spans of whole five minutes up to three hours
  StoryCount,           // word problems: 4 to 6 a sheet
  AmpmOnReading,        // 午前・午後 only on elapsed-time and duration sheets
  PairSpan,             // each chosen pair's span lies in the range
  HourInterval,         // a fixed hour goes only with the interval any or 5
  ZeroInterval,         // minute 0 left out only with an interval of 5 to 30
  RangeReversed,        // the shortest span is not longer than the longest
  RangeBeyondDial,      // without 午前・午後 no span reaches twelve hours
  TooFewPairs,          // the time options leave a whole sheet of different pairs
  TooFewTimes,          // an elapsed-time sheet of drawn times has a different time a clock
  HalfOnDuration,       // 何時半 is a form of written times, which duration sheets have none of
  NoonOutsideDay,       // 正午 only on elapsed-time sheets of 午前・午後
  BigFramesLayout,      // 大きな字 only on the four-clock sheet
};

// A rule not met: in the exporter's words (its usage error) and, where the
// window refuses with a message of its own, in the window's.
struct SheetFailure {
  SheetRule rule;
  std::string message;
  std::string windowMessage;
};

// The first rule `plan` does not meet, or none. The range rules apply to
// duration sheets of drawn pairs (chosen pairs answer to PairSpan).
std::optional<SheetFailure> CheckSheet(const SheetPlan& plan);

// The range rules alone, as the window's duration dialog applies them to
// the range being chosen with the time options of the moment.
std::optional<SheetFailure> CheckDurationRange(const WorksheetOptions& options, DurationRange range,
                                               bool ampm);

// Whether a fixed hour goes with the interval `minuteIndex` (any or 5).
bool FixedHourAllows(int minuteIndex);
// Whether minute 0 may be left out with the interval `minuteIndex`.
bool ZeroMayBeLeftOut(int minuteIndex);

// The time option the user just changed in the window.
enum class TimeOption { Hour, Interval, Zero };

// The options after the window's reaction to a change of `changed`: a
// fixed hour sets the interval to any; an interval that does not allow
// leaving out minute 0 sets 0分 back to あり, and one that does not go with
// a fixed hour sets the hour to any; 0分 なし with such an interval goes
// back to あり.
WorksheetOptions FollowTimeRules(WorksheetOptions options, TimeOption changed);

// The grid of a digital-clock sheet: six clocks, two across, three down.
inline constexpr Layout kDigitalLayout{2, 3};

// The question a sheet asks when nobody has written another: the one of
// the hand display, of the span on an elapsed-time sheet, of the range
// on a duration sheet, or of the direction (and 24時間制) of a
// digital-clock sheet, in hiragana with the hiragana captions; empty for a
// hand display outside the list.
std::string AutomaticQuestion(const SheetPlan& plan);

// The question of a digital-clock sheet: to read the dials (or, with
// `draw`, to draw the hands), on the 24-hour clock with `hours24`, in
// hiragana with `kana`.
std::string_view DigitalQuestion(bool draw, bool hours24, bool kana);

// The options a sheet is drawn with: both hands on the clocks of an
// elapsed-time or duration sheet, where the child reads the given times,
// and of a digital-clock sheet that asks to read them; no hands on one
// that asks to draw them.
WorksheetOptions DrawingOptions(const SheetPlan& plan);

}  // namespace pikoran
