// SPDX-License-Identifier: MIT
// What a PNG page of the exporter costs, and how its compression was chosen.
//
//   Png/Draw                    drawing one A4 600-dpi page (4961 x 7016) on
//                               a white RGB32 image, as pikoran-sheet does
//                               (the image made before the timing starts)
//   Png/QtWriter/palette:P      that page through Qt's own PNG writer
//                               (QImage::save), as pikoran-sheet wrote it before
//   Png/DrawStrips/rows:R       drawing it strip by strip, R rows a strip
//   Png/Encode/palette:P/deflater:D/level:L
//                               that page through EncodePngStrips, its strips
//                               copied from the page drawn once:
//                               deflater 0 the compression chosen, 1 zlib at
//                               level L (0: level 3's matching, every string
//                               of a long match remembered), 2 libdeflate
//                               at level L, 3 SparseDeflate
// palette:0 is a problem sheet with the default options (a red long hand,
// so 257 colours: an RGB PNG); palette:1 the same with --hands none (greys
// only: a palette PNG). The bytes counter is the file's size.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "exporter/export_options.h"
#include "output/page_writers.h"
#include "output/png_encoder.h"
#include "output/sheets.h"
#include "problem/random_source.h"

namespace pikoran {
namespace {

// The sheets the exporter makes for `options` (which give a seed).
std::vector<NumberedSheet> SheetsOf(const ExportOptions& options) {
  SeededRandom random(*options.seed);
  return MakeSheets(options.job, random);
}

// The two sample pages, drawn once.
const QImage& Page(bool palette) {
  static std::map<bool, QImage> pages;
  auto found = pages.find(palette);
  if (found == pages.end()) {
    std::vector<std::string> args = {"-o", "page.png", "--seed=2026", "--size=4961x7016"};
    if (palette) args.push_back("--hands=none");
    const ExportOptions options = ParseExportArguments(args);
    QImage page;
    DrawImagePage(options.job, SheetsOf(options).front(), 0, page);
    found = pages.emplace(palette, page).first;
  }
  return found->second;
}

void Draw(benchmark::State& state) {
  const ExportOptions options =
      ParseExportArguments({"-o", "page.png", "--seed=2026", "--size=4961x7016"});
  const NumberedSheet sheet = SheetsOf(options).front();
  QImage page;  // kept, as a worker keeps its own, and made before the time starts
  DrawImagePage(options.job, sheet, 0, page);
  for (auto _ : state) DrawImagePage(options.job, sheet, 0, page);
}

// The page drawn strip by strip, range(0) rows a strip.
void DrawStrips(benchmark::State& state) {
  const ExportOptions options =
      ParseExportArguments({"-o", "page.png", "--seed=2026", "--size=4961x7016"});
  const NumberedSheet sheet = SheetsOf(options).front();
  QImage strip(options.job.width, static_cast<int>(state.range(0)), QImage::Format_RGB32);
  for (auto _ : state) {
    for (int top = 0; top < options.job.height; top += strip.height())
      DrawImageRows(options.job, sheet, 0, strip, top);
  }
}

void QtWriter(benchmark::State& state) {
  const QImage& page = Page(state.range(0) != 0);
  qsizetype size = 0;
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "PNG");
    size = bytes.size();
  }
  state.counters["bytes"] = static_cast<double>(size);
}

// The page encoded as pikoran-sheet does, strip by strip, the strips
// copied from the page drawn once (the drawing is Png/Draw's figure).
void Encode(benchmark::State& state) {
  const QImage& page = Page(state.range(0) != 0);
  const PngCompression compression{static_cast<PngDeflater>(state.range(1)),
                                   static_cast<int>(state.range(2))};
  const PngStrips strips{page.size()};
  const RowPainter copy = CopyRows(page);
  QImage strip;
  qsizetype size = EncodePngStrips(strips, copy, strip, compression).size();  // the strip made
  for (auto _ : state) size = EncodePngStrips(strips, copy, strip, compression).size();
  state.counters["bytes"] = static_cast<double>(size);
}

BENCHMARK(Draw)->Name("Png/Draw")->Unit(benchmark::kMillisecond)->MinTime(1)->Repetitions(3);
BENCHMARK(DrawStrips)
    ->Name("Png/DrawStrips")
    ->ArgName("rows")
    ->Arg(256)
    ->Arg(512)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->Repetitions(3);
BENCHMARK(QtWriter)
    ->Name("Png/QtWriter")
    ->ArgName("palette")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->Repetitions(3);
BENCHMARK(Encode)
    ->Name("Png/Encode")
    ->ArgNames({"palette", "deflater", "level"})
    ->ArgsProduct({{0, 1}, {0}, {0}})
    ->ArgsProduct({{0, 1}, {1}, {0, 6}})
    ->ArgsProduct({{0, 1}, {2}, {4, 5, 6, 7, 8, 9}})
    ->ArgsProduct({{0, 1}, {3}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->Repetitions(3);

}  // namespace
}  // namespace pikoran
