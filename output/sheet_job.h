// SPDX-License-Identifier: MIT
// What one run of sheets makes, whoever asks for it: the exporter fills
// this from its arguments, the window from its controls when it saves a
// sheet or makes a class set.
#pragma once

#include <QPageLayout>
#include <cstdint>
#include <optional>
#include <vector>

#include "problem/duration.h"
#include "problem/worksheet_options.h"
#include "render/sheet.h"

namespace pikoran {

enum class OutputFormat { Pdf, Png, Svg };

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

// A4 portrait with margins of 10 mm: the paper of a PDF unless a job says
// otherwise.
QPageLayout DefaultPdfPage();

// Device pixels per inch of a page on paper: of a PDF page, and of the
// window's printed page, so that both are the same drawing.
inline constexpr int kPageDpi = 600;

struct SheetJob {
  WorksheetOptions worksheet;     // what the sheets show and which times may occur
  std::vector<ChosenTime> times;  // one time a clock on every sheet; empty: random times
  Layout layout;                  // the grid of clocks on every sheet
  int elapsed = 0;                // elapsed-time span in minutes, negative before; 0: none
  DurationRange duration;         // duration sheets' spans; none: other sheets
  std::vector<ChosenPair> pairs;  // of duration sheets, one pair a problem; empty: random
  bool ampm = false;              // elapsed or duration sheets of the whole day (午前・午後)
  std::int32_t number = 1;        // the first sheet's number; later ones count up, wrapping
  int sheets = 1;                 // how many sheets, each with its own times
  bool answers = false;           // each problem sheet followed by its answer sheet
  OutputFormat format = OutputFormat::Pdf;
  QPageLayout pdfPage = DefaultPdfPage();  // PDF paper, orientation and margins
  int pdfDpi = kPageDpi;                   // the device pixels of a PDF page per inch
  int width = 320;                         // PNG and SVG page size in pixels
  int height = 441;

  friend bool operator==(const SheetJob&, const SheetJob&) = default;
};

// How many pages the job makes: each sheet, and its answer sheet too when
// answers are asked for.
inline int PageCount(const SheetJob& job) { return job.sheets * (job.answers ? 2 : 1); }

}  // namespace pikoran
