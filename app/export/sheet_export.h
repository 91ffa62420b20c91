// Making the sheets of one pikoran-sheet run and writing them out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export_options.h"
#include "problem_set.h"

namespace pikoran {

struct NumberedSheet {
  std::int32_t number;
  ProblemSet set;
};

// The problem sets of the run, numbered from options.number on (wrapping
// like the window's sheet number). Random sets come from one source seeded
// with --seed, or from the clock; --times gives every sheet those times.
std::vector<NumberedSheet> MakeSheets(const ExportOptions& options);

// The problem sets as one JSON document (UTF-8), one entry per sheet.
std::string SheetsJson(const std::vector<NumberedSheet>& sheets);

// The files that WriteSheets writes for `pages` pages: FILE itself for a
// PDF or for a single page, NAME-1.EXT, NAME-2.EXT, ... otherwise.
std::vector<std::string> OutputPaths(const ExportOptions& options, int pages);

// Draws every page (each problem sheet, followed by its answer sheet with
// --answers) and writes the output. Each file is written under a temporary
// name and renamed only when every page has been written, so a failure
// leaves no file behind. Throws Error when a file cannot be written.
void WriteSheets(const ExportOptions& options, const std::vector<NumberedSheet>& sheets);

}  // namespace pikoran
