// Making the sheets of one pikoran-sheet run and writing them out.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "exporter/export_options.h"
#include "problem/problem_set.h"

namespace pikoran {

class Progress;

struct NumberedSheet {
  std::int32_t number;
  ProblemSet set;      // the clocks of the problem sheet
  int elapsed = 0;     // --elapsed in minutes; 0 for a sheet of times to read
  ProblemSet results;  // with --elapsed: the resulting times, for the answer sheet

  // The clocks of the problem sheet (kind 0) or of its answer sheet (1).
  const ProblemSet& SetFor(int kind) const { return kind == 1 && elapsed != 0 ? results : set; }
};

// The problem sets of the run, numbered from options.number on (wrapping
// like the window's sheet number), one problem a clock of the layout: the
// first ones the generator makes. Random sets come from one source seeded
// with --seed, or from the clock; --times gives every sheet those times.
// With --elapsed each sheet also holds the times its answers show.
std::vector<NumberedSheet> MakeSheets(const ExportOptions& options);

// The problem sets as one JSON document (UTF-8), one entry per sheet. An
// elapsed-time sheet adds "elapsed" (its span in minutes, negative before)
// and to each problem its "result": hour, minute and written answer.
std::string SheetsJson(const std::vector<NumberedSheet>& sheets);

// The files that WriteSheets writes for `pages` pages: FILE itself for a
// PDF, for a single page or for standard output ("-"); NAME-1.EXT,
// NAME-2.EXT, ... otherwise.
std::vector<std::string> OutputPaths(const ExportOptions& options, int pages);

// Draws one page as a PNG shows it: the sheet (kind 0) or its answer sheet
// (kind 1) on `image`, made white RGB32 of options.width x options.height
// pixels first (an image of that size already is reused). Throws Error when
// there is no memory for it.
void DrawImagePage(const ExportOptions& options, const NumberedSheet& sheet, int kind,
                   QImage& image);

// Draws every page (each problem sheet, followed by its answer sheet with
// --answers) and writes the output as output_files.h describes: nothing is
// left behind by a failure. PNG and SVG pages are drawn and encoded on
// `workers` threads (0: one per processor, fewer when the pages are so
// large that their images would take more than 2 GiB), and written in page
// order; the bytes are the same whatever the number of workers. A PDF is
// drawn page by page on the calling thread. `progress` hears of every page
// written. Throws Error when a file cannot be written.
void WriteSheets(const ExportOptions& options, const std::vector<NumberedSheet>& sheets,
                 Progress& progress, int workers = 0);

// The closing line of a run that wrote `pages` pages: "wrote 200 pages to
// class.pdf", "wrote 4 pages to s-1.png ... s-4.png".
std::string WroteLine(const ExportOptions& options, int pages);

}  // namespace pikoran
