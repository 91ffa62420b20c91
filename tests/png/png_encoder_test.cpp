// SPDX-License-Identifier: MIT
// The encoder's files decode to exactly the pixels given, in the smallest
// kind of PNG that holds them, whatever the image's shape and however it is
// divided into strips. Decoded here by a strict reader of the two kinds the
// encoder writes (every CRC checked, the zlib stream inflating to exactly
// the rows); the pages decoded by Qt's reader are tests/exporter's.
#include "png/png_encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace pikoran {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint32_t>;

constexpr int kPalette = 3;
constexpr int kRgb = 2;

std::uint32_t Get32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

struct Decoded {
  int width = 0, height = 0, bitDepth = 0, colourType = 0;
  bool phys = false;
  std::uint32_t dotsPerMeterX = 0, dotsPerMeterY = 0;
  Pixels pixels;  // 0xffRRGGBB
};

// Reads what the encoder writes: chunks with correct CRCs in the order
// IHDR, PLTE (palette only), pHYs (when given), IDAT..., IEND; rows
// unfiltered (palette) or filtered against the row above (RGB).
Decoded Decode(const Bytes& png) {
  Decoded d;
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(png.size() > 8 && std::equal(signature.begin(), signature.end(), png.begin()));
  Bytes stream, palette;
  std::string order;
  bool ended = false;
  for (std::size_t at = 8; at < png.size() && !ended;) {
    if (at + 12 > png.size()) {
      ADD_FAILURE() << "a chunk runs past the end";
      return d;
    }
    const std::uint8_t* p = png.data() + at;
    const std::size_t length = Get32(p);
    if (at + 12 + length > png.size()) {
      ADD_FAILURE() << "a chunk runs past the end";
      return d;
    }
    EXPECT_EQ(crc32(0, p + 4, static_cast<uInt>(length + 4)), Get32(p + 8 + length));
    const std::string type(reinterpret_cast<const char*>(p + 4), 4);
    const std::uint8_t* data = p + 8;
    if (order.empty() || order.substr(order.size() - 4) != type) order += type;
    if (type == "IHDR") {
      d.width = static_cast<int>(Get32(data));
      d.height = static_cast<int>(Get32(data + 4));
      d.bitDepth = data[8];
      d.colourType = data[9];
      EXPECT_EQ(data[10] | data[11] | data[12], 0);
    } else if (type == "PLTE") {
      palette.assign(data, data + length);
    } else if (type == "pHYs") {
      d.phys = true;
      d.dotsPerMeterX = Get32(data);
      d.dotsPerMeterY = Get32(data + 4);
      EXPECT_EQ(data[8], 1);
    } else if (type == "IDAT") {
      stream.insert(stream.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
      EXPECT_EQ(at + 12, png.size()) << "bytes after IEND";
    }
    at += 12 + length;
  }
  EXPECT_TRUE(ended);
  const std::string expected = std::string("IHDR") + (d.colourType == kPalette ? "PLTE" : "") +
                               (d.phys ? "pHYs" : "") + "IDATIEND";
  EXPECT_EQ(order, expected);

  const std::size_t rowBytes =
      (static_cast<std::size_t>(d.width) * (d.colourType == kRgb ? 24 : d.bitDepth) + 7) / 8;
  Bytes raw((rowBytes + 1) * static_cast<std::size_t>(d.height) + 1);  // nothing may be left over
  uLongf size = static_cast<uLongf>(raw.size());
  uLong used = static_cast<uLong>(stream.size());
  EXPECT_EQ(uncompress2(raw.data(), &size, stream.data(), &used), Z_OK);
  EXPECT_EQ(used, stream.size());
  EXPECT_EQ(size, raw.size() - 1);
  if (size != raw.size() - 1) return d;

  Bytes above(rowBytes, 0);
  for (int y = 0; y < d.height; ++y) {
    const std::uint8_t* row = raw.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
    Bytes bytes(row + 1, row + 1 + rowBytes);
    if (d.colourType == kRgb) {
      EXPECT_EQ(row[0], 2) << "an RGB row filtered against the row above";
      for (std::size_t i = 0; i < rowBytes; ++i)
        bytes[i] = static_cast<std::uint8_t>(bytes[i] + above[i]);
      for (int x = 0; x < d.width; ++x) {
        const std::uint8_t* rgb = bytes.data() + 3 * x;
        d.pixels.push_back(0xff000000u | std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 |
                           rgb[2]);
      }
    } else {
      EXPECT_EQ(row[0], 0) << "a palette row unfiltered";
      for (int x = 0; x < d.width; ++x) {
        const int bit = x * d.bitDepth;
        const int index = bytes[bit / 8] >> (8 - d.bitDepth - bit % 8) & ((1 << d.bitDepth) - 1);
        if (3 * static_cast<std::size_t>(index) + 2 >= palette.size()) {
          ADD_FAILURE() << "an index past the palette";
          return d;
        }
        const std::uint8_t* rgb = palette.data() + 3 * index;
        d.pixels.push_back(0xff000000u | std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 |
                           rgb[2]);
      }
    }
    above = bytes;
  }
  return d;
}

// An image in memory, given in strips of `rows` rows, with the strips the
// encoder asked for counted.
struct Source {
  int width, height;
  Pixels pixels;
  std::vector<int> asked;

  PngStripSource Strips() {
    return [this](int top) {
      asked.push_back(top);
      return PngStripRows{pixels.data() + static_cast<std::size_t>(top) * width, width};
    };
  }
};

Bytes Encode(Source& source, int stripRows) {
  PngImage image;
  image.width = source.width;
  image.height = source.height;
  image.stripRows = stripRows;
  return EncodePng(image, source.Strips());
}

// An image of `colours` colours in which every other row repeats the row
// above, as most rows of a page do, and the others change here and there.
Source Patterned(int width, int height, int colours) {
  Source s{width, height, Pixels(static_cast<std::size_t>(width) * height), {}};
  std::uint32_t seed = 11;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      const std::size_t i = static_cast<std::size_t>(y) * width + x;
      const int c = (x * 7 + y * 13 + static_cast<int>(seed >> 28)) % colours;
      s.pixels[i] = y % 2 == 1 ? s.pixels[i - width]
                               : 0xff000000u | std::uint32_t(c & 255) << 16 |
                                     std::uint32_t(c * 7 & 255) << 8 | std::uint32_t(c >> 8) * 40;
    }
  }
  return s;
}

// 256 colours still make a palette, in as few bits a pixel as they need;
// one more does not. Every pixel comes back, whichever it is.
TEST(PngEncoder, PaletteUpTo256ColoursThenRgb) {
  for (const int colours : {1, 2, 3, 4, 5, 16, 17, 256, 257}) {
    SCOPED_TRACE(colours);
    Source s{101, 73, Pixels(101 * 73), {}};
    for (std::size_t i = 0; i < s.pixels.size(); ++i) {
      const std::uint32_t c = static_cast<std::uint32_t>(i % colours);
      s.pixels[i] = 0xff000000u | (c & 255) << 16 | (c * 7 & 255) << 8 | c >> 8;
    }
    const Decoded d = Decode(Encode(s, 32));
    EXPECT_EQ(d.pixels, s.pixels);
    EXPECT_EQ(d.colourType, colours <= 256 ? kPalette : kRgb);
    EXPECT_EQ(d.bitDepth, colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8);
  }
}

// The shapes meet each way a filtered row can lie: a single pixel, a
// single column, a single row, an image much wider than high, an odd size;
// strips of one row, of a few, of a height that does not divide the
// image's, the whole image. Each decodes to the image. Every strip is asked
// for at most twice (counting, then encoding), the last one counted not
// again; a palette image's count reads every strip, an RGB image's stops
// at the strip with the 257th colour.
TEST(PngEncoder, EveryShapeAndStripDecodesToTheImage) {
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{1, 1}, Shape{1, 5000}, Shape{5000, 1}, Shape{4999, 3},
                            Shape{97, 89}, Shape{300, 400}}) {
    for (const int colours : {2, 1000}) {
      for (const int rows : {1, 7, 64, shape.height}) {
        SCOPED_TRACE(testing::Message() << shape.width << "x" << shape.height << ", " << colours
                                        << " colours, strips of " << rows);
        Source s = Patterned(shape.width, shape.height, colours);
        const Decoded d = Decode(Encode(s, rows));
        EXPECT_EQ(d.width, shape.width);
        EXPECT_EQ(d.height, shape.height);
        EXPECT_EQ(d.pixels, s.pixels);
        const bool rgb = d.colourType == kRgb;
        EXPECT_EQ(rgb, colours > 256 && shape.width * shape.height > 256);
        // The count asks for the strips up to the one with the 257th
        // colour (all of them for a palette); the encoding for each in
        // order, the first only if the count did not end on it.
        const int strips = (shape.height + rows - 1) / rows;
        int counted = strips;
        if (rgb) {
          std::set<std::uint32_t> seen;
          std::size_t i = 0;
          while (seen.size() <= 256) seen.insert(s.pixels[i++]);
          counted = static_cast<int>((i - 1) / static_cast<std::size_t>(shape.width)) / rows + 1;
        }
        std::vector<int> expected;
        for (int k = 0; k < counted; ++k) expected.push_back(k * rows);
        for (int k = counted == 1 ? 1 : 0; k < strips; ++k) expected.push_back(k * rows);
        EXPECT_EQ(s.asked, expected);
      }
    }
  }
}

// The dots per metre go into a pHYs chunk when either is given, as Qt's
// writer does; none when neither is.
TEST(PngEncoder, PhysChunkWhenDotsPerMetreGiven) {
  struct Case {
    int x, y;
  };
  for (const Case c : {Case{0, 0}, Case{23622, 23622}, Case{3780, 0}}) {
    SCOPED_TRACE(testing::Message() << c.x << " x " << c.y);
    Source s = Patterned(70, 80, 3);
    PngImage image;
    image.width = 70;
    image.height = 80;
    image.stripRows = 80;
    image.dotsPerMeterX = c.x;
    image.dotsPerMeterY = c.y;
    const Decoded d = Decode(EncodePng(image, s.Strips()));
    EXPECT_EQ(d.phys, c.x > 0 || c.y > 0);
    EXPECT_EQ(d.dotsPerMeterX, static_cast<std::uint32_t>(c.x));
    EXPECT_EQ(d.dotsPerMeterY, static_cast<std::uint32_t>(c.y));
    EXPECT_EQ(d.pixels, s.pixels);
  }
}

}  // namespace
}  // namespace pikoran
