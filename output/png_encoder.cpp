// SPDX-License-Identifier: MIT
#include "output/png_encoder.h"

#include <libdeflate.h>
#include <zlib.h>

#include <QBuffer>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "output/sparse_deflate.h"
#include "problem/error.h"

namespace pikoran {

namespace {

constexpr int kMaxColours = 256;
// Images of at most this many pixels are also written by Qt's writer, and
// the smaller file kept.
constexpr qint64 kTinyImage = 4096;
// zlib's memory level: tables of this size fit the caches better than the
// default 8, measured 10% faster for files no larger.
constexpr int kMemoryLevel = 6;
// zlib's level 3 quick matching, but every string of a long match
// remembered as level 4 and up do (see Compressor).
constexpr int kQuickFull = 0;
// The compression chosen by measuring A4 pages at 600 dpi (bench/png_bench.cpp,
// figures in docs/benchmarks.md): SparseDeflate for both kinds. On the RGB
// page it takes a third of the time of libdeflate's level 7 (the choice
// before it) and of zlib's best, for a file 3% smaller; on the palette page
// less time than either for a file 6% smaller.
constexpr PngCompression kRgbChoice{PngDeflater::kSparse, 0};
constexpr PngCompression kPaletteChoice{PngDeflater::kSparse, 0};
// PNG row filter types.
constexpr std::uint8_t kFilterNone = 0;
constexpr std::uint8_t kFilterUp = 2;

// The distinct colours of an image in the order they first appear, at most
// 256, found by open addressing in a table kept at most a quarter full.
class Palette {
 public:
  Palette() { slots_.fill(-1); }

  // The index of `colour`, added if new; -1 when 256 others are there.
  int IndexOf(QRgb colour) {
    std::uint32_t slot = (colour * 0x9E3779B1u) >> (32 - kSlotBits);
    for (;; slot = (slot + 1) & (kSlots - 1)) {
      const int index = slots_[slot];
      if (index < 0) break;
      if (colours_[index] == colour) return index;
    }
    if (count_ == kMaxColours) return -1;
    slots_[slot] = static_cast<std::int16_t>(count_);
    colours_[count_] = colour;
    return count_++;
  }

  int size() const { return count_; }
  QRgb colour(int index) const { return colours_[index]; }

 private:
  static constexpr int kSlotBits = 10;
  static constexpr std::uint32_t kSlots = 1u << kSlotBits;
  std::array<std::int16_t, kSlots> slots_;
  std::array<QRgb, kMaxColours> colours_{};
  int count_ = 0;
};

// Writes the palette index of each pixel of `row`; false when the row
// brings a 257th colour. Runs of one colour cost one comparison a pixel.
bool IndexRow(Palette& palette, const QRgb* row, int width, std::uint8_t* out) {
  QRgb last = row[0];
  int index = palette.IndexOf(last);
  for (int x = 0; x < width; ++x) {
    if (row[x] != last) {
      last = row[x];
      index = palette.IndexOf(last);
    }
    if (index < 0) return false;
    out[x] = static_cast<std::uint8_t>(index);
  }
  return true;
}

const QRgb* Row(const QImage& image, int y) {
  return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

void Put32(QByteArray& out, std::uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes, 4);
}

// Appends a chunk: length, type, data, and the CRC of type and data.
void Chunk(QByteArray& png, const char* type, const QByteArray& data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  const qsizetype start = png.size();
  png.append(type, 4);
  png.append(data);
  const auto* typeAndData = reinterpret_cast<const Bytef*>(png.constData() + start);
  Put32(png, static_cast<std::uint32_t>(crc32(0, typeAndData, static_cast<uInt>(data.size() + 4))));
}

}  // namespace

std::uint32_t Adler32(std::uint32_t adler, const std::uint8_t* data, std::size_t size) {
  constexpr std::uint64_t kModulus = 65521;
  std::uint64_t a = adler & 0xffff, b = adler >> 16;
  std::size_t i = 0;
  while (i < size) {
    // 64 KiB at most between reductions: a stays below 2^25, b below 2^41.
    const std::size_t end = std::min(size, i + 65536);
    for (; i + 8 <= end; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, data + i, 8);
      if (word == 0) {
        b += 8 * a;  // eight zero bytes leave a as it is and add it to b eight times
        continue;
      }
      for (int k = 0; k < 8; ++k) {
        a += data[i + k];
        b += a;
      }
    }
    for (; i < end; ++i) {
      a += data[i];
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
  }
  return static_cast<std::uint32_t>(b << 16 | a);
}

namespace {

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
      throw Error("PNG encoding failed: out of memory");
    }
    // Level 3's quick matching, but every string of a long match is
    // remembered, as level 4 and up do.
    if (level == kQuickFull) deflateTune(&z_, 4, 258, 258, 64);
    data_.append("\x78\x9c", 2);  // deflate, 32 KiB window, default level, check bits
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
  QByteArray Finish() {
    while (Collect(deflate(&z_, Z_FINISH)) != Z_STREAM_END) {
    }
    Put32(data_, adler_);
    return std::move(data_);
  }

 private:
  // Keeps what the zlib call just made wrote into out_, gives it all of out_
  // again for the next call, and passes the call's result on.
  int Collect(int result) {
    if (result == Z_STREAM_ERROR) throw Error("PNG encoding failed: zlib stream error");
    data_.append(reinterpret_cast<const char*>(out_.data()),
                 static_cast<qsizetype>(out_.size() - z_.avail_out));
    z_.next_out = out_.data();
    z_.avail_out = static_cast<uInt>(out_.size());
    return result;
  }

  z_stream z_{};
  int level_;
  int strategy_ = Z_DEFAULT_STRATEGY;
  std::uint32_t adler_ = 1;
  std::array<Bytef, 1 << 16> out_{};
  QByteArray data_;
};

// Writes the R, G, B bytes of `pixels` less those of `above` (the first
// row: less zero), and one byte more that the next write covers.
void FilterUp(const QRgb* pixels, const QRgb* above, int width, std::uint8_t* out) {
  if (above && std::memcmp(pixels, above, static_cast<std::size_t>(width) * 4) == 0) {
    // The same as the row above, as most rows of a sheet are.
    std::memset(out, 0, static_cast<std::size_t>(width) * 3);
    return;
  }
  static const QRgb kNothing = 0;
  const QRgb* q = above ? above : &kNothing;
  const std::size_t step = above ? 1 : 0;
  for (int x = 0; x < width; ++x, out += 3, q += step) {
    const std::uint32_t p = pixels[x];
    // Byte by byte p - q, modulo 256, in one word: 0xAARRGGBB.
    const std::uint32_t d = ((p | 0x80808080u) - (*q & 0x7f7f7f7fu)) ^ ((p ^ ~*q) & 0x80808080u);
    // 0x00BBGGRR: stored, R, G, B and a zero byte, in that order.
    const std::uint32_t rgb = __builtin_bswap32(d) >> 8;
    std::memcpy(out, &rgb, 4);
  }
}

// Writes the palette indices of `pixels`, packed `bitDepth` bits a pixel.
void PackIndices(Palette& palette, const QRgb* pixels, int width, int bitDepth,
                 std::vector<std::uint8_t>& indices, std::uint8_t* out) {
  IndexRow(palette, pixels, width, indices.data());  // every colour is known by now
  if (bitDepth == 8) {
    std::memcpy(out, indices.data(), static_cast<std::size_t>(width));
    return;
  }
  std::fill(out, out + (static_cast<std::size_t>(width) * bitDepth + 7) / 8, 0);
  const int perByte = 8 / bitDepth;
  for (int x = 0; x < width; ++x) {
    const int shift = 8 - bitDepth * (x % perByte + 1);
    out[x / perByte] = static_cast<std::uint8_t>(out[x / perByte] | indices[x] << shift);
  }
}

// The filtered rows of an image, one after the other: each its filter type
// and `rowBytes` bytes.
struct FilteredRows {
  const std::uint8_t* data;
  std::size_t rowBytes;
  int rows;
  std::size_t size() const { return (rowBytes + 1) * static_cast<std::size_t>(rows); }
};

// Filters the image's rows into its own memory, from its start: palette
// indices packed `bitDepth` bits a pixel, unfiltered; RGB bytes filtered
// against the row above without a palette. The pixels are lost, but the
// page needs no second buffer of its size.
//
// Row y's filtered bytes go to y * (rowBytes + 1). A pixel takes 4 bytes and
// at most 3 once filtered, so they end at or before the end of row y's
// pixels: each row is filtered into `filtered` first and then put in place,
// and the rows below are untouched when their turn comes. The RGB filter
// also needs the pixels of the row above; on the first few rows of an image
// the filtered row reaches into them, and those are kept in `above` before.
FilteredRows FilterInPlace(QImage& image, Palette* palette, int bitDepth) {
  const int width = image.width();
  const std::size_t stride = static_cast<std::size_t>(image.bytesPerLine());
  const std::size_t rowBytes = palette ? (static_cast<std::size_t>(width) * bitDepth + 7) / 8
                                       : static_cast<std::size_t>(width) * 3;
  std::uint8_t* const bits = image.bits();
  std::vector<std::uint8_t> filtered(rowBytes +
                                     2);  // the filter type, the bytes, room for FilterUp
  std::vector<std::uint8_t> indices(palette ? static_cast<std::size_t>(width) : 0);
  std::vector<QRgb> above(palette ? 0 : static_cast<std::size_t>(width));
  const QRgb* previous = nullptr;
  for (int y = 0; y < image.height(); ++y) {
    const std::size_t row = static_cast<std::size_t>(y);
    const auto* pixels = reinterpret_cast<const QRgb*>(bits + row * stride);
    if (palette) {
      filtered[0] = kFilterNone;
      PackIndices(*palette, pixels, width, bitDepth, indices, filtered.data() + 1);
    } else {
      filtered[0] = kFilterUp;
      FilterUp(pixels, previous, width, filtered.data() + 1);
      previous = pixels;
      if ((row + 1) * (rowBytes + 1) > row * stride) {
        std::memcpy(above.data(), pixels, static_cast<std::size_t>(width) * 4);
        previous = above.data();
      }
    }
    std::memcpy(bits + row * (rowBytes + 1), filtered.data(), rowBytes + 1);
  }
  return {bits, rowBytes, image.height()};
}

// The zlib stream of the rows, compressed row by row.
QByteArray CompressWithZlib(const FilteredRows& rows, int level) {
  Compressor compressor(level);
  for (int y = 0; y < rows.rows; ++y) {
    compressor.Row(rows.data + static_cast<std::size_t>(y) * (rows.rowBytes + 1),
                   rows.rowBytes + 1);
  }
  return compressor.Finish();
}

// The zlib stream of the rows, compressed in one call.
QByteArray CompressWithLibdeflate(const FilteredRows& rows, int level) {
  struct Free {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
  };
  const std::unique_ptr<libdeflate_compressor, Free> compressor(libdeflate_alloc_compressor(level));
  if (!compressor) throw Error("PNG encoding failed: out of memory");
  // The memory of the bound is only reserved: the pages the stream does
  // not reach are never touched.
  QByteArray stream(
      static_cast<qsizetype>(libdeflate_zlib_compress_bound(compressor.get(), rows.size())),
      Qt::Uninitialized);
  const std::size_t size =
      libdeflate_zlib_compress(compressor.get(), rows.data, rows.size(), stream.data(),
                               static_cast<std::size_t>(stream.size()));
  if (size == 0) throw Error("PNG encoding failed: libdeflate stream error");
  stream.truncate(static_cast<qsizetype>(size));
  return stream;
}

QByteArray CompressRows(const FilteredRows& rows, PngCompression compression) {
  switch (compression.deflater) {
    case PngDeflater::kLibdeflate:
      return CompressWithLibdeflate(rows, compression.level);
    case PngDeflater::kSparse:
      return SparseDeflate(rows.data, rows.size());
    default:
      return CompressWithZlib(rows, compression.level);
  }
}

// The file around the compressed rows.
QByteArray PngFile(const QImage& image, const Palette* palette, int bitDepth,
                   const QByteArray& rows) {
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  png.reserve(rows.size() + 1024);
  QByteArray header;
  Put32(header, static_cast<std::uint32_t>(image.width()));
  Put32(header, static_cast<std::uint32_t>(image.height()));
  header.append(static_cast<char>(bitDepth));
  header.append(palette ? '\3' : '\2');  // palette, or RGB
  header.append(QByteArray(3, '\0'));    // deflate, adaptive filtering, not interlaced
  Chunk(png, "IHDR", header);
  if (palette) {
    QByteArray entries;
    for (int i = 0; i < palette->size(); ++i) {
      const QRgb c = palette->colour(i);
      entries.append(static_cast<char>(qRed(c)));
      entries.append(static_cast<char>(qGreen(c)));
      entries.append(static_cast<char>(qBlue(c)));
    }
    Chunk(png, "PLTE", entries);
  }
  if (image.dotsPerMeterX() > 0 || image.dotsPerMeterY() > 0) {
    QByteArray phys;
    Put32(phys, static_cast<std::uint32_t>(image.dotsPerMeterX()));
    Put32(phys, static_cast<std::uint32_t>(image.dotsPerMeterY()));
    phys.append('\1');  // per metre
    Chunk(png, "pHYs", phys);
  }
  constexpr qsizetype kIdatSize = 1 << 20;
  for (qsizetype at = 0; at < rows.size(); at += kIdatSize)
    Chunk(png, "IDAT", rows.mid(at, kIdatSize));
  Chunk(png, "IEND", QByteArray());
  return png;
}

QByteArray QtWriterFile(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

QByteArray EncodePngInPlace(QImage& image, PngCompression compression) {
  Q_ASSERT(image.format() == QImage::Format_RGB32);
  // Count the colours; stop at the first one that does not fit.
  Palette palette;
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(image.width()));
  bool fits = true;
  for (int y = 0; fits && y < image.height(); ++y) {
    fits = IndexRow(palette, Row(image, y), image.width(), indices.data());
  }
  const int colours = palette.size();
  const int bitDepth = !fits ? 8 : colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
  if (compression.deflater == PngDeflater::kChosen)
    compression = fits ? kPaletteChoice : kRgbChoice;
  // On a tiny image the palette can outweigh what it saves: Qt's file is
  // made too, while the pixels are there, and the smaller one kept.
  const bool tiny = qint64{image.width()} * image.height() <= kTinyImage;
  const QByteArray qt = tiny ? QtWriterFile(image) : QByteArray();

  Palette* used = fits ? &palette : nullptr;
  const FilteredRows rows = FilterInPlace(image, used, bitDepth);
  QByteArray png = PngFile(image, used, bitDepth, CompressRows(rows, compression));
  if (!qt.isEmpty() && qt.size() < png.size()) return qt;
  return png;
}

QByteArray EncodePng(const QImage& image, PngCompression compression) {
  QImage copy = image;  // its pixels are copied when the encoder writes to them
  return EncodePngInPlace(copy, compression);
}

}  // namespace pikoran
