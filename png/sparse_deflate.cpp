// SPDX-License-Identifier: MIT
#include "png/sparse_deflate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace pikoran {

namespace {

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;
constexpr int kHashBits = 15;
// A match of the shortest length from this far back costs about as much as
// its three literals (zlib's rule).
constexpr std::size_t kTooFar = 4096;
// Tokens a block holds: Huffman codes fitted to this many, at a cost of
// about a hundred bytes of code lengths each.
constexpr std::size_t kBlockTokens = std::size_t{1} << 15;

constexpr int kLiteralSymbols = 286;  // 256 bytes, the end of a block, 29 lengths
constexpr int kEndOfBlock = 256;
constexpr int kDistanceSymbols = 30;
constexpr int kLengthCodeSymbols = 19;
constexpr int kMaxCodeLength = 15;
constexpr int kMaxLengthCodeLength = 7;

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the code lengths of the code-length code are sent.
constexpr std::array<std::uint8_t, kLengthCodeSymbols> kLengthCodeOrder = {
    16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// The length code (0 to 28) of each match length, and the distance code of
// each distance: distances up to 256 directly, longer ones by (d - 1) >> 7.
struct CodeTables {
  std::array<std::uint8_t, kMaxMatch + 1> length{};
  std::array<std::uint8_t, 512> distance{};
  CodeTables() {
    for (int code = 0; code < 29; ++code) {
      for (int l = kLengthBase[code];
           l < kLengthBase[code] + (1 << kLengthExtra[code]) && l <= kMaxMatch; ++l)
        length[l] = static_cast<std::uint8_t>(code);
    }
    length[kMaxMatch] = 28;  // 258 has a code of its own
    for (int code = 0; code < kDistanceSymbols; ++code) {
      for (int d = kDistanceBase[code]; d < kDistanceBase[code] + (1 << kDistanceExtra[code]);
           ++d) {
        if (d <= 256)
          distance[d - 1] = static_cast<std::uint8_t>(code);
        else
          distance[256 + ((d - 1) >> 7)] = static_cast<std::uint8_t>(code);
      }
    }
  }
  int DistanceCode(unsigned d) const {
    return d <= 256 ? distance[d - 1] : distance[256 + ((d - 1) >> 7)];
  }
};

const CodeTables& Codes() {
  static const CodeTables tables;
  return tables;
}

// A literal byte (distance 0) or a match.
struct Token {
  std::uint16_t length;  // the byte of a literal
  std::uint16_t distance;
};

// Bits into bytes, the first bit the lowest, as deflate packs them.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Put(std::uint32_t bits, int count) {  // count <= 32
    buffer_ |= std::uint64_t{bits} << filled_;
    filled_ += count;
    if (filled_ >= 32) {
      const std::uint8_t bytes[4] = {
          static_cast<std::uint8_t>(buffer_), static_cast<std::uint8_t>(buffer_ >> 8),
          static_cast<std::uint8_t>(buffer_ >> 16), static_cast<std::uint8_t>(buffer_ >> 24)};
      out_.insert(out_.end(), bytes, bytes + 4);
      buffer_ >>= 32;
      filled_ -= 32;
    }
  }
  // Pads the last byte with zero bits.
  void Finish() {
    for (; filled_ > 0; filled_ -= 8, buffer_ >>= 8)
      out_.push_back(static_cast<std::uint8_t>(buffer_));
    filled_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t buffer_ = 0;
  int filled_ = 0;
};

// Huffman code lengths for the symbol frequencies, none longer than
// `limit`. At least two symbols get a code, as decoders expect of any code.
void CodeLengths(const std::uint32_t* freqs, int n, int limit, std::uint8_t* lengths) {
  std::fill(lengths, lengths + n, 0);
  std::vector<std::pair<std::uint32_t, int>> leaves;  // frequency, symbol
  for (int i = 0; i < n; ++i) {
    if (freqs[i] > 0) leaves.emplace_back(freqs[i], i);
  }
  for (int i = 0; leaves.size() < 2; ++i) {
    if (freqs[i] == 0) leaves.emplace_back(0, i);
  }
  std::sort(leaves.begin(), leaves.end());
  const int m = static_cast<int>(leaves.size());

  // The tree by two queues: the leaves in order, and the inner nodes, made
  // in order of their weights.
  std::vector<std::uint64_t> weight(2 * static_cast<std::size_t>(m) - 1);
  std::vector<int> parent(weight.size(), 0);
  for (int i = 0; i < m; ++i) weight[i] = leaves[i].first;
  int leaf = 0, inner = m;
  const auto smallest = [&](int made) {
    if (leaf < m && (inner >= made || weight[leaf] <= weight[inner])) return leaf++;
    return inner++;
  };
  for (int made = m; made < 2 * m - 1; ++made) {
    const int a = smallest(made);
    const int b = smallest(made);
    weight[made] = weight[a] + weight[b];
    parent[a] = parent[b] = made;
  }
  std::vector<int> depth(weight.size(), 0);
  std::array<int, 2 * kLiteralSymbols> count{};  // leaves at each depth
  for (int i = 2 * m - 3; i >= 0; --i) {
    depth[i] = depth[parent[i]] + 1;
    if (i < m) ++count[std::min(depth[i], limit)];
  }
  // Deeper leaves were put at `limit`: take codes from there and split
  // shorter ones until the code is complete again.
  std::uint32_t total = 0;
  for (int len = 1; len <= limit; ++len)
    total += static_cast<std::uint32_t>(count[len]) << (limit - len);
  while (total > (1u << limit)) {
    --count[limit];
    for (int len = limit - 1; len > 0; --len) {
      if (count[len] > 0) {
        --count[len];
        count[len + 1] += 2;
        break;
      }
    }
    --total;
  }
  // The rarest symbols get the longest codes.
  int next = 0;
  for (int len = limit; len > 0; --len) {
    for (int k = 0; k < count[len]; ++k)
      lengths[leaves[next++].second] = static_cast<std::uint8_t>(len);
  }
}

// The canonical code of each symbol, its bits reversed for BitWriter.
void CanonicalCodes(const std::uint8_t* lengths, int n, std::uint16_t* codes) {
  std::array<int, kMaxCodeLength + 2> count{};
  for (int i = 0; i < n; ++i) ++count[lengths[i]];
  count[0] = 0;
  std::array<std::uint32_t, kMaxCodeLength + 2> next{};
  std::uint32_t code = 0;
  for (int len = 1; len <= kMaxCodeLength; ++len) {
    code = (code + static_cast<std::uint32_t>(count[len - 1])) << 1;
    next[len] = code;
  }
  for (int i = 0; i < n; ++i) {
    const int len = lengths[i];
    if (len == 0) continue;
    std::uint32_t c = next[len]++, reversed = 0;
    for (int b = 0; b < len; ++b, c >>= 1) reversed = reversed << 1 | (c & 1);
    codes[i] = static_cast<std::uint16_t>(reversed);
  }
}

// One block with Huffman codes of its own.
void WriteBlock(BitWriter& out, const std::vector<Token>& tokens, bool last) {
  const CodeTables& tables = Codes();
  std::array<std::uint32_t, kLiteralSymbols> literalFreq{};
  std::array<std::uint32_t, kDistanceSymbols> distanceFreq{};
  for (const Token& t : tokens) {
    if (t.distance == 0) {
      ++literalFreq[t.length];
    } else {
      ++literalFreq[257 + tables.length[t.length]];
      ++distanceFreq[tables.DistanceCode(t.distance)];
    }
  }
  literalFreq[kEndOfBlock] = 1;
  std::array<std::uint8_t, kLiteralSymbols> literalLengths{};
  std::array<std::uint8_t, kDistanceSymbols> distanceLengths{};
  CodeLengths(literalFreq.data(), kLiteralSymbols, kMaxCodeLength, literalLengths.data());
  CodeLengths(distanceFreq.data(), kDistanceSymbols, kMaxCodeLength, distanceLengths.data());
  int literals = kLiteralSymbols;
  while (literals > 257 && literalLengths[literals - 1] == 0) --literals;
  int distances = kDistanceSymbols;
  while (distances > 1 && distanceLengths[distances - 1] == 0) --distances;
  // Both codes' lengths, sent as one sequence.
  std::array<std::uint8_t, kLiteralSymbols + kDistanceSymbols> lengths{};
  std::copy_n(literalLengths.begin(), literals, lengths.begin());
  std::copy_n(distanceLengths.begin(), distances, lengths.begin() + literals);

  // The code lengths, run-length coded: 16 repeats the last 3 to 6 times,
  // 17 and 18 give 3 to 10 and 11 to 138 zeros.
  struct LengthCode {
    std::uint8_t symbol, extra;
  };
  std::vector<LengthCode> sent;
  std::array<std::uint32_t, kLengthCodeSymbols> lengthFreq{};
  const auto send = [&](int symbol, int extra) {
    sent.push_back({static_cast<std::uint8_t>(symbol), static_cast<std::uint8_t>(extra)});
    ++lengthFreq[symbol];
  };
  const int all = literals + distances;
  for (int i = 0; i < all;) {
    const std::uint8_t len = lengths[i];
    int run = 1;
    while (i + run < all && lengths[i + run] == len) ++run;
    i += run;
    if (len == 0) {
      for (; run >= 11; run -= std::min(run, 138)) send(18, std::min(run, 138) - 11);
      if (run >= 3) {
        send(17, run - 3);
        run = 0;
      }
    } else {
      send(len, 0);
      --run;
      for (; run >= 3; run -= std::min(run, 6)) send(16, std::min(run, 6) - 3);
    }
    for (; run > 0; --run) send(len, 0);
  }
  std::array<std::uint8_t, kLengthCodeSymbols> lengthLengths{};
  CodeLengths(lengthFreq.data(), kLengthCodeSymbols, kMaxLengthCodeLength, lengthLengths.data());
  std::array<std::uint16_t, kLengthCodeSymbols> lengthCodes{};
  CanonicalCodes(lengthLengths.data(), kLengthCodeSymbols, lengthCodes.data());
  int lengthCount = kLengthCodeSymbols;
  while (lengthCount > 4 && lengthLengths[kLengthCodeOrder[lengthCount - 1]] == 0) --lengthCount;

  out.Put(last ? 1 : 0, 1);
  out.Put(2, 2);  // Huffman codes of its own
  out.Put(static_cast<std::uint32_t>(literals - 257), 5);
  out.Put(static_cast<std::uint32_t>(distances - 1), 5);
  out.Put(static_cast<std::uint32_t>(lengthCount - 4), 4);
  for (int i = 0; i < lengthCount; ++i) out.Put(lengthLengths[kLengthCodeOrder[i]], 3);
  for (const LengthCode& c : sent) {
    out.Put(lengthCodes[c.symbol], lengthLengths[c.symbol]);
    if (c.symbol == 16) out.Put(c.extra, 2);
    if (c.symbol == 17) out.Put(c.extra, 3);
    if (c.symbol == 18) out.Put(c.extra, 7);
  }

  std::array<std::uint16_t, kLiteralSymbols> literalCodes{};
  std::array<std::uint16_t, kDistanceSymbols> distanceCodes{};
  CanonicalCodes(literalLengths.data(), kLiteralSymbols, literalCodes.data());
  CanonicalCodes(distanceLengths.data(), kDistanceSymbols, distanceCodes.data());
  for (const Token& t : tokens) {
    if (t.distance == 0) {
      out.Put(literalCodes[t.length], literalLengths[t.length]);
      continue;
    }
    const int lc = tables.length[t.length];
    out.Put(literalCodes[257 + lc], literalLengths[257 + lc]);
    if (kLengthExtra[lc] > 0) out.Put(t.length - kLengthBase[lc], kLengthExtra[lc]);
    const int dc = tables.DistanceCode(t.distance);
    out.Put(distanceCodes[dc], distanceLengths[dc]);
    if (kDistanceExtra[dc] > 0) out.Put(t.distance - kDistanceBase[dc], kDistanceExtra[dc]);
  }
  out.Put(literalCodes[kEndOfBlock], literalLengths[kEndOfBlock]);
}

std::uint64_t Load64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Bytes a position needs after it to be matched as it would be with all
// the data there: the longest match, and the strings entered after it.
constexpr std::size_t kLookahead = kMaxMatch + 4;
// The buffer holds the window, what is not matched yet, and this much more.
constexpr std::size_t kBufferRoom = std::size_t{1} << 20;

}  // namespace

// Finds the matches and sends them, block by block, to the stream. The
// data lie in buf_: the window behind the position p_, then the bytes not
// yet matched up to end_. Positions in the hash tables are indices into
// buf_ plus one (0: none), moved down with the data when the buffer slides.
class SparseDeflater::Matcher {
 public:
  explicit Matcher(SparseDeflateEffort effort)
      : effort_(effort), bits_(stream_), head_(std::size_t{1} << kHashBits, 0), prev_(kWindow, 0) {
    stream_ = {0x78, 0x9c};  // deflate, 32 KiB window, default level, check bits
    tokens_.reserve(kBlockTokens);
  }

  std::uint8_t* Room(std::size_t size) {
    if (capacity_ - end_ < size) {
      Slide();
      if (capacity_ - end_ < size) Grow(end_ + size + kBufferRoom);
    }
    return buf_.get() + end_;
  }

  void Wrote(std::size_t size) {
    adler_ = Adler32(adler_, buf_.get() + end_, size);
    end_ += size;
    if (end_ >= kLookahead) Match(end_ - kLookahead);
  }

  std::vector<std::uint8_t> Finish() {
    Match(end_);
    if (pending_) Literal(buf_[end_ - 1]);
    WriteBlock(bits_, tokens_, true);
    bits_.Finish();
    for (int shift = 24; shift >= 0; shift -= 8)
      stream_.push_back(static_cast<std::uint8_t>(adler_ >> shift));
    return std::move(stream_);
  }

 private:
  // Matches the positions before `limit`, lazily as zlib's levels 4 to 9
  // do: a match is taken only when the one at the next position is not
  // longer. Every position before `limit` has kLookahead bytes after it,
  // or all there will be.
  void Match(std::size_t limit) {
    data_ = buf_.get();
    size_ = end_;
    std::size_t p = p_;
    while (p < limit) {
      // A long run of zeros after a zero: copies of the byte before.
      if (p > 0 && data_[p - 1] == 0 && prevLength_ < kMinMatch &&
          ZeroRun(p, kMaxMatch) == kMaxMatch) {
        if (pending_) Literal(0);
        do {
          Add({kMaxMatch, 1});
          p += kMaxMatch;
        } while (p < limit && ZeroRun(p, kMaxMatch) == kMaxMatch);
        // The last two positions' strings reach into what follows the run.
        Insert(p - 2);
        Insert(p - 1);
        pending_ = false;
        prevLength_ = 0;
        continue;
      }
      int length = 0;
      unsigned distance = 0;
      if (size_ - p >= kMinMatch && prevLength_ < effort_.lazy) {
        if (ZeroString(p)) {
          if (p > 0 && data_[p - 1] == 0) {
            length = ZeroRun(p, kMaxMatch);
            distance = 1;
          }
        } else {
          const std::uint32_t candidate = Insert(p);
          if (candidate != 0) length = LongestMatch(p, candidate - 1, distance);
          if (length == kMinMatch && distance > kTooFar) length = 0;
        }
      } else {
        Insert(p);
      }
      if (pending_ && prevLength_ >= kMinMatch && length <= prevLength_) {
        // The match at p - 1 is the better one.
        Add({static_cast<std::uint16_t>(prevLength_), static_cast<std::uint16_t>(prevDistance_)});
        const std::size_t end = p - 1 + static_cast<std::size_t>(prevLength_);
        InsertRange(p + 1, end);
        p = end;
        pending_ = false;
        prevLength_ = 0;
      } else {
        if (pending_) Literal(data_[p - 1]);
        pending_ = true;
        prevLength_ = length;
        prevDistance_ = distance;
        ++p;
      }
    }
    p_ = p;
  }

  // A buffer of `capacity` bytes, the data kept. Its room is not cleared:
  // it is written before it is read, and clearing a megabyte for a small
  // page would cost more than deflating it.
  void Grow(std::size_t capacity) {
    auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    if (end_ > 0) std::memcpy(bigger.get(), buf_.get(), end_);
    buf_ = std::move(bigger);
    capacity_ = capacity;
  }

  // Moves the window and what follows it to the start of the buffer, by a
  // multiple of the window's size, so that a position's slot in prev_
  // stays where it is.
  void Slide() {
    if (p_ < 2 * kWindow) return;
    const std::size_t by = (p_ - kWindow) / kWindow * kWindow;
    std::memmove(buf_.get(), buf_.get() + by, end_ - by);
    end_ -= by;
    p_ -= by;
    const auto down = [by](std::uint32_t& position) {
      position = position > by ? static_cast<std::uint32_t>(position - by) : 0;
    };
    std::for_each(head_.begin(), head_.end(), down);
    std::for_each(prev_.begin(), prev_.end(), down);
  }

  // Whether the three bytes at p are zeros (p + 3 <= size).
  bool ZeroString(std::size_t p) const {
    return data_[p] == 0 && data_[p + 1] == 0 && data_[p + 2] == 0;
  }

  // The zero bytes from p on, up to `most`.
  int ZeroRun(std::size_t p, std::size_t most) const {
    most = std::min(most, size_ - p);
    std::size_t n = 0;
    for (; n + 8 <= most; n += 8) {
      const std::uint64_t word = Load64(data_ + p + n);
      if (word != 0) return static_cast<int>(n + __builtin_ctzll(word) / 8);
    }
    while (n < most && data_[p + n] == 0) ++n;
    return static_cast<int>(n);
  }

  // Enters the string at p into the match finder unless it is zeros or
  // too near the end; the last position entered under its hash before, plus
  // one (0: none).
  std::uint32_t Insert(std::size_t p) {
    if (size_ - p < kMinMatch || ZeroString(p)) return 0;
    const std::uint32_t key =
        static_cast<std::uint32_t>(data_[p] | data_[p + 1] << 8 | data_[p + 2] << 16);
    const std::uint32_t h = (key * 0x9E3779B1u) >> (32 - kHashBits);
    const std::uint32_t before = head_[h];
    prev_[p & (kWindow - 1)] = before;
    head_[h] = static_cast<std::uint32_t>(p + 1);
    return before;
  }

  // Enters the strings at `from` up to `to`, skipping runs of zeros
  // eight bytes at a time (six strings of zeros each).
  void InsertRange(std::size_t from, std::size_t to) {
    for (std::size_t q = from; q < to;) {
      if (to - q >= 8 && Load64(data_ + q) == 0) {
        q += 6;
        continue;
      }
      Insert(q++);
    }
  }

  int CommonLength(std::size_t a, std::size_t b, int most) const {
    int n = 0;
    for (; n + 8 <= most; n += 8) {
      const std::uint64_t x = Load64(data_ + a + n) ^ Load64(data_ + b + n);
      if (x != 0) return n + __builtin_ctzll(x) / 8;
    }
    while (n < most && data_[a + n] == data_[b + n]) ++n;
    return n;
  }

  // The longest match at p longer than the one at p - 1, along the hash
  // chain from `candidate`; 0 when there is none.
  int LongestMatch(std::size_t p, std::size_t candidate, unsigned& distance) const {
    const int most = static_cast<int>(std::min<std::size_t>(kMaxMatch, size_ - p));
    int best = std::max(prevLength_, kMinMatch - 1);
    if (best >= most) return 0;
    int found = 0;
    int chain = prevLength_ >= effort_.good ? effort_.chain >> 2 : effort_.chain;
    const std::size_t oldest = p > kWindow ? p - kWindow : 0;
    while (candidate >= oldest && candidate < p) {
      if (data_[candidate + best] == data_[p + best] && data_[candidate] == data_[p] &&
          data_[candidate + 1] == data_[p + 1]) {
        const int len = CommonLength(candidate, p, most);
        if (len > best) {
          best = found = len;
          distance = static_cast<unsigned>(p - candidate);
          if (len >= effort_.nice || len >= most) break;
        }
      }
      if (--chain <= 0) break;
      const std::uint32_t next = prev_[candidate & (kWindow - 1)];
      if (next == 0 || next - 1 >= candidate) break;
      candidate = next - 1;
    }
    return found;
  }

  void Literal(std::uint8_t byte) { Add({byte, 0}); }
  void Add(Token t) {
    tokens_.push_back(t);
    if (tokens_.size() == kBlockTokens) {
      WriteBlock(bits_, tokens_, false);
      tokens_.clear();
    }
  }

  SparseDeflateEffort effort_;
  std::vector<std::uint8_t> stream_;
  BitWriter bits_;
  std::unique_ptr<std::uint8_t[]> buf_;
  std::size_t capacity_ = 0;
  std::size_t end_ = 0;
  std::size_t p_ = 0;     // the next position to match
  bool pending_ = false;  // the byte before p_ is not sent yet; the best match there:
  int prevLength_ = 0;
  unsigned prevDistance_ = 0;
  const std::uint8_t* data_ = nullptr;  // buf_ and end_ while matching
  std::size_t size_ = 0;
  std::uint32_t adler_ = 1;
  std::vector<std::uint32_t> head_;
  std::vector<std::uint32_t> prev_;
  std::vector<Token> tokens_;
};

std::uint32_t Adler32(std::uint32_t adler, const std::uint8_t* data, std::size_t size) {
  constexpr std::uint64_t kModulus = 65521;
  std::uint64_t a = adler & 0xffff, b = adler >> 16;
  std::size_t i = 0;
  while (i < size) {
    // 64 KiB at most between reductions: a stays below 2^25, b below 2^41.
    const std::size_t end = std::min(size, i + 65536);
    const auto addWord = [&](std::size_t at) {
      if (Load64(data + at) == 0) {
        b += 8 * a;  // eight zero bytes leave a as it is and add it to b eight times
        return;
      }
      for (int k = 0; k < 8; ++k) {
        a += data[at + k];
        b += a;
      }
    };
    // A page's rows are mostly zeros once filtered: 32 of them at a time.
    for (; i + 32 <= end; i += 32) {
      if ((Load64(data + i) | Load64(data + i + 8) | Load64(data + i + 16) |
           Load64(data + i + 24)) == 0) {
        b += 32 * a;
        continue;
      }
      for (std::size_t at = i; at < i + 32; at += 8) addWord(at);
    }
    for (; i + 8 <= end; i += 8) addWord(i);
    for (; i < end; ++i) {
      a += data[i];
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
  }
  return static_cast<std::uint32_t>(b << 16 | a);
}

SparseDeflater::SparseDeflater(SparseDeflateEffort effort)
    : matcher_(std::make_unique<Matcher>(effort)) {}
SparseDeflater::~SparseDeflater() = default;

std::uint8_t* SparseDeflater::Room(std::size_t size) { return matcher_->Room(size); }
void SparseDeflater::Wrote(std::size_t size) { matcher_->Wrote(size); }
void SparseDeflater::Add(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  std::memcpy(Room(size), data, size);
  Wrote(size);
}
std::vector<std::uint8_t> SparseDeflater::Finish() { return matcher_->Finish(); }

std::vector<std::uint8_t> SparseDeflate(const std::uint8_t* data, std::size_t size,
                                        SparseDeflateEffort effort) {
  SparseDeflater deflater(effort);
  // In pieces of a buffer's size: the data need not be copied whole.
  for (std::size_t at = 0; at < size; at += kBufferRoom)
    deflater.Add(data + at, std::min(kBufferRoom, size - at));
  return deflater.Finish();
}

}  // namespace pikoran
