// SPDX-License-Identifier: MIT
// The one generator of sheets: a numbered sheet from a plan, a
// number and a random source, and a series of them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "problem/digital_time.h"
#include "problem/duration.h"
#include "problem/problem_set.h"
#include "problem/random_source.h"
#include "problem/story.h"
#include "problem/time_calc.h"
#include "sheet/kinds.h"
#include "sheet/layout.h"
#include "sheet/plan.h"

namespace pikoran {

struct NumberedSheet {
  std::int32_t number = 0;
  ProblemSet set;          // the clocks of the problem sheet
  int elapsed = 0;         // the elapsed-time span in minutes; 0 for a sheet of times to read
  ProblemSet results;      // of an elapsed-time sheet: the resulting times, for the answer sheet
  DurationRange duration;  // of a duration sheet: the range of its spans; none on others
  DurationSet pairs;       // of a duration sheet: its pairs of clocks, on both of its sheets
  CalcSet calc;            // of a sheet of time arithmetic: its exercises; none on others
  DigitalMode digital = DigitalMode::Off;  // of a digital-clock sheet: its direction
  DigitalSet digits;  // of a digital-clock sheet: the digital time of each clock
  StorySet story;          // of a sheet of word problems: its problems; none on others
  // What the sheet was made as: the times as drawn or chosen (before a
  // span made problems of them; none on a duration sheet), the grid, the
  // caption characters, and whether the times are of the whole day.
  ProblemSet given;
  Layout layout;
  int characterIndex = 0;
  bool ampm = false;
  AnswerForms forms;  // how its written times read: 3時半, 正午
  bool bigFrames = false;  // 大きな字 (four clocks)

  SheetType Type() const {
    if (calc.On()) return SheetType::Calc;
    if (digital != DigitalMode::Off) return SheetType::Digital;
    if (story.On()) return SheetType::Story;
    return duration.On() ? SheetType::Duration
                         : (elapsed != 0 ? SheetType::Elapsed : SheetType::Reading);
  }
  // The clocks of the problem sheet (kind 0) or of its answer sheet (1).
  const ProblemSet& SetFor(int kind) const {
    return IsAnswerPage(kind) && elapsed != 0 ? results : set;
  }
  // What MakePrint draws instead of a grid of clocks (SheetInputs::pairs):
  // a duration sheet's pairs; nothing on other sheets.
  const DurationSet* PairsToDraw() const { return duration.On() ? &pairs : nullptr; }
  // What MakePrint draws instead of clocks (SheetInputs::calc): the
  // exercises of a sheet of time arithmetic; nothing on other sheets.
  const CalcSet* CalcToDraw() const { return calc.On() ? &calc : nullptr; }
  // The digital displays MakePrint draws beside the clocks
  // (SheetInputs::digital): a digital-clock sheet's; none on other sheets.
  const DigitalSet* DigitsToDraw() const { return digital != DigitalMode::Off ? &digits : nullptr; }
  // The problems of a sheet of word problems (SheetInputs::story).
  const StorySet* StoryToDraw() const { return story.On() ? &story : nullptr; }
};

// One sheet of `set` (as the generator made it, or chosen times), numbered
// `number`; with a span, an elapsed-time sheet whose answers show the
// resulting times; every written time in the answer forms `forms`.
NumberedSheet SheetOf(ProblemSet set, std::int32_t number, int elapsed, int characterIndex,
                      AnswerForms forms = {});

// A duration sheet of `pairs` (drawn from `range`), numbered `number`.
NumberedSheet DurationSheetOf(DurationSet pairs, std::int32_t number, DurationRange range);

// The same times with another span (0: a sheet of times to read); a
// duration sheet, a sheet of time arithmetic and a digital-clock sheet stay
// as they are. The second form also writes the times in the answer forms
// `forms`.
NumberedSheet WithSpan(const NumberedSheet& sheet, int elapsed);
NumberedSheet WithSpan(const NumberedSheet& sheet, int elapsed, AnswerForms forms);

// The sheet number `steps` sheets after `number`, wrapping from
// 2147483647 to -2147483648.
std::int32_t NumberAfter(std::int32_t number, int steps = 1);

// The sheets of `plan`, one at a time. Drawn times: the first ones MakeData
// makes, one problem a clock of the layout, on elapsed-time sheets with
// each repeated time drawn again (MakeTimesDistinct), then on sheets of
// the whole day 午前 or 午後 for each (SpreadOverDay). Chosen times give every sheet
// those times, read on the 24-hour clock with 午前・午後. A duration sheet
// has six pairs of its range (DurationPool) or the chosen pairs; a sheet of
// time arithmetic the exercises of MakeCalc; a sheet of word problems
// those of MakeStories.
// A digital-clock sheet has six different times (where the time options
// allow six), of the whole day with 24時間制, each with its digital time.
class SheetMaker {
 public:
  explicit SheetMaker(const SheetPlan& plan);

  // The next sheet, numbered `number`, drawing from `random`. Throws Error
  // when no sheet of different pairs meets the range.
  NumberedSheet Make(std::int32_t number, RandomSource& random) const;

 private:
  SheetPlan plan_;
  std::optional<DurationPool> pool_;
};

// How many sheets, numbered from which on.
struct SheetSeries {
  std::int32_t number = 1;  // the first sheet's number; later ones count up, wrapping
  int sheets = 1;

  std::int32_t Last() const { return NumberAfter(number, sheets - 1); }
  friend constexpr bool operator==(SheetSeries, SheetSeries) = default;
};

// How many times MakeSeries draws a sheet again that repeats an earlier
// sheet of its series before it keeps the repeat.
inline constexpr int kSeriesRedraws = 64;

// The sheets of a series, in order. With `first`, the series begins with
// that sheet (renumbered, with the plan's span) instead of a new
// one: the window's class set begins with the sheet in its preview.
// The sheets are all different where the time options allow: a drawn sheet
// that repeats an earlier one of the series is drawn again (up to
// kSeriesRedraws times) from a source seeded by its place and its times,
// so the series' own source gives every other sheet what it gave before.
// With `after`, a sheet already handed out under another number (the
// window's preview once printed or saved), no sheet repeats it either.
std::vector<NumberedSheet> MakeSeries(const SheetPlan& plan, SheetSeries series,
                                      RandomSource& random, const NumberedSheet* first = nullptr,
                                      const NumberedSheet* after = nullptr);

}  // namespace pikoran
