// SPDX-License-Identifier: MIT
// PNG files of the pages the exporter draws: the pages are drawn into
// QImages of format RGB32, a strip of rows at a time, and the strips fed
// to the encoder of png/png_encoder.h. For an image of a few thousand
// pixels, where a palette can cost more than it saves, the file Qt's own
// writer makes is kept when that is smaller. Either way the decoded file
// equals the image pixel for pixel. The image's dots per metre go into a
// pHYs chunk, as Qt's writer does.
//
// Qt's writer (libpng) tries all five row filters on every RGB row, which
// takes most of its time, and cannot choose its compressor: hence the
// encoder of our own. Measured on A4 pages at 600 dpi in bench/png_bench.cpp.
//
// Safe to call from several threads at once, each with its own strip.
#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>

#include "png/png_encoder.h"

namespace pikoran {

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
// `sinks`: another compressor than the encoder's own, for measuring.
// Throws Error when there is no memory for the strip.
QByteArray EncodePngStrips(const PngStrips& image, const RowPainter& draw, QImage& strip,
                           const PngSinkMaker& sinks = {});

// A RowPainter that copies the rows of `image` (format RGB32, as wide as
// the strips); rows outside it are left as they are. `image` must outlive it.
RowPainter CopyRows(const QImage& image);

// The PNG file of `image` (format RGB32).
QByteArray EncodePng(const QImage& image, const PngSinkMaker& sinks = {});

}  // namespace pikoran
