// SPDX-License-Identifier: MIT
// How long one sheet takes to draw, and whether drawing many leaks.
//
//   Sheet/Recorder          MakePrint onto a canvas that only counts calls
//   Sheet/Preview           onto a 320 x 441 QImage, as the preview paints
//                           it (text layouts kept from paint to paint)
//   Sheet/PreviewAtRatio2   the preview at a device pixel ratio of 2: a
//                           640 x 882 QImage
//   Sheet/PreviewNewLayouts the same, every text laid out anew
//   Sheet/A4At600Dpi        onto a QImage of an A4 printable area at 600 dpi
//                           (4761 x 6814 pixels), as one printed page
//   PdfPage/...             a page of a long PDF run, and its floor
//                           (pdf_bench.cpp)
//   Memory/...              fixed sheet counts; rss_growth_KiB is the
//                           resident set after the run minus before it
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <fstream>

#include "bench/counting_canvas.h"
#include "qtcanvas/fonts.h"
#include "qtcanvas/qt_canvas.h"
#include "render/sheet.h"
#include "tests/support/sample_sheet.h"

namespace pikoran {
namespace {

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void ReportMemory(benchmark::State& state, long residentBefore) {
  const long after = ResidentKiB();
  state.counters["rss_growth_KiB"] = static_cast<double>(after - residentBefore);
  state.counters["rss_MiB"] = static_cast<double>(after) / 1024;
}

// The sheet with the default options, or with state.range(0) as the hint
// marks: 3 (lines and all sixty numbers) is the busiest dial.
struct Inputs {
  explicit Inputs(const benchmark::State& state) { options.AddLineIndex = int(state.range(0)); }
  WorksheetOptions options;
  ProblemSet set = sample::FixedProblemSet();
  SheetInputs sheet{options, set, 1};
};

QImage Target(QSize size, int dpi) {
  QImage image(size, QImage::Format_RGB32);
  const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  return image;
}

QSize A4PrintableAt600Dpi() {
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                       QPageLayout::Point);
  return a4.paintRectPixels(600).size();
}

void SheetOnRecorder(benchmark::State& state) {
  const Inputs in(state);
  const long before = ResidentKiB();
  for (auto _ : state) {
    CountingCanvas canvas;
    MakePrint(canvas, 320, 441, 0, in.sheet);
    benchmark::DoNotOptimize(canvas.calls);
  }
  ReportMemory(state, before);
}

// One painter and canvas per sheet, as in a paint event or a print job. The
// preview keeps its text layouts from one paint to the next; a printed page
// starts afresh.
void SheetOnImage(benchmark::State& state, QSize size, int dpi, bool keepLayouts) {
  const Inputs in(state);
  QImage image = Target(size, dpi);
  TextLayoutCache kept;
  const long before = ResidentKiB();
  for (auto _ : state) {
    QPainter painter(&image);
    QtCanvas canvas(painter, keepLayouts ? &kept : nullptr);
    MakePrint(canvas, size.width(), size.height(), 0, in.sheet);
  }
  ReportMemory(state, before);
}

void SheetOnPreview(benchmark::State& state) { SheetOnImage(state, QSize(320, 441), 96, true); }
// The preview on a screen with two device pixels to the logical pixel: the
// sheet laid out for 640 x 882 pixels, redrawn whenever an input changes.
void SheetOnPreviewAtRatio2(benchmark::State& state) {
  SheetOnImage(state, QSize(640, 882), 96, true);
}
void SheetOnPreviewAfresh(benchmark::State& state) {
  SheetOnImage(state, QSize(320, 441), 96, false);
}
void SheetOnA4(benchmark::State& state) { SheetOnImage(state, A4PrintableAt600Dpi(), 600, false); }

BENCHMARK(SheetOnRecorder)
    ->Name("Sheet/Recorder")
    ->ArgName("hint")
    ->Arg(0)
    ->Arg(3)
    ->MinTime(0.5)
    ->Repetitions(5);
BENCHMARK(SheetOnPreview)
    ->Name("Sheet/Preview")
    ->ArgName("hint")
    ->Arg(0)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5);
BENCHMARK(SheetOnPreviewAtRatio2)
    ->Name("Sheet/PreviewAtRatio2")
    ->ArgName("hint")
    ->Arg(0)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5);
BENCHMARK(SheetOnPreviewAfresh)
    ->Name("Sheet/PreviewNewLayouts")
    ->ArgName("hint")
    ->Arg(0)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5);
BENCHMARK(SheetOnA4)
    ->Name("Sheet/A4At600Dpi")
    ->ArgName("hint")
    ->Arg(0)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5);

// Resident memory over many sheets: the growth after 10,000 sheets should
// be no larger than after 1,000 (A4 pages: 100 and 1,000).
BENCHMARK(SheetOnRecorder)->Name("Memory/Recorder")->ArgName("hint")->Arg(3)->Iterations(1000);
BENCHMARK(SheetOnRecorder)->Name("Memory/Recorder")->ArgName("hint")->Arg(3)->Iterations(10000);
BENCHMARK(SheetOnPreview)->Name("Memory/Preview")->ArgName("hint")->Arg(3)->Iterations(1000);
BENCHMARK(SheetOnPreview)->Name("Memory/Preview")->ArgName("hint")->Arg(3)->Iterations(10000);
BENCHMARK(SheetOnPreviewAfresh)
    ->Name("Memory/PreviewNewLayouts")
    ->ArgName("hint")
    ->Arg(3)
    ->Iterations(10000);
BENCHMARK(SheetOnA4)->Name("Memory/A4At600Dpi")->ArgName("hint")->Arg(3)->Iterations(100);
BENCHMARK(SheetOnA4)->Name("Memory/A4At600Dpi")->ArgName("hint")->Arg(3)->Iterations(1000);

}  // namespace
}  // namespace pikoran

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QGuiApplication app(argc, argv);
  pikoran::InstallFontSubstitutions();
  // The files of A4 pages at 600 dpi are decoded to check them: 139 MB,
  // over what Qt's image reader allows by default (128 MB).
  QImageReader::setAllocationLimit(1024);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
