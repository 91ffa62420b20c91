// SPDX-License-Identifier: MIT
// What a PNG page of the exporter costs, and how its compression was chosen.
//
//   Png/Draw                    drawing one A4 600-dpi page (4961 x 7016) on
//                               a white RGB32 image, as pikoran-sheet does
//                               (the image made before the timing starts)
//   Png/QtWriter/palette:P      that page through Qt's own PNG writer
//                               (QImage::save), as pikoran-sheet wrote it before
//   Png/DrawStrips/rows:R       drawing it strip by strip, R rows a strip
//   Png/Encode/palette:P/deflater:D/level:L/small:S
//                               that page through EncodePngStrips, its strips
//                               copied from the page drawn once:
//                               deflater 0 the encoder's own (SparseDeflater,
//                               png/sparse_deflate.h), 1 zlib at level L (0:
//                               level 3's matching, every string of a long
//                               match remembered), 2 libdeflate at level L;
//                               small:1 the default page of 320 x 441 instead
// palette:0 is a problem sheet with the default options (a red long hand,
// so 257 colours at 600 dpi: an RGB PNG); palette:1 the same with --hands
// none (greys only: a palette PNG). The bytes counter is the file's size.
// zlib and libdeflate are here only, for measuring: the program uses the
// encoder's own deflater.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "exporter/export_options.h"
#include "output/page_writers.h"
#include "output/png_strips.h"
#include "output/sheets.h"
#include "png/sparse_deflate.h"
#include "problem/random_source.h"

namespace pikoran {
namespace {

using Bytes = std::vector<std::uint8_t>;

// zlib's memory level: tables of this size fit the caches better than the
// default 8, measured 10% faster for files no larger.
constexpr int kMemoryLevel = 6;
// zlib's level 3 quick matching, but every string of a long match
// remembered as level 4 and up do (see Compressor).
constexpr int kQuickFull = 0;

// The zlib stream of the filtered rows of one image. zlib makes raw
// deflate; the header and the checksum are ours (see Adler32).
//
// A row whose bytes are all one value (a blank stretch of the page: white
// in a palette image, or a row the same as the one above in an RGB image)
// is compressed with zlib's run-length strategy, which codes such rows as
// tightly as its full search and several times faster; other rows with the
// full search.
class Compressor {
 public:
  // `level`: a zlib level, or kQuickFull.
  explicit Compressor(int level) : level_(level == kQuickFull ? 3 : level) {
    if (deflateInit2(&z_, level_, Z_DEFLATED, -15, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw std::runtime_error("zlib: out of memory");
    }
    // Level 3's quick matching, but every string of a long match is
    // remembered, as level 4 and up do.
    if (level == kQuickFull) deflateTune(&z_, 4, 258, 258, 64);
    data_ = {0x78, 0x9c};  // deflate, 32 KiB window, default level, check bits
    z_.next_out = out_.data();
    z_.avail_out = static_cast<uInt>(out_.size());
  }
  ~Compressor() { deflateEnd(&z_); }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  void Row(const std::uint8_t* bytes, std::size_t size) {
    const bool uniform = size < 3 || std::memcmp(bytes + 1, bytes + 2, size - 2) == 0;
    const int strategy = uniform ? Z_RLE : Z_DEFAULT_STRATEGY;
    if (strategy != strategy_) {
      z_.avail_in = 0;
      while (Collect(deflateParams(&z_, level_, strategy)) == Z_BUF_ERROR) {
      }
      strategy_ = strategy;
    }
    adler_ = Adler32(adler_, bytes, size);
    z_.next_in = const_cast<Bytef*>(bytes);
    z_.avail_in = static_cast<uInt>(size);
    while (z_.avail_in > 0) Collect(deflate(&z_, Z_NO_FLUSH));
  }

  // The whole stream, checksum included.
  Bytes Finish() {
    while (Collect(deflate(&z_, Z_FINISH)) != Z_STREAM_END) {
    }
    for (int shift = 24; shift >= 0; shift -= 8)
      data_.push_back(static_cast<std::uint8_t>(adler_ >> shift));
    return std::move(data_);
  }

 private:
  // Keeps what the zlib call just made wrote into out_, gives it all of out_
  // again for the next call, and passes the call's result on.
  int Collect(int result) {
    if (result == Z_STREAM_ERROR) throw std::runtime_error("zlib: stream error");
    data_.insert(data_.end(), out_.data(), out_.data() + (out_.size() - z_.avail_out));
    z_.next_out = out_.data();
    z_.avail_out = static_cast<uInt>(out_.size());
    return result;
  }

  z_stream z_{};
  int level_;
  int strategy_ = Z_DEFAULT_STRATEGY;
  std::uint32_t adler_ = 1;
  std::array<Bytef, 1 << 16> out_{};
  Bytes data_;
};

class ZlibSink : public PngRowSink {
 public:
  explicit ZlibSink(int level) : compressor_(level) {}
  std::uint8_t* Room(std::size_t size) override {
    row_.resize(std::max(row_.size(), size));
    return row_.data();
  }
  void Wrote(std::size_t size) override { compressor_.Row(row_.data(), size); }
  Bytes Finish() override { return compressor_.Finish(); }

 private:
  Compressor compressor_;
  std::vector<std::uint8_t> row_;
};

// libdeflate compresses a whole buffer in one call: the rows are gathered
// first, in a buffer of the filtered image's size, `size` bytes (and the
// one more that FilterUp may write).
class LibdeflateSink : public PngRowSink {
 public:
  LibdeflateSink(int level, std::size_t size)
      : level_(level), rows_(new std::uint8_t[size + 1]), size_(size) {}
  std::uint8_t* Room(std::size_t size) override {
    if (used_ + size > size_ + 1) throw std::logic_error("more rows than the image holds");
    return rows_.get() + used_;
  }
  void Wrote(std::size_t size) override { used_ += size; }
  Bytes Finish() override {
    struct Free {
      void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
    };
    const std::unique_ptr<libdeflate_compressor, Free> compressor(
        libdeflate_alloc_compressor(level_));
    if (!compressor) throw std::runtime_error("libdeflate: out of memory");
    Bytes stream(libdeflate_zlib_compress_bound(compressor.get(), used_));
    const std::size_t size = libdeflate_zlib_compress(compressor.get(), rows_.get(), used_,
                                                      stream.data(), stream.size());
    if (size == 0) throw std::runtime_error("libdeflate: stream error");
    stream.resize(size);
    return stream;
  }

 private:
  int level_;
  std::unique_ptr<std::uint8_t[]> rows_;
  std::size_t size_;
  std::size_t used_ = 0;
};

enum Deflater { kOwn = 0, kZlib = 1, kLibdeflate = 2 };

PngSinkMaker Sinks(Deflater deflater, int level) {
  switch (deflater) {
    case kZlib:
      return [level](std::size_t, bool) { return std::make_unique<ZlibSink>(level); };
    case kLibdeflate:
      return
          [level](std::size_t size, bool) { return std::make_unique<LibdeflateSink>(level, size); };
    default:
      return {};
  }
}

// The sheets the exporter makes for `options` (which give a seed).
std::vector<NumberedSheet> SheetsOf(const ExportOptions& options) {
  SeededRandom random(*options.seed);
  return MakeSheets(options.job, random);
}

// The sample pages, drawn once: A4 at 600 dpi, or the default size.
const QImage& Page(bool palette, bool small = false) {
  static std::map<std::pair<bool, bool>, QImage> pages;
  auto found = pages.find({palette, small});
  if (found == pages.end()) {
    std::vector<std::string> args = {"-o", "page.png", "--seed=2026",
                                     small ? "--size=320x441" : "--size=4961x7016"};
    if (palette) args.push_back("--hands=none");
    const ExportOptions options = ParseExportArguments(args);
    QImage page;
    DrawImagePage(options.job, SheetsOf(options).front(), 0, page);
    found = pages.emplace(std::pair{palette, small}, page).first;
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
// Every compressor's file is checked against the encoder's own before the
// time starts: the same image once decoded.
void Encode(benchmark::State& state) {
  const QImage& page = Page(state.range(0) != 0, state.range(3) != 0);
  const PngSinkMaker sinks =
      Sinks(static_cast<Deflater>(state.range(1)), static_cast<int>(state.range(2)));
  const PngStrips strips{page.size()};
  const RowPainter copy = CopyRows(page);
  QImage strip;
  const QByteArray first = EncodePngStrips(strips, copy, strip, sinks);  // the strip made
  if (QImage::fromData(first, "PNG").convertToFormat(QImage::Format_RGB32) != page) {
    state.SkipWithError("the file does not decode to the page");
    return;
  }
  qsizetype size = first.size();
  for (auto _ : state) size = EncodePngStrips(strips, copy, strip, sinks).size();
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
    ->ArgNames({"palette", "deflater", "level", "small"})
    ->ArgsProduct({{0, 1}, {0}, {0}, {0, 1}})
    ->ArgsProduct({{0, 1}, {1}, {0, 6}, {0, 1}})
    ->ArgsProduct({{0, 1}, {2}, {4, 5, 6, 7, 8, 9}, {0}})
    ->ArgsProduct({{0, 1}, {2}, {1, 6}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->Repetitions(3);

}  // namespace
}  // namespace pikoran
