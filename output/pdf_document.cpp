// SPDX-License-Identifier: MIT
#include "output/pdf_document.h"

#include <QCoreApplication>

#include "problem/error.h"

namespace pikoran {

PdfDocument::PdfDocument(QIODevice& device, const QPageLayout& page, int dpi, const QString& title)
    : writer_(std::make_unique<QPdfWriter>(&device)), painter_(std::make_unique<QPainter>()) {
  writer_->setResolution(dpi);
  writer_->setTitle(title);
  writer_->setCreator(QCoreApplication::applicationName());
  writer_->setPageLayout(page);
  if (!painter_->begin(writer_.get())) throw Error("PDF output failed");
}

PdfDocument::~PdfDocument() {
  if (!painter_->isActive()) return;
  // Ending writes the rest of the document, which takes memory; a failure
  // that is already on its way out (out of memory) must not meet another.
  try {
    painter_->end();
  } catch (...) {
    static_cast<void>(painter_.release());
    static_cast<void>(writer_.release());
  }
}

void PdfDocument::NewPage() { writer_->newPage(); }

void PdfDocument::Finish() {
  if (painter_->isActive()) painter_->end();
}

}  // namespace pikoran
