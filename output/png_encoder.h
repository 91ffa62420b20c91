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
// The file is put together here and compressed with zlib directly: Qt's
// writer (libpng) tries all five row filters on every RGB row, which takes
// most of its time, and neither lets zlib be tuned nor switch to run-length
// coding for blank rows (see Compressor in the .cpp). Measured on A4 pages
// at 600 dpi in bench/png_bench.cpp.
//
// Safe to call from several threads at once, each with its own image.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>

namespace pikoran {

// The PNG file of `image` (format RGB32). `level` 1 to 9 compresses at that
// plain zlib level instead of the setting chosen by measurement (for
// measuring); -1 keeps the chosen one. Throws Error when zlib fails.
QByteArray EncodePng(const QImage& image, int level = -1);

// zlib's Adler-32 checksum of `size` bytes, continuing from `adler` (1 to
// start): the same value as zlib's adler32(), quicker over runs of zeros.
std::uint32_t Adler32(std::uint32_t adler, const std::uint8_t* data, std::size_t size);

}  // namespace pikoran
