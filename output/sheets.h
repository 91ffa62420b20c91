// SPDX-License-Identifier: MIT
// The problem sets of a run of sheets, numbered.
#pragma once

#include <cstdint>
#include <vector>

#include "output/sheet_job.h"
#include "problem/duration.h"
#include "problem/problem_set.h"
#include "problem/random_source.h"

namespace pikoran {

struct NumberedSheet {
  std::int32_t number;
  ProblemSet set;          // the clocks of the problem sheet
  int elapsed = 0;         // the elapsed-time span in minutes; 0 for a sheet of times to read
  ProblemSet results;      // of an elapsed-time sheet: the resulting times, for the answer sheet
  DurationRange duration;  // of a duration sheet: the range of its spans; none on others
  DurationSet pairs;       // of a duration sheet: its pairs of clocks, on both of its sheets

  // The clocks of the problem sheet (kind 0) or of its answer sheet (1).
  const ProblemSet& SetFor(int kind) const { return kind == 1 && elapsed != 0 ? results : set; }
  // What MakePrint draws instead of a grid of clocks (SheetInputs::pairs):
  // a duration sheet's pairs; nothing on other sheets.
  const DurationSet* PairsToDraw() const { return duration.On() ? &pairs : nullptr; }
};

// One sheet of `set` (as the generator made it, or chosen times), numbered
// `number`; with a span, an elapsed-time sheet whose answers show the
// resulting times.
NumberedSheet SheetOf(ProblemSet set, std::int32_t number, int elapsed, int characterIndex);

// A duration sheet of `pairs` (drawn from `range`), numbered `number`.
NumberedSheet DurationSheetOf(DurationSet pairs, std::int32_t number, DurationRange range);

// The job's problem sets, numbered from job.number on (wrapping like the
// window's sheet number), one problem a clock of the layout: the first ones
// the generator makes, drawing from `random`. Chosen times give every
// sheet those times. Sheets of the whole day (job.ampm) then draw 午前 or
// 午後 for each time (see SpreadOverDay); chosen times are read on the
// 24-hour clock there. A duration job makes sheets of six pairs of its
// range (see DurationPool), or of the chosen pairs. Throws Error when no
// sheet of different pairs meets the range.
std::vector<NumberedSheet> MakeSheets(const SheetJob& job, RandomSource& random);

}  // namespace pikoran
