// SPDX-License-Identifier: MIT
// A PDF document drawn page by page: the one PDF writer of both programs,
// for a saved PDF and for a printed job alike.
//
// The pages are laid out on `page` (paper, orientation, margins) at `dpi`
// device pixels per inch; a page's drawing area is the printable area
// inside the margins, origin at its top-left, Width() × Height() device
// pixels. Everything is drawn on the thread that made the document, with
// Painter(), and the bytes go to `device` as the pages are finished: the
// device must be open for writing and outlive the document. Finish() ends
// the last page and writes the rest; a document destroyed unfinished
// leaves the device with a PDF the caller discards (and, when even ending
// it fails for want of memory, is dropped as it stands).
#pragma once

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <memory>

class QIODevice;

namespace pikoran {

class PdfDocument {
 public:
  // Starts the first page. Throws Error when the PDF cannot be begun.
  PdfDocument(QIODevice& device, const QPageLayout& page, int dpi, const QString& title);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  QPainter& Painter() { return *painter_; }
  int Width() const { return writer_->width(); }
  int Height() const { return writer_->height(); }
  // Ends the current page and starts the next one.
  void NewPage();
  // Ends the last page and the document.
  void Finish();

 private:
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
};

}  // namespace pikoran
