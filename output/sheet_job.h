// SPDX-License-Identifier: MIT
// What one run of sheets makes, whoever asks for it: the exporter fills
// this from its arguments, the window from its controls when it saves a
// sheet or makes a class set. Which sheets is the plan and the
// series (sheet/); the rest is how their pages are written.
#pragma once

#include <QPageLayout>

#include "sheet/generator.h"
#include "sheet/plan.h"

namespace pikoran {

enum class OutputFormat { Pdf, Png, Svg };

// `paper` portrait with margins of 10 mm: A4 is the paper of a PDF unless a
// job says otherwise; the window's saved PDFs may be on another paper.
QPageLayout DefaultPdfPage(QPageSize::PageSizeId paper = QPageSize::A4);

// Device pixels per inch of a page on paper: of a PDF page, and of the
// window's printed page, so that both are the same drawing.
inline constexpr int kPageDpi = 600;

struct SheetJob {
  SheetPlan plan;  // what the sheets show and which times they have
  SheetSeries series;       // how many sheets, numbered from which on
  bool answers = false;     // each problem sheet followed by its answer sheet
  OutputFormat format = OutputFormat::Pdf;
  QPageLayout pdfPage = DefaultPdfPage();  // PDF paper, orientation and margins
  int pdfDpi = kPageDpi;                   // the device pixels of a PDF page per inch
  int width = 320;                         // PNG and SVG page size in pixels
  int height = 441;

  friend bool operator==(const SheetJob&, const SheetJob&) = default;
};

// How many pages the job makes: each sheet, and its answer sheet too when
// answers are asked for.
inline int PageCount(const SheetJob& job) { return job.series.sheets * (job.answers ? 2 : 1); }

}  // namespace pikoran
