// SPDX-License-Identifier: MIT
// Drawing the pages of a run of sheets and writing them to files.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "output/sheet_job.h"
#include "output/sheets.h"

namespace pikoran {

class Progress;

// The files that WriteSheets writes for `pages` pages to `path`: the path
// itself for a PDF, for a single page or for standard output ("-");
// NAME-1.EXT, NAME-2.EXT, ... otherwise.
std::vector<std::string> OutputPaths(OutputFormat format, const std::string& path, int pages);

// Draws one page as a PNG shows it: the sheet (kind 0) or its answer sheet
// (kind 1) on `image`, made white RGB32 of job.width x job.height pixels
// first (an image of that size already is reused). Throws Error when there
// is no memory for it.
void DrawImagePage(const SheetJob& job, const NumberedSheet& sheet, int kind, QImage& image);

// Draws rows `top` to `top` + strip.height() - 1 of that page on `strip`
// (RGB32, job.width pixels wide), made white first: the same pixels as
// those rows of the whole page.
void DrawImageRows(const SheetJob& job, const NumberedSheet& sheet, int kind, QImage& strip,
                   int top);

// Draws every page (each problem sheet, followed by its answer sheet when
// the job asks for answers) and writes them to `path` in the job's format,
// as output_files.h describes: nothing is left behind by a failure. PNG and
// SVG pages are drawn and encoded on `workers` threads (0: one per
// processor, fewer when the pages are so wide that the strips they are
// drawn in would take more than 2 GiB, and under a limit on the address
// space (ulimit -v)
// as many as fit, maybe none: the calling thread draws then), and written
// in page order; the bytes are the same whatever the number of workers. A PDF is drawn page by page
// on the calling thread, on the job's paper at its dots per inch. `progress` hears of every page
// written. Throws Error when a file cannot be written.
void WriteSheets(const SheetJob& job, const std::string& path,
                 const std::vector<NumberedSheet>& sheets, Progress& progress, int workers = 0);

}  // namespace pikoran
