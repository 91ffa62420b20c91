// SPDX-License-Identifier: MIT
// Scaled on WebAssembly against the native build. The native program writes
// Scaled of millions of (scale, x) pairs to a file; the WebAssembly build of
// the same program, run by node, draws the same pairs and compares each.
//   scaled_pairs dump FILE    (native)
//   scaled_pairs check FILE   (either; exit 1 at the first difference)
// The pairs come from a fixed mt19937_64, whose raw outputs every standard
// library gives alike, and begin with the worked values of Scaled.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "render/scale.h"

namespace {

constexpr int kPairs = 4'000'000;

struct Worked {
  float scale;
  double x;
  int expected;
};

// Ties, the 32-bit scale deciding, and products beyond double precision.
const Worked kWorked[] = {
    {0.0f, 441, 0},
    {1.0f, 0.5, 0},
    {1.0f, 1.5, 2},
    {1.0f, 2.5, 2},
    {1.0f, -1.5, -2},
    {1.5f, 283, 424},
    {1.5f, 159, 238},
    {1.5f, 441, 662},
    {15.0f, 0.1, 2},
    {15.0f, 0.5, 8},
    {5.0f, 0.1, 1},
    {static_cast<float>(464.0 / 320), 10, 15},
    {static_cast<float>(336.0 / 320), 10, 10},
};

// std::bit_cast, which emscripten's libc++ lacks.
template <typename T, typename Bits>
T FromBits(Bits bits) {
  static_assert(sizeof(T) == sizeof(Bits));
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

struct PairSource {
  std::mt19937_64 engine{20261216};

  float Scale() {
    if (engine() % 8 == 0) return FromBits<float>(static_cast<std::uint32_t>(engine()));
    const auto num = static_cast<double>(engine() % 100000 + 1);
    const auto den = static_cast<double>(engine() % 1000 + 1);
    return static_cast<float>(num / den);
  }
  double X() {
    switch (engine() % 4) {
      case 0:
        return static_cast<double>(static_cast<std::int64_t>(engine() % 4001) - 2000) / 2.0;
      case 1:
        return static_cast<double>(static_cast<std::int64_t>(engine() % 20001) - 10000) / 10.0;
      case 2:
        return FromBits<double>(static_cast<std::uint64_t>(engine()));
      default: {
        const auto a = static_cast<double>(engine() % 1000);
        return a * (static_cast<double>(engine() % 1000) / 997.0);
      }
    }
  }
};

int ScaledAt(float scale, double x) {
  pikoran::PrintScale = scale;
  return pikoran::Scaled(x);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "dump") != 0 && std::strcmp(argv[1], "check") != 0)) {
    std::fprintf(stderr, "usage: scaled_pairs dump|check FILE\n");
    return 2;
  }
  for (const Worked& w : kWorked) {
    if (ScaledAt(w.scale, w.x) != w.expected) {
      std::printf("worked value: Scaled(%a) at scale %a is %d, not %d\n", w.x,
                  static_cast<double>(w.scale), ScaledAt(w.scale, w.x), w.expected);
      return 1;
    }
  }
  const bool dump = std::strcmp(argv[1], "dump") == 0;
  std::FILE* file = std::fopen(argv[2], dump ? "wb" : "rb");
  if (file == nullptr) {
    std::perror(argv[2]);
    return 2;
  }
  PairSource source;
  std::vector<std::int32_t> results(kPairs);
  std::vector<float> scales(kPairs);
  std::vector<double> xs(kPairs);
  for (int i = 0; i < kPairs; ++i) {
    scales[i] = source.Scale();
    xs[i] = source.X();
    results[i] = ScaledAt(scales[i], xs[i]);
  }
  if (dump) {
    const bool ok =
        std::fwrite(results.data(), sizeof(std::int32_t), results.size(), file) == results.size();
    return std::fclose(file) == 0 && ok ? 0 : 2;
  }
  std::vector<std::int32_t> native(kPairs);
  const std::size_t got = std::fread(native.data(), sizeof(std::int32_t), native.size(), file);
  std::fclose(file);
  if (got != native.size()) {
    std::printf("%s holds %zu results, not %d\n", argv[2], got, kPairs);
    return 1;
  }
  for (int i = 0; i < kPairs; ++i) {
    if (results[i] != native[i]) {
      std::printf("pair %d: Scaled(%a) at scale %a is %d here, %d natively\n", i, xs[i],
                  static_cast<double>(scales[i]), results[i], native[i]);
      return 1;
    }
  }
  std::printf("%d worked values and %d pairs equal\n", static_cast<int>(std::size(kWorked)),
              kPairs);
  return 0;
}
