// SPDX-License-Identifier: MIT
// The zlib streams of SparseDeflate inflate, with zlib itself, to exactly
// the bytes given, whatever their mix of zeros and other bytes.
#include "png/sparse_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace pikoran {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A small linear congruential generator: the same bytes on every run.
class Noise {
 public:
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Next() >> 24); }
  std::uint32_t Next() { return seed_ = seed_ * 1103515245u + 12345u; }

 private:
  std::uint32_t seed_ = 2026;
};

// Inflates `stream` with zlib, checksum and all; nothing may be left over
// on either side.
void ExpectInflatesTo(const Bytes& stream, const Bytes& expected) {
  Bytes out(expected.size() + 1);  // one more: the stream may not hold more
  uLongf size = static_cast<uLongf>(out.size());
  uLong used = static_cast<uLong>(stream.size());
  ASSERT_EQ(uncompress2(out.data(), &size, stream.data(), &used), Z_OK);
  EXPECT_EQ(used, static_cast<uLong>(stream.size()));
  ASSERT_EQ(size, expected.size());
  out.resize(size);
  EXPECT_TRUE(out == expected);
}

Bytes Zeros(std::size_t n) { return Bytes(n, 0); }

// Rows of a page filtered against the row above: mostly zeros, a filter
// byte at the start of each row, here and there a few bytes of an edge,
// some repeating a few rows down, as smoothed lines do.
Bytes PageLike(int rows, int rowBytes) {
  Noise noise;
  Bytes bytes;
  Bytes edge(12);
  for (int y = 0; y < rows; ++y) {
    bytes.push_back(2);
    Bytes row(static_cast<std::size_t>(rowBytes), 0);
    if (y % 7 != 0) {  // every seventh row blank
      if (y % 3 == 0) {
        for (std::uint8_t& b : edge) b = noise.Byte();
      }
      for (int k = 0; k < 5; ++k) {
        const std::size_t at = noise.Next() % (row.size() - edge.size());
        std::copy(edge.begin(), edge.end(), row.begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
    bytes.insert(bytes.end(), row.begin(), row.end());
  }
  return bytes;
}

TEST(SparseDeflate, InflatesToTheBytesGiven) {
  Noise noise;
  // More literals than a block holds, in codes longer than 15 bits
  // until they are cut to deflate's limit.
  Bytes random(100000);
  for (std::uint8_t& b : random) b = noise.Byte();
  // Data repeating from 40 KB back: farther than a match may reach.
  Bytes farRepeat(40000);
  for (std::uint8_t& b : farRepeat) b = noise.Byte();
  farRepeat.insert(farRepeat.end(), farRepeat.begin(), farRepeat.end());
  // Runs of zeros of every length around the longest match, between single bytes.
  Bytes runs;
  for (int n = 0; n < 600; n += 7) {
    runs.push_back(static_cast<std::uint8_t>(n | 1));
    runs.insert(runs.end(), static_cast<std::size_t>(n), 0);
  }
  const struct {
    std::string name;
    Bytes bytes;
  } cases[] = {
      {"nothing", {}},
      {"one zero", {0}},
      {"one byte", {7}},
      {"two zeros", {0, 0}},
      {"three zeros", {0, 0, 0}},
      {"zeros, a byte, zeros", {0, 0, 0, 0, 9, 0, 0, 0, 0, 0}},
      {"258 zeros", Zeros(258)},
      {"259 zeros", Zeros(259)},
      {"a million zeros", Zeros(1000000)},
      {"a million zeros, then a byte",
       [] {
         Bytes b = Zeros(1000000);
         b.push_back(1);
         return b;
       }()},
      {"runs of zeros of many lengths", runs},
      {"random", random},
      {"repeating from too far back", farRepeat},
      {"page-like rows", PageLike(400, 1500)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectInflatesTo(SparseDeflate(c.bytes.data(), c.bytes.size()), c.bytes);
  }
}

// The least effort and the most still make streams that inflate, and the
// stream of a page-like run is far smaller than its bytes.
TEST(SparseDeflate, AnyEffortInflatesAndPageLikeRowsShrink) {
  const Bytes page = PageLike(2000, 3000);
  for (const SparseDeflateEffort effort : {SparseDeflateEffort{1, 1, 1, 3}, SparseDeflateEffort{},
                                           SparseDeflateEffort{4096, 258, 258, 258}}) {
    SCOPED_TRACE(effort.chain);
    const Bytes stream = SparseDeflate(page.data(), page.size(), effort);
    ExpectInflatesTo(stream, page);
    EXPECT_LT(stream.size(), page.size() / 50);
  }
}

// Bytes given in pieces of any size, written into the deflater's room or
// added, make the stream the whole makes at once: the same matches
// whatever the pieces, across the buffer sliding under the window.
TEST(SparseDeflate, PiecesMakeTheStreamOfTheWhole) {
  const Bytes page = PageLike(1500, 4000);  // 6 MB: the buffer slides several times
  const Bytes whole = SparseDeflate(page.data(), page.size());
  for (const std::size_t piece : {std::size_t{1}, std::size_t{261}, std::size_t{4001},
                                  std::size_t{70000}, std::size_t{3} << 20}) {
    SCOPED_TRACE(piece);
    SparseDeflater deflater;
    Noise noise;
    for (std::size_t at = 0; at < page.size();) {
      // Some pieces a little shorter than the room asked for.
      const std::size_t size = std::min(page.size() - at, piece - noise.Next() % (piece / 4 + 1));
      if (size % 2 == 0) {
        std::copy_n(page.data() + at, size, deflater.Room(size + 10));
        deflater.Wrote(size);
      } else {
        deflater.Add(page.data() + at, size);
      }
      at += size;
    }
    EXPECT_EQ(deflater.Finish(), whole);
  }
  ExpectInflatesTo(whole, page);
}

TEST(SparseDeflate, Adler32AsZlibHasIt) {
  std::vector<std::uint8_t> bytes(200003);
  std::uint32_t seed = 7;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    // Long runs of zeros, as on a page, between stretches of anything; a
    // byte here and there in the runs, as where a line crosses the rows.
    const bool zeros = (i / 5000) % 3 == 0;
    bytes[i] = zeros ? (i % 97 == 0 ? 3 : 0) : static_cast<std::uint8_t>(seed >> 24);
    if ((i / 5000) % 6 == 0) bytes[i] = 0;
  }
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8},
                                 std::size_t{65537}, bytes.size()}) {
    const uLong expected = adler32(1, bytes.data(), static_cast<uInt>(size));
    EXPECT_EQ(Adler32(1, bytes.data(), size), expected) << size;
    // The same in two parts.
    const std::size_t part = size / 3;
    EXPECT_EQ(Adler32(Adler32(1, bytes.data(), part), bytes.data() + part, size - part), expected)
        << size;
  }
  const std::vector<std::uint8_t> ones(100000, 0xff);  // the largest sums
  EXPECT_EQ(Adler32(1, ones.data(), ones.size()), adler32(1, ones.data(), 100000));
}

}  // namespace
}  // namespace pikoran
