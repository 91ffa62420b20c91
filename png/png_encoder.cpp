// SPDX-License-Identifier: MIT
#include "png/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "png/sparse_deflate.h"

namespace pikoran {

namespace {

using Rgb = std::uint32_t;  // 0xffRRGGBB
using Bytes = std::vector<std::uint8_t>;

constexpr int kMaxColours = 256;
// PNG row filter types.
constexpr std::uint8_t kFilterNone = 0;
constexpr std::uint8_t kFilterUp = 2;

// The distinct colours of an image in the order they first appear, at most
// 256, found by open addressing in a table kept at most a quarter full.
class Palette {
 public:
  Palette() { slots_.fill(-1); }

  // The index of `colour`, added if new; -1 when 256 others are there.
  int IndexOf(Rgb colour) {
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
  Rgb colour(int index) const { return colours_[index]; }

 private:
  static constexpr int kSlotBits = 10;
  static constexpr std::uint32_t kSlots = 1u << kSlotBits;
  std::array<std::int16_t, kSlots> slots_;
  std::array<Rgb, kMaxColours> colours_{};
  int count_ = 0;
};

// Writes the palette index of each pixel of `row`; false when the row
// brings a 257th colour. Runs of one colour cost one comparison a pixel.
bool IndexRow(Palette& palette, const Rgb* row, int width, std::uint8_t* out) {
  Rgb last = row[0];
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

void Put32(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Appends a chunk: length, type, data, and the CRC of type and data.
void Chunk(Bytes& png, const char* type, const std::uint8_t* data, std::size_t size) {
  Put32(png, static_cast<std::uint32_t>(size));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data, data + size);
  Put32(png, static_cast<std::uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(size + 4))));
}

void Chunk(Bytes& png, const char* type, const Bytes& data) {
  Chunk(png, type, data.data(), data.size());
}

// Writes the R, G, B bytes of `pixels` less those of `above` (the first
// row: less zero), and one byte more that the next write covers.
void FilterUp(const Rgb* pixels, const Rgb* above, int width, std::uint8_t* out) {
  // The bytes of a word are stored lowest first: its byte-swapped
  // difference lands in memory as R, G, B.
  static_assert(std::endian::native == std::endian::little,
                "FilterUp writes a word's bytes in little-endian order");
  if (above && std::memcmp(pixels, above, static_cast<std::size_t>(width) * 4) == 0) {
    // The same as the row above, as most rows of a sheet are.
    std::memset(out, 0, static_cast<std::size_t>(width) * 3);
    return;
  }
  static const Rgb kNothing = 0;
  const Rgb* q = above ? above : &kNothing;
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
    // 0x00BBGGRR: stored, R, G, B and a zero byte, in that order (on a
    // little-endian machine, as the static_assert above requires).
    const std::uint32_t rgb = __builtin_bswap32(d) >> 8;
    std::memcpy(out, &rgb, 4);
  }
}

// Writes the palette indices of `pixels`, packed `bitDepth` bits a pixel.
void PackIndices(Palette& palette, const Rgb* pixels, int width, int bitDepth,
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

class SparseSink : public PngRowSink {
 public:
  std::uint8_t* Room(std::size_t size) override { return deflater_.Room(size); }
  void Wrote(std::size_t size) override { deflater_.Wrote(size); }
  Bytes Finish() override { return deflater_.Finish(); }

 private:
  SparseDeflater deflater_;
};

// The file around the compressed rows.
Bytes PngFile(const PngImage& image, const Palette* palette, int bitDepth, const Bytes& rows) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  png.reserve(rows.size() + 1024);
  Bytes header;
  Put32(header, static_cast<std::uint32_t>(image.width));
  Put32(header, static_cast<std::uint32_t>(image.height));
  header.push_back(static_cast<std::uint8_t>(bitDepth));
  header.push_back(palette ? 3 : 2);       // palette, or RGB
  header.insert(header.end(), {0, 0, 0});  // deflate, adaptive filtering, not interlaced
  Chunk(png, "IHDR", header);
  if (palette) {
    Bytes entries;
    for (int i = 0; i < palette->size(); ++i) {
      const Rgb c = palette->colour(i);
      entries.insert(entries.end(),
                     {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                      static_cast<std::uint8_t>(c)});
    }
    Chunk(png, "PLTE", entries);
  }
  if (image.dotsPerMeterX > 0 || image.dotsPerMeterY > 0) {
    Bytes phys;
    Put32(phys, static_cast<std::uint32_t>(image.dotsPerMeterX));
    Put32(phys, static_cast<std::uint32_t>(image.dotsPerMeterY));
    phys.push_back(1);  // per metre
    Chunk(png, "pHYs", phys);
  }
  constexpr std::size_t kIdatSize = 1 << 20;
  for (std::size_t at = 0; at < rows.size(); at += kIdatSize)
    Chunk(png, "IDAT", rows.data() + at, std::min(kIdatSize, rows.size() - at));
  Chunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace

Bytes EncodePng(const PngImage& image, const PngStripSource& strips, const PngSinkMaker& sinks) {
  const int width = image.width, height = image.height;
  if (width <= 0 || height <= 0) throw std::invalid_argument("EncodePng: an empty image");
  const int rows = std::clamp(image.stripRows, 1, height);
  // The strip whose first row is image row `top`, unless it is the one
  // asked for last.
  int asked = -1;
  PngStripRows strip;
  const auto stripAt = [&](int top) {
    if (top != asked) strip = strips(top);
    asked = top;
  };
  const auto row = [&](int y) { return strip.first + strip.stride * y; };
  const auto used = [&](int top) { return std::min(rows, height - top); };

  // Count the colours; stop at the first one that does not fit.
  Palette palette;
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width));
  bool fits = true;
  for (int top = 0; fits && top < height; top += rows) {
    stripAt(top);
    for (int y = 0; fits && y < used(top); ++y)
      fits = IndexRow(palette, row(y), width, indices.data());
  }
  const int colours = palette.size();
  const int bitDepth = !fits ? 8 : colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;

  // Filter the rows strip by strip into the compressor: palette indices
  // packed `bitDepth` bits a pixel, unfiltered; RGB bytes less those of the
  // row above.
  const std::size_t rowBytes = fits ? (static_cast<std::size_t>(width) * bitDepth + 7) / 8
                                    : static_cast<std::size_t>(width) * 3;
  const std::size_t size = (rowBytes + 1) * static_cast<std::size_t>(height);
  const std::unique_ptr<PngRowSink> sink =
      sinks ? sinks(size, fits) : std::make_unique<SparseSink>();
  std::vector<Rgb> lastRow(fits ? 0 : static_cast<std::size_t>(width));  // of the strip before
  for (int top = 0; top < height; top += rows) {
    stripAt(top);
    for (int y = 0; y < used(top); ++y) {
      const Rgb* pixels = row(y);
      std::uint8_t* out = sink->Room(rowBytes + 2);
      if (fits) {
        out[0] = kFilterNone;
        PackIndices(palette, pixels, width, bitDepth, indices, out + 1);
      } else {
        out[0] = kFilterUp;
        const Rgb* above = y > 0 ? row(y - 1) : top > 0 ? lastRow.data() : nullptr;
        FilterUp(pixels, above, width, out + 1);
      }
      sink->Wrote(rowBytes + 1);
    }
    if (!fits && top + rows < height)
      std::memcpy(lastRow.data(), row(rows - 1), static_cast<std::size_t>(width) * 4);
  }
  return PngFile(image, fits ? &palette : nullptr, bitDepth, sink->Finish());
}

}  // namespace pikoran
