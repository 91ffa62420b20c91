// SPDX-License-Identifier: MIT
// The numbered sheets of a job.
#pragma once

#include <vector>

#include "output/sheet_job.h"
#include "problem/random_source.h"
#include "sheet/generator.h"

namespace pikoran {

// The job's sheets: its series of its plan (MakeSeries), drawing
// from `random`. Throws Error when no sheet of different pairs meets the
// range.
inline std::vector<NumberedSheet> MakeSheets(const SheetJob& job, RandomSource& random) {
  return MakeSeries(job.plan, job.series, random);
}

}  // namespace pikoran
