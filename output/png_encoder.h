// SPDX-License-Identifier: MIT
// PNG files of the pages the exporter draws.
//
// A page is drawn into a QImage of format RGB32, every pixel opaque. It
// holds few colours: white, black, the hand colours and the greys of
// smoothed text. EncodePng counts them (no quantising: every colour is kept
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
// its compressor. The rows are filtered into the image's own memory, so
// that the whole filtered image lies in one buffer without a second one of
// its size, and compressed in one call by SparseDeflate (sparse_deflate.h),
// which passes over the runs of zeros that make up nearly all of a page's
// filtered rows; zlib row by row (run-length coding for blank rows, see
// Compressor in the .cpp) and libdeflate remain for measuring. Measured on
// A4 pages at 600 dpi in bench/png_bench.cpp.
//
// Safe to call from several threads at once, each with its own image.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>

namespace pikoran {

enum class PngDeflater {
  kChosen,      // what measured best for the image's kind of PNG
  kZlib,        // zlib, row by row: level 1 to 9, or 0 for level 3's quick
                // matching with every string of a long match remembered
  kLibdeflate,  // libdeflate, the whole image at once: level 1 to 12
  kSparse,      // SparseDeflate (sparse_deflate.h), the whole image at once;
                // the level is not used
};

// How the rows are compressed: the chosen way, or another for measuring.
struct PngCompression {
  PngDeflater deflater = PngDeflater::kChosen;
  int level = 0;
};

// The PNG file of `image` (format RGB32). Throws Error when the compressor
// fails.
QByteArray EncodePng(const QImage& image, PngCompression compression = {});

// The same file, made in the image's own memory: the image's pixels are
// lost (filtered rows are left in their place), and no second buffer of
// the image's size is needed. For a page that is drawn anew anyway.
QByteArray EncodePngInPlace(QImage& image, PngCompression compression = {});

// zlib's Adler-32 checksum of `size` bytes, continuing from `adler` (1 to
// start): the same value as zlib's adler32(), quicker over runs of zeros.
std::uint32_t Adler32(std::uint32_t adler, const std::uint8_t* data, std::size_t size);

}  // namespace pikoran
