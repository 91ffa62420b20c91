// SPDX-License-Identifier: MIT
// PNG files of images that come a strip of rows at a time.
//
// The pixels are 32-bit words 0xffRRGGBB (the layout of Qt's RGB32 images,
// every pixel opaque). A page of a sheet holds few colours: white, black,
// the hand colours and the greys of smoothed text. The encoder counts them
// (no quantising: every colour is kept exactly) and writes
// - a palette PNG when the image holds at most 256 colours, at 1, 2, 4 or 8
//   bits a pixel as the count allows, rows unfiltered;
// - an 8-bit RGB PNG otherwise, each row filtered against the row above
//   (on a sheet most rows repeat the one above, or nearly).
// Either way the decoded file equals the image pixel for pixel. The dots per
// metre go into a pHYs chunk.
//
// The rows are filtered strip by strip straight into the buffer of a
// SparseDeflater (sparse_deflate.h), which passes over the runs of zeros
// that make up nearly all of a page's filtered rows: an A4 page at 600 dpi
// (139 MB as an image) is written with a strip of 11 MB and the deflater's
// 2 MB. Other compressors can be put in its place for measuring
// (PngRowSink; bench/png_bench.cpp has zlib's and libdeflate's).
//
// Nothing here knows how the rows are made: output/png_strips.h draws them
// with Qt. Safe to call from several threads at once, each with its own
// source of strips.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pikoran {

// An image given strip by strip: `stripRows` rows at a time (the last strip
// may have fewer).
struct PngImage {
  int width = 0;
  int height = 0;
  int stripRows = 0;      // 1 to height; height for an image given whole
  int dotsPerMeterX = 0;  // for the pHYs chunk; both 0: no pHYs chunk
  int dotsPerMeterY = 0;
};

// The rows of one strip: image row `top` + y is at `first` + y * `stride`.
struct PngStripRows {
  const std::uint32_t* first = nullptr;
  std::ptrdiff_t stride = 0;  // in pixels
};

// The strip whose first row is image row `top` (a multiple of stripRows);
// its rows stay valid until the next call. The encoder asks for each strip
// twice, once to count the colours (until a 257th is found) and once to
// filter and compress its rows, but not again for the strip it asked for
// last.
using PngStripSource = std::function<PngStripRows(int top)>;

// Where the filtered rows go, one by one: each its filter type and its
// bytes, written into Room(size) (at most one byte more than the row is
// written there), then given with Wrote().
class PngRowSink {
 public:
  virtual ~PngRowSink() = default;
  virtual std::uint8_t* Room(std::size_t size) = 0;
  virtual void Wrote(std::size_t size) = 0;
  // The zlib stream of all rows, checksum included.
  virtual std::vector<std::uint8_t> Finish() = 0;
};

// A sink for `size` bytes of filtered rows in all; `palette`: whether the
// rows are palette indices (else RGB filtered against the row above).
using PngSinkMaker = std::function<std::unique_ptr<PngRowSink>(std::size_t size, bool palette)>;

// The PNG file of `image`, its rows from `strips`, compressed by the sink
// `sinks` makes (none given: the SparseDeflater). Throws
// std::invalid_argument for an image without pixels.
std::vector<std::uint8_t> EncodePng(const PngImage& image, const PngStripSource& strips,
                                    const PngSinkMaker& sinks = {});

}  // namespace pikoran
