// SPDX-License-Identifier: MIT
// A libFuzzer target for the PNG codec (png/): every stream the deflater
// makes is inflated by zlib and by libdeflate, each of which must use all of
// it and give back exactly the bytes put in, and the stream is the same
// whatever pieces the bytes came in; every file the encoder makes decodes
// to the pixels given.
//
// The first byte of an input chooses what the rest is:
//   0  bytes to deflate as they are (random data);
//   1  a page-like recipe: pairs of a run of zeros (of up to 16 KiB) and a
//      byte, as the filtered rows of a page are nearly all zeros (up to
//      3 MiB in all: enough for the deflater's buffer to slide);
//   2  an image: its width, the rows of a strip, then pixels, each byte
//      one of 300 colours or the pixel above, encoded to a PNG.
// The second byte seeds the sizes of the pieces the bytes are given in and
// the deflater's effort (modes 0 and 1).
//
// Built with clang -fsanitize=fuzzer,address,undefined (tests/png/CMakeLists.txt);
// make test runs it for a bounded time over tests/png/corpus/.
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "png/png_encoder.h"
#include "png/sparse_deflate.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using pikoran::SparseDeflateEffort;

// The bytes a page-like input stands for; no more than this many.
constexpr std::size_t kMaxData = std::size_t{3} << 20;

void Fail(const char* what) {
  std::fprintf(stderr, "png_fuzzer: %s\n", what);
  std::abort();
}

// A small generator: the pieces' sizes, from the input's second byte.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : seed_(seed * 2654435761u + 1) {}
  std::uint32_t Next() { return seed_ = seed_ * 1103515245u + 12345u; }

 private:
  std::uint32_t seed_;
};

// `stream` must inflate, with zlib and with libdeflate, to exactly `data`,
// each using the whole stream.
void ExpectInflatesTo(const Bytes& stream, const Bytes& data) {
  // Kept from run to run: a fresh buffer of megabytes costs AddressSanitizer
  // more than the inflating.
  static Bytes out;
  out.resize(data.size() + 1);
  uLongf size = static_cast<uLongf>(out.size());
  uLong used = static_cast<uLong>(stream.size());
  if (uncompress2(out.data(), &size, stream.data(), &used) != Z_OK) Fail("zlib cannot inflate");
  if (used != stream.size()) Fail("zlib leaves bytes of the stream");
  if (size != data.size() || !std::equal(data.begin(), data.end(), out.begin()))
    Fail("zlib inflates to other bytes");

  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  if (!d) Fail("no memory for libdeflate");
  std::size_t in = 0, outSize = 0;
  const libdeflate_result result = libdeflate_zlib_decompress_ex(
      d, stream.data(), stream.size(), out.data(), out.size(), &in, &outSize);
  libdeflate_free_decompressor(d);
  if (result != LIBDEFLATE_SUCCESS) Fail("libdeflate cannot inflate");
  if (in != stream.size()) Fail("libdeflate leaves bytes of the stream");
  if (outSize != data.size() || !std::equal(data.begin(), data.end(), out.begin()))
    Fail("libdeflate inflates to other bytes");
}

SparseDeflateEffort EffortOf(std::uint8_t seed) {
  switch (seed % 4) {
    case 0:
      return {};
    case 1:
      return {1, 1, 1, 3};
    case 2:
      return {4096, 258, 258, 258};
    default:
      return {1 + seed % 37, seed % 11, seed % 7, 3 + seed % 50};
  }
}

// The stream of `data` made at once, and made piece by piece (pieces of
// random sizes, written into the deflater's room or added), must be the
// same and inflate to `data`.
void CheckDeflate(const Bytes& data, std::uint8_t seed) {
  const SparseDeflateEffort effort = EffortOf(seed);
  const Bytes whole = pikoran::SparseDeflate(data.data(), data.size(), effort);
  ExpectInflatesTo(whole, data);

  Noise noise(seed);
  // Pieces up to 1, 16 bytes, 4 KiB or 1 MiB long.
  constexpr std::size_t kMost[] = {1, 16, 4096, std::size_t{1} << 20};
  const std::size_t most = kMost[noise.Next() >> 8 & 3];
  pikoran::SparseDeflater deflater(effort);
  for (std::size_t at = 0; at < data.size();) {
    const std::size_t size = std::min<std::size_t>(data.size() - at, 1 + noise.Next() % most);
    if (noise.Next() & 0x100) {
      std::memcpy(deflater.Room(size + noise.Next() % 16), data.data() + at, size);
      deflater.Wrote(size);
    } else {
      deflater.Add(data.data() + at, size);
    }
    at += size;
  }
  if (deflater.Finish() != whole) Fail("the pieces make another stream than the whole");
}

const Bytes& PageLike(const std::uint8_t* p, std::size_t n) {
  static Bytes data;  // kept from run to run, as `out` above
  data.clear();
  for (std::size_t i = 0; i + 2 < n && data.size() < kMaxData; i += 3) {
    const std::size_t zeros = std::size_t{p[i] & 0x3fu} << 8 | p[i + 1];
    data.insert(data.end(), std::min(zeros, kMaxData - data.size()), 0);
    data.push_back(p[i + 2]);
  }
  return data;
}

std::uint32_t Get32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The encoder's file of an image made of the input must decode to it: the
// chunks' CRCs, the stream inflating (both ways) to the rows, and the rows,
// unfiltered, to the pixels.
void CheckEncode(const std::uint8_t* p, std::size_t n) {
  if (n < 2) return;
  const int width = 1 + p[0] % 64;
  const int stripRows = 1 + p[1] % 16;
  p += 2;
  n -= 2;
  const int height = static_cast<int>(std::min<std::size_t>(n / width, 256));
  if (height == 0) return;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // 255: the pixel above; else one of 300 colours (a palette or not).
    const unsigned c = p[i] == 255 ? 0 : p[i] + (i & 1) * 45u;
    pixels[i] = p[i] == 255 && i >= static_cast<std::size_t>(width)
                    ? pixels[i - width]
                    : 0xff000000u | (c * 0x9E3779B1u >> 8 & 0xffffffu);
  }
  pikoran::PngImage image;
  image.width = width;
  image.height = height;
  image.stripRows = stripRows;
  const Bytes png = pikoran::EncodePng(image, [&](int top) {
    if (top % stripRows != 0 || top < 0 || top >= height) Fail("asked for a strip not there");
    return pikoran::PngStripRows{pixels.data() + static_cast<std::size_t>(top) * width, width};
  });

  Bytes stream, palette;
  int bitDepth = 0, colourType = 0;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::size_t length = Get32(png.data() + at);
    if (at + 12 + length > png.size()) Fail("a chunk runs past the end");
    const std::uint8_t* type = png.data() + at + 4;
    if (crc32(0, type, static_cast<uInt>(length + 4)) != Get32(type + 4 + length))
      Fail("a chunk's CRC is wrong");
    if (std::memcmp(type, "IHDR", 4) == 0) {
      bitDepth = type[12];
      colourType = type[13];
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      palette.assign(type + 4, type + 4 + length);
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      stream.insert(stream.end(), type + 4, type + 4 + length);
    }
    at += 12 + length;
  }
  const std::size_t rowBytes =
      (static_cast<std::size_t>(width) * (colourType == 2 ? 24 : bitDepth) + 7) / 8;
  Bytes rows((rowBytes + 1) * height + 1);
  uLongf size = static_cast<uLongf>(rows.size());
  if (uncompress(rows.data(), &size, stream.data(), static_cast<uLong>(stream.size())) != Z_OK ||
      size != rows.size() - 1)
    Fail("the rows do not inflate");
  rows.pop_back();
  ExpectInflatesTo(stream, rows);
  Bytes above(rowBytes, 0);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rows.data() + y * (rowBytes + 1);
    Bytes bytes(row + 1, row + 1 + rowBytes);
    for (int x = 0; x < width; ++x) {
      std::uint32_t decoded;
      if (colourType == 2) {
        if (row[0] != 2) Fail("an RGB row not filtered against the row above");
        for (int k = 0; k < 3; ++k)
          bytes[3 * x + k] = static_cast<std::uint8_t>(bytes[3 * x + k] + above[3 * x + k]);
        decoded = std::uint32_t{bytes[3 * x]} << 16 | std::uint32_t{bytes[3 * x + 1]} << 8 |
                  bytes[3 * x + 2];
      } else {
        if (colourType != 3 || row[0] != 0) Fail("neither RGB nor a palette");
        const int bit = x * bitDepth;
        const unsigned index = bytes[bit / 8] >> (8 - bitDepth - bit % 8) & ((1u << bitDepth) - 1);
        if (3 * index + 2 >= palette.size()) Fail("an index past the palette");
        decoded = std::uint32_t{palette[3 * index]} << 16 |
                  std::uint32_t{palette[3 * index + 1]} << 8 | palette[3 * index + 2];
      }
      if ((0xff000000u | decoded) != pixels[static_cast<std::size_t>(y) * width + x])
        Fail("a pixel decodes to another colour");
    }
    above = bytes;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t mode = data[0] % 3, seed = data[1];
  data += 2;
  size -= 2;
  switch (mode) {
    case 0:
      CheckDeflate(Bytes(data, data + size), seed);
      break;
    case 1:
      CheckDeflate(PageLike(data, size), seed);
      break;
    default:
      CheckEncode(data, size);
      break;
  }
  return 0;
}
