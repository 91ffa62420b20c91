// SPDX-License-Identifier: MIT
// Writes sample sheets as PNG images, to look at the drawing by eye:
//   sheet-png OUT_DIR [HINT [HANDS [KIND]]]
// makes OUT_DIR/sheet-scale1.png (the 320 x 441 preview), and
// OUT_DIR/sheet-600dpi.png (an A4 printable area at 600 dpi) with
// OUT_DIR/sheet-600dpi-small.png, the same scaled down to 1000 pixels high.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "qtcanvas/fonts.h"
#include "qtcanvas/qt_canvas.h"
#include "render/sheet.h"
#include "tests/support/sample_sheet.h"

namespace {

// Draws one fixed problem set twice through the same code, at preview size and at print
// resolution, so that differences between the images come from size and dpi alone. The entry point
// turns the arguments into options, has each image rendered in memory, and writes files only once
// all drawing is done. Its exit status tells usage errors (2) from failed writes (1).
QImage Sheet(const QSize& size, int dpi, int kind, const pikoran::WorksheetOptions& options,
             const pikoran::ProblemSet& set) {
  QImage image(size, QImage::Format_RGB32);
  // Rounded to the nearest whole number: 96 dpi gives 3780 and 600 dpi gives 23622. Set before the
  // painter opens, since Qt sizes point-based fonts by the device's resolution.
  const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  // A QImage made from a size starts with undefined pixels.
  image.fill(Qt::white);
  QPainter painter(&image);
  pikoran::QtCanvas canvas(painter);
  pikoran::MakePrint(canvas, size.width(), size.height(), kind,
                     pikoran::SheetInputs{options, set, 1});
  return image;
}

bool Save(const QImage& image, const QString& path) {
  if (image.save(path)) return true;
  std::fprintf(stderr, "sheet-png: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt removes the options it recognises from argc and argv, so the positional arguments are read
  // only after this.
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: sheet-png OUT_DIR [HINT [HANDS [KIND]]]\n");
    return 2;
  }
  pikoran::InstallFontSubstitutions();
  const QDir out(QString::fromLocal8Bit(argv[1]));
  pikoran::WorksheetOptions options;
  // atoi turns text that is not a number into 0, not into the default of 2.
  options.AddLineIndex = argc > 2 ? std::atoi(argv[2]) : 2;
  options.HandIndex = argc > 3 ? std::atoi(argv[3]) : 0;
  const int kind = argc > 4 ? std::atoi(argv[4]) : 0;
  const pikoran::ProblemSet set = pikoran::sample::FixedProblemSet();

  const QImage preview = Sheet(QSize(320, 441), 96, kind, options, set);
  // Margins of 12 points are a sixth of an inch, about 100 pixels a side at 600 dpi.
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                       QPageLayout::Point);
  const QImage page = Sheet(a4.paintRectPixels(600).size(), 600, kind, options, set);
  const QImage small = page.scaledToHeight(1000, Qt::SmoothTransformation);
  // The first failed write skips the rest; save does not create a missing OUT_DIR, so that fails
  // here.
  const bool ok = Save(preview, out.filePath("sheet-scale1.png")) &&
                  Save(page, out.filePath("sheet-600dpi.png")) &&
                  Save(small, out.filePath("sheet-600dpi-small.png"));
  return ok ? 0 : 1;
}
