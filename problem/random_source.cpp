// SPDX-License-Identifier: MIT
#include "problem/random_source.h"

#include <chrono>

namespace pikoran {

int SeededRandom::Random(int n) {
  std::uniform_int_distribution<int> draw(0, n - 1);
  return draw(engine_);
}

std::uint32_t ClockSeed() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks));
}

}  // namespace pikoran
