// SPDX-License-Identifier: MIT
// PNG files of the pages the exporter draws.
//
// A page is drawn into QImages of format RGB32, every pixel opaque, a strip
// of rows at a time. It holds few colours: white, black, the hand colours
// and the greys of smoothed text. The encoder counts them (no quantising: every colour is kept
// exactly) and writes
// - a palette PNG when the image holds at most 256 colours, at 1, 2, 4 or 8
//   bits a pixel as the count allows, rows unfiltered;
// - an 8-bit RGB PNG otherwise, each row filtered against the row above
//   (on a sheet most rows repeat the one above, or nearly);
// - for an image of a few thousand pixels, where a palette can cost more
//   than it saves, the file Qt's own writer makes when that is smaller.
// Either way the decoded file equals the image pixel for pixel. The image's
// dots per metre go into a pHYs chunk, as Qt's writer does.
//
// The file is put together here: Qt's writer (libpng) tries all five row
// filters on every RGB row, which takes most of its time, and cannot choose
// its compressor. The rows are filtered strip by strip straight into the
// buffer of a SparseDeflater (sparse_deflate.h), which passes over the runs
// of zeros that make up nearly all of a page's filtered rows: an A4 page at
// 600 dpi (139 MB as an image) is written with a strip of 11 MB and the
// deflater's 2 MB. zlib row by row (run-length coding for blank rows, see
// Compressor in the .cpp) and libdeflate (which needs every filtered row
// in one buffer) remain for measuring. Measured on A4 pages at 600 dpi in
// bench/png_bench.cpp.
//
// Safe to call from several threads at once, each with its own strip.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace pikoran {

enum class PngDeflater {
  kChosen,      // what measured best for the image's kind of PNG
  kZlib,        // zlib, row by row: level 1 to 9, or 0 for level 3's quick
                // matching with every string of a long match remembered
  kLibdeflate,  // libdeflate, the whole image at once: level 1 to 12
  kSparse,      // SparseDeflater (sparse_deflate.h), strip by strip; the
                // level is not used
};

// How the rows are compressed: the chosen way, or another for measuring.
struct PngCompression {
  PngDeflater deflater = PngDeflater::kChosen;
  int level = 0;
};

// An image to be drawn strip by strip: `rows` of its rows at a time (the
// last strip may have fewer), each drawn with `overlap` rows more above and
// below that are not used. Qt draws a shape that leaves the image a little
// differently near the edge it leaves by (its stroker simplifies what lies
// outside), so rows near a strip's edge could differ from those of the
// whole image; `overlap` keeps them away from the rows used.
struct PngStrips {
  QSize size;  // of the whole image
  int rows = 512;
  int overlap = 32;
  int dotsPerMeterX = 0;  // for the pHYs chunk; 0: a new image's
  int dotsPerMeterY = 0;
};

// Draws rows `first` to `first` + strip.height() - 1 of the image into
// `strip` (`first` may be below 0 and the rows may reach past the image's
// end: those are not used).
using RowPainter = std::function<void(QImage& strip, int first)>;

// The PNG file of the image `draw` draws, strip by strip into `strip` (an
// RGB32 image made, or kept from an earlier image of the same strips): the
// image is never in memory whole, nor are its filtered rows. Each strip is
// drawn twice, once to count the colours (until a 257th is found) and once
// to filter and compress its rows; a strip drawn last by the count is not
// drawn again. An image of a few thousand pixels is drawn in one strip.
// Throws Error when there is no memory for the strip or the compressor fails.
QByteArray EncodePngStrips(const PngStrips& image, const RowPainter& draw, QImage& strip,
                           PngCompression compression = {});

// A RowPainter that copies the rows of `image` (format RGB32, as wide as
// the strips); rows outside it are left as they are. `image` must outlive it.
RowPainter CopyRows(const QImage& image);

// The PNG file of `image` (format RGB32).
QByteArray EncodePng(const QImage& image, PngCompression compression = {});

// zlib's Adler-32 checksum of `size` bytes, continuing from `adler` (1 to
// start): the same value as zlib's adler32(), quicker over runs of zeros.
std::uint32_t Adler32(std::uint32_t adler, const std::uint8_t* data, std::size_t size);

}  // namespace pikoran
