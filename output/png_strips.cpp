// SPDX-License-Identifier: MIT
#include "output/png_strips.h"

#include <QBuffer>
#include <algorithm>
#include <cstring>
#include <string>

#include "problem/error.h"

namespace pikoran {

namespace {

// Images of at most this many pixels are also written by Qt's writer, and
// the smaller file kept.
constexpr qint64 kTinyImage = 4096;

QByteArray QtWriterFile(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

QByteArray EncodePngStrips(const PngStrips& image, const RowPainter& draw, QImage& strip,
                           const PngSinkMaker& sinks) {
  const int width = image.size.width(), height = image.size.height();
  Q_ASSERT(width > 0 && height > 0);
  // A tiny image is drawn whole: Qt's writer makes its file too.
  const bool tiny = qint64{width} * height <= kTinyImage;
  const int rows = tiny ? height : std::clamp(image.rows, 1, height);
  const int overlap = rows == height ? 0 : std::max(image.overlap, 0);
  const QSize stripSize(width, rows + 2 * overlap);
  if (strip.size() != stripSize || strip.format() != QImage::Format_RGB32) {
    strip = QImage(stripSize, QImage::Format_RGB32);
    if (strip.isNull()) {
      // Named by the image's size, the one the user chose.
      throw Error("not enough memory for a page of " + std::to_string(width) + " x " +
                  std::to_string(height) + " pixels");
    }
  }
  PngImage png;
  png.width = width;
  png.height = height;
  png.stripRows = rows;
  png.dotsPerMeterX = image.dotsPerMeterX > 0 ? image.dotsPerMeterX : strip.dotsPerMeterX();
  png.dotsPerMeterY = image.dotsPerMeterY > 0 ? image.dotsPerMeterY : strip.dotsPerMeterY();
  const auto drawStrip = [&](int top) {
    draw(strip, top - overlap);
    return PngStripRows{reinterpret_cast<const std::uint32_t*>(strip.constScanLine(overlap)),
                        strip.bytesPerLine() / 4};
  };
  const std::vector<std::uint8_t> bytes = EncodePng(png, drawStrip, sinks);
  QByteArray file(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<qsizetype>(bytes.size()));
  if (tiny) {
    // On a tiny image the palette can outweigh what it saves: Qt's file is
    // made too (of the one strip, the whole image), and the smaller one kept.
    QImage whole = strip;
    whole.setDotsPerMeterX(png.dotsPerMeterX);
    whole.setDotsPerMeterY(png.dotsPerMeterY);
    QByteArray qt = QtWriterFile(whole);
    if (!qt.isEmpty() && qt.size() < file.size()) return qt;
  }
  return file;
}

RowPainter CopyRows(const QImage& image) {
  return [&image](QImage& into, int first) {
    for (int y = 0; y < into.height(); ++y) {
      const int row = first + y;
      if (row < 0 || row >= image.height()) continue;
      std::memcpy(into.scanLine(y), image.constScanLine(row),
                  static_cast<std::size_t>(image.width()) * 4);
    }
  };
}

QByteArray EncodePng(const QImage& image, const PngSinkMaker& sinks) {
  Q_ASSERT(image.format() == QImage::Format_RGB32);
  PngStrips strips;
  strips.size = image.size();
  strips.rows = 256;
  strips.overlap = 0;
  strips.dotsPerMeterX = image.dotsPerMeterX();
  strips.dotsPerMeterY = image.dotsPerMeterY();
  QImage strip;
  return EncodePngStrips(strips, CopyRows(image), strip, sinks);
}

}  // namespace pikoran
