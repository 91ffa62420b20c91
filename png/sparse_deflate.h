// SPDX-License-Identifier: MIT
// A zlib stream (RFC 1950/1951) for data that is nearly all zeros, as the
// filtered rows of a page are: 99% of an A4 page's 104 MB are zero bytes.
//
// A general compressor looks at every byte: it hashes each position into
// its match finder, also inside a run of zeros it has already matched.
// Here a run of zeros is found a word at a time and coded as copies of the
// byte before it (distance 1, up to 258 bytes each), and no position whose
// next three bytes are zeros enters the match finder. The rest, the few
// bytes that are not zeros and what lies around them, is matched as zlib's
// level 6 to 9 do (hash chains, lazy matching), and every block gets its
// own Huffman codes. The time thus goes with the bytes that are not zeros
// and the runs between them, not with the size of the data.
//
// Safe to call from several threads at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pikoran {

// How hard the match finder looks at the bytes that are not zeros.
struct SparseDeflateEffort {
  int chain = 256;  // candidates tried at a position, at most
  int lazy = 32;    // a match this long is taken without trying the next position
  int good = 16;    // from a match this long on, a quarter of `chain` is tried
  int nice = 258;   // a match this long ends the search
};

// A zlib stream made piece by piece: the caller writes the bytes straight
// into the deflater's own buffer (Room, then Wrote), so that the data need
// not lie in memory whole; the deflater keeps the last 32 KiB a match may
// reach back into. The stream is the same however the bytes are divided.
class SparseDeflater {
 public:
  explicit SparseDeflater(SparseDeflateEffort effort = {});
  ~SparseDeflater();
  SparseDeflater(const SparseDeflater&) = delete;
  SparseDeflater& operator=(const SparseDeflater&) = delete;

  // Room for `size` more bytes, valid until the next call.
  std::uint8_t* Room(std::size_t size);
  // The first `size` bytes of the room are data now.
  void Wrote(std::size_t size);
  void Add(const std::uint8_t* data, std::size_t size);
  // The whole stream, its checksum included; nothing may be added after.
  std::vector<std::uint8_t> Finish();

 private:
  class Matcher;
  std::unique_ptr<Matcher> matcher_;
};

// The zlib stream of `size` bytes at `data`.
std::vector<std::uint8_t> SparseDeflate(const std::uint8_t* data, std::size_t size,
                                        SparseDeflateEffort effort = {});

// zlib's Adler-32 checksum of `size` bytes, continuing from `adler` (1 to
// start): the same value as zlib's adler32(), quicker over runs of zeros.
std::uint32_t Adler32(std::uint32_t adler, const std::uint8_t* data, std::size_t size);

}  // namespace pikoran
