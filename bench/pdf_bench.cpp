// SPDX-License-Identifier: MIT
// What a page of a long PDF run costs, and its floor.
//
//   PdfPage/Sheet  one sheet drawn on a page of a PDF that goes on, as a
//                  run of many sheets writes it (texts laid out once for
//                  the run), and the page ended: its content compressed
//                  and written to memory
//   PdfPage/Floor  what no PDF writer of this page can do without: the
//                  sheet's drawing calls made (onto a canvas that only
//                  counts them) and the page's content compressed as Qt
//                  compresses it (zlib's default level)
// Sheet / Floor is the cost of Qt's PDF engine turning the drawing into
// PDF operators, beyond the floor.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QBuffer>
#include <QByteArray>
#include <string>
#include <vector>

#include "bench/counting_canvas.h"
#include "output/pdf_document.h"
#include "output/sheet_job.h"
#include "qtcanvas/qt_canvas.h"
#include "render/sheet.h"
#include "tests/support/sample_sheet.h"

namespace pikoran {
namespace {

struct PdfInputs {
  explicit PdfInputs(const benchmark::State& state) { options.AddLineIndex = int(state.range(0)); }
  WorksheetOptions options;
  ProblemSet set = sample::FixedProblemSet();
  SheetInputs sheet{options, set, 1};
};

void DrawSheet(PdfDocument& pdf, const SheetInputs& sheet, TextLayoutCache& texts) {
  QtCanvas canvas(pdf.Painter(), &texts);
  MakePrint(canvas, pdf.Width(), pdf.Height(), 0, sheet);
  canvas.Flush();
}

// The page content streams of a PDF: each stream that inflates and draws.
std::vector<QByteArray> ContentStreams(const QByteArray& pdf) {
  std::vector<QByteArray> streams;
  for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
    const qsizetype begin = at + 7, end = pdf.indexOf("endstream", begin);
    if (end < 0) break;
    std::vector<Bytef> out(std::size_t{1} << 22);
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(pdf.constData() + begin),
                   static_cast<uLong>(end - begin)) != Z_OK) {
      continue;
    }
    QByteArray content(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(size));
    if (content.contains("BT\n") || content.contains(" re\n")) streams.push_back(content);
  }
  return streams;
}

void PdfPageOfSheet(benchmark::State& state) {
  const PdfInputs in(state);
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  PdfDocument pdf(bytes, DefaultPdfPage(), kPageDpi, QStringLiteral("bench"));
  TextLayoutCache texts;
  DrawSheet(pdf, in.sheet, texts);  // the run's first page: fonts and layouts
  for (auto _ : state) {
    pdf.NewPage();
    DrawSheet(pdf, in.sheet, texts);
    // The finished pages are of no more use; the writer keeps appending.
    if (bytes.size() > (qint64{64} << 20)) bytes.buffer().clear(), bytes.seek(0);
  }
}

void PdfPageFloor(benchmark::State& state) {
  const PdfInputs in(state);
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  int width = 0, height = 0;
  {
    PdfDocument pdf(bytes, DefaultPdfPage(), kPageDpi, QStringLiteral("bench"));
    width = pdf.Width();
    height = pdf.Height();
    TextLayoutCache texts;
    DrawSheet(pdf, in.sheet, texts);
    pdf.Finish();
  }
  const std::vector<QByteArray> streams = ContentStreams(bytes.data());
  if (streams.empty()) {
    state.SkipWithError("the page's content stream was not found");
    return;
  }
  const QByteArray& content = streams.front();
  std::vector<Bytef> out(compressBound(static_cast<uLong>(content.size())));
  for (auto _ : state) {
    CountingCanvas canvas;
    MakePrint(canvas, width, height, 0, in.sheet);
    benchmark::DoNotOptimize(canvas.calls);
    uLongf size = static_cast<uLongf>(out.size());
    compress(out.data(), &size, reinterpret_cast<const Bytef*>(content.constData()),
             static_cast<uLong>(content.size()));
    benchmark::DoNotOptimize(size);
  }
  state.counters["content_bytes"] = static_cast<double>(content.size());
}

BENCHMARK(PdfPageOfSheet)
    ->Name("PdfPage/Sheet")
    ->ArgName("hint")
    ->Arg(0)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5);
BENCHMARK(PdfPageFloor)
    ->Name("PdfPage/Floor")
    ->ArgName("hint")
    ->Arg(0)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5);

}  // namespace
}  // namespace pikoran
