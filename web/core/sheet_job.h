// SPDX-License-Identifier: MIT
// What the page asks of the shared sheet/ layer: a job is a sheet's
// plan, a numbered series and the seed of its random source, so
// the page makes the sheets the window and pikoran-sheet make, refuses what
// they refuse, and draws them as they do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/canvas.h"
#include "sheet/generator.h"
#include "sheet/plan.h"

namespace pikoran::web {

struct WebJob {
  SheetPlan plan;  // the window's options, the sheet type, the grid
  SheetSeries series;       // the first sheet's number; a class set: 1..200 sheets
  std::uint32_t seed = 0;   // the random source's seed
};

// The window's message for options it would refuse, without the full stop
// its error display adds; empty when the job can be made.
std::string Refusal(const WebJob& job);

// The job's sheets, drawn from one source seeded with job.seed, in order:
// the sheets pikoran-sheet --seed makes for the same options. Throws Error
// as the generator does.
std::vector<NumberedSheet> MakeSheets(const WebJob& job);

// Draws `sheet` of the job (kind 0 the problem sheet, 1 its answer sheet)
// on a target of width x height device pixels.
void DrawSheet(Canvas& canvas, int width, int height, int kind, const WebJob& job,
               const NumberedSheet& sheet);

}  // namespace pikoran::web
