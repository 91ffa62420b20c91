// SPDX-License-Identifier: MIT
// Small helpers for probing the pixels of a QImage.
#pragma once

#include <QColor>
#include <QImage>

#include "problem/color.h"

namespace pikoran::test {

// The hands' colours the pixel tests draw with, to tell them apart.
inline constexpr Color kLongHand{30, 144, 255};
inline constexpr Color kShortHand{128, 0, 128};

// An image of the given size and dpi, every pixel `fill`.
inline QImage Blank(int width, int height, QColor fill = Qt::white, int dpi = 96) {
  QImage image(width, height, QImage::Format_RGB32);
  const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(fill);
  return image;
}

// A page drawn once for every test that looks at it (an A4 page at 600 dpi
// takes a while to draw, and the tests only read it), with the scale it was
// drawn at, which Scaled reads.
struct Drawing {
  QImage image;
  float scale = 0;
};

inline bool IsDark(QRgb pixel) { return qGray(pixel) < 96; }

inline QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y); }

}  // namespace pikoran::test
