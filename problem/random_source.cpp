// SPDX-License-Identifier: MIT
#include "problem/random_source.h"

#include <chrono>

namespace pikoran {

int SeededRandom::Random(int n) {
  // Lemire's multiply-and-reject, as GCC's std::uniform_int_distribution
  // draws from a 32-bit engine: the same seed gives the same sheets on every
  // platform, whatever its standard library (WebAssembly's libc++ draws
  // differently).
  const auto range = static_cast<std::uint32_t>(n);
  std::uint64_t product = std::uint64_t{static_cast<std::uint32_t>(engine_())} * range;
  auto low = static_cast<std::uint32_t>(product);
  if (low < range) {
    const std::uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = std::uint64_t{static_cast<std::uint32_t>(engine_())} * range;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(product >> 32);
}

std::uint32_t ClockSeed() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks));
}

}  // namespace pikoran
