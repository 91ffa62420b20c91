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
    // Most of a row that changes is still the same as the row above, four
    // pixels at a time: twelve zero bytes.
    if (above && x + 4 <= width) {
      std::uint64_t p[2], a[2];
      std::memcpy(p, pixels + x, 16);
      std::memcpy(a, q, 16);
      if (((p[0] ^ a[0]) | (p[1] ^ a[1])) == 0) {
        std::memset(out, 0, 12);
        x += 3;
        out += 9;
        q += 3;
        continue;
      }
    }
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

// Where the filtered rows go, one by one: each its filter type and
// `rowBytes` bytes, written into Room(rowBytes + 2) (one byte more that
// FilterUp may write), then given with Wrote().
class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual std::uint8_t* Room(std::size_t size) = 0;
  virtual void Wrote(std::size_t size) = 0;
  // The zlib stream of all rows, checksum included.
  virtual QByteArray Finish() = 0;
};

class SparseSink : public RowSink {
 public:
  std::uint8_t* Room(std::size_t size) override { return deflater_.Room(size); }
  void Wrote(std::size_t size) override { deflater_.Wrote(size); }
  QByteArray Finish() override { return deflater_.Finish(); }

 private:
  SparseDeflater deflater_;
};

class ZlibSink : public RowSink {
 public:
  explicit ZlibSink(int level) : compressor_(level) {}
  std::uint8_t* Room(std::size_t size) override {
    row_.resize(std::max(row_.size(), size));
    return row_.data();
  }
  void Wrote(std::size_t size) override { compressor_.Row(row_.data(), size); }
  QByteArray Finish() override { return compressor_.Finish(); }

 private:
  Compressor compressor_;
  std::vector<std::uint8_t> row_;
};

// libdeflate compresses a whole buffer in one call: the rows are gathered
// first, in a buffer of the filtered image's size, `size` bytes (and the
// one more that FilterUp may write).
class LibdeflateSink : public RowSink {
 public:
  LibdeflateSink(int level, std::size_t size)
      : level_(level), rows_(new std::uint8_t[size + 1]), size_(size) {}
  std::uint8_t* Room(std::size_t size) override {
    Q_ASSERT(used_ + size <= size_ + 1);
    return rows_.get() + used_;
  }
  void Wrote(std::size_t size) override { used_ += size; }
  QByteArray Finish() override {
    struct Free {
      void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
    };
    const std::unique_ptr<libdeflate_compressor, Free> compressor(
        libdeflate_alloc_compressor(level_));
    if (!compressor) throw Error("PNG encoding failed: out of memory");
    QByteArray stream(
        static_cast<qsizetype>(libdeflate_zlib_compress_bound(compressor.get(), used_)),
        Qt::Uninitialized);
    const std::size_t size =
        libdeflate_zlib_compress(compressor.get(), rows_.get(), used_, stream.data(),
                                 static_cast<std::size_t>(stream.size()));
    if (size == 0) throw Error("PNG encoding failed: libdeflate stream error");
    stream.truncate(static_cast<qsizetype>(size));
    return stream;
  }

 private:
  int level_;
  std::unique_ptr<std::uint8_t[]> rows_;
  std::size_t size_;
  std::size_t used_ = 0;
};

// A sink for `size` bytes of filtered rows.
std::unique_ptr<RowSink> SinkFor(PngCompression compression, std::size_t size) {
  switch (compression.deflater) {
    case PngDeflater::kLibdeflate:
      return std::make_unique<LibdeflateSink>(compression.level, size);
    case PngDeflater::kZlib:
      return std::make_unique<ZlibSink>(compression.level);
    default:
      return std::make_unique<SparseSink>();
  }
}

// The file around the compressed rows.
QByteArray PngFile(const PngStrips& image, int dotsPerMeterX, int dotsPerMeterY,
                   const Palette* palette, int bitDepth, const QByteArray& rows) {
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  png.reserve(rows.size() + 1024);
  QByteArray header;
  Put32(header, static_cast<std::uint32_t>(image.size.width()));
  Put32(header, static_cast<std::uint32_t>(image.size.height()));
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
  if (dotsPerMeterX > 0 || dotsPerMeterY > 0) {
    QByteArray phys;
    Put32(phys, static_cast<std::uint32_t>(dotsPerMeterX));
    Put32(phys, static_cast<std::uint32_t>(dotsPerMeterY));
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

QByteArray EncodePngStrips(const PngStrips& image, const RowPainter& draw, QImage& strip,
                           PngCompression compression) {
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
  const int dotsPerMeterX = image.dotsPerMeterX > 0 ? image.dotsPerMeterX : strip.dotsPerMeterX();
  const int dotsPerMeterY = image.dotsPerMeterY > 0 ? image.dotsPerMeterY : strip.dotsPerMeterY();
  // Draws the strip whose first used row is image row `top`, unless it
  // is the one there.
  int drawn = -1;
  const auto drawStrip = [&](int top) {
    if (top != drawn) draw(strip, top - overlap);
    drawn = top;
  };
  const auto used = [&](int top) { return std::min(rows, height - top); };

  // Count the colours; stop at the first one that does not fit.
  Palette palette;
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width));
  bool fits = true;
  for (int top = 0; fits && top < height; top += rows) {
    drawStrip(top);
    for (int y = 0; fits && y < used(top); ++y)
      fits = IndexRow(palette, Row(strip, overlap + y), width, indices.data());
  }
  const int colours = palette.size();
  const int bitDepth = !fits ? 8 : colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
  if (compression.deflater == PngDeflater::kChosen)
    compression = fits ? kPaletteChoice : kRgbChoice;
  // On a tiny image the palette can outweigh what it saves: Qt's file is
  // made too, and the smaller one kept.
  QByteArray qt;
  if (tiny) {
    QImage whole = strip;
    whole.setDotsPerMeterX(dotsPerMeterX);
    whole.setDotsPerMeterY(dotsPerMeterY);
    qt = QtWriterFile(whole);
  }

  // Filter the rows strip by strip into the compressor: palette indices
  // packed `bitDepth` bits a pixel, unfiltered; RGB bytes less those of the
  // row above.
  const std::size_t rowBytes = fits ? (static_cast<std::size_t>(width) * bitDepth + 7) / 8
                                    : static_cast<std::size_t>(width) * 3;
  const std::unique_ptr<RowSink> sink =
      SinkFor(compression, (rowBytes + 1) * static_cast<std::size_t>(height));
  std::vector<QRgb> lastRow(fits ? 0 : static_cast<std::size_t>(width));  // of the strip before
  for (int top = 0; top < height; top += rows) {
    drawStrip(top);
    for (int y = 0; y < used(top); ++y) {
      const QRgb* pixels = Row(strip, overlap + y);
      std::uint8_t* out = sink->Room(rowBytes + 2);
      if (fits) {
        out[0] = kFilterNone;
        PackIndices(palette, pixels, width, bitDepth, indices, out + 1);
      } else {
        out[0] = kFilterUp;
        const QRgb* above = y > 0     ? Row(strip, overlap + y - 1)
                            : top > 0 ? lastRow.data()
                                      : nullptr;
        FilterUp(pixels, above, width, out + 1);
      }
      sink->Wrote(rowBytes + 1);
    }
    if (!fits && top + rows < height) {
      std::memcpy(lastRow.data(), Row(strip, overlap + rows - 1),
                  static_cast<std::size_t>(width) * 4);
    }
  }
  QByteArray png = PngFile(image, dotsPerMeterX, dotsPerMeterY, fits ? &palette : nullptr, bitDepth,
                           sink->Finish());
  if (!qt.isEmpty() && qt.size() < png.size()) return qt;
  return png;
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

QByteArray EncodePng(const QImage& image, PngCompression compression) {
  Q_ASSERT(image.format() == QImage::Format_RGB32);
  PngStrips strips;
  strips.size = image.size();
  strips.rows = 256;
  strips.overlap = 0;
  strips.dotsPerMeterX = image.dotsPerMeterX();
  strips.dotsPerMeterY = image.dotsPerMeterY();
  QImage strip;
  return EncodePngStrips(strips, CopyRows(image), strip, compression);
}

}  // namespace pikoran
