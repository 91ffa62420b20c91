// SPDX-License-Identifier: MIT
// What a PNG page of the exporter costs, and how its compression was chosen.
//
//   Png/Draw                    drawing one A4 600-dpi page (4961 x 7016) on
//                               a white RGB32 image, as pikoran-sheet does
//   Png/QtWriter/palette:P      that page through Qt's own PNG writer
//                               (QImage::save), as pikoran-sheet wrote it before
//   Png/Encode/palette:P/level:L  that page through EncodePng: level -1 is
//                               the compression chosen, 1 to 9 plain zlib levels
// palette:0 is a problem sheet with the default options (a red long hand,
// so 257 colours: an RGB PNG); palette:1 the same with --hands none (greys
// only: a palette PNG). The bytes counter is the file's size.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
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
  QImage page;  // kept, as a worker keeps its own
  for (auto _ : state) DrawImagePage(options.job, sheet, 0, page);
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

void Encode(benchmark::State& state) {
  const QImage& page = Page(state.range(0) != 0);
  qsizetype size = 0;
  for (auto _ : state) size = EncodePng(page, static_cast<int>(state.range(1))).size();
  state.counters["bytes"] = static_cast<double>(size);
}

BENCHMARK(Draw)->Name("Png/Draw")->Unit(benchmark::kMillisecond);
BENCHMARK(QtWriter)
    ->Name("Png/QtWriter")
    ->ArgName("palette")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Encode)
    ->Name("Png/Encode")
    ->ArgNames({"palette", "level"})
    ->ArgsProduct({{0, 1}, {-1, 1, 2, 3, 4, 5, 6, 7, 9}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pikoran
