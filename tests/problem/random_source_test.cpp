// SPDX-License-Identifier: MIT
#include "problem/random_source.h"

#include <gtest/gtest.h>

#include <random>

namespace pikoran {
namespace {

#ifdef __GLIBCXX__
// The seeded source draws as GCC's library does on its own, so sheets made
// from a seed before stay the same; and since it does so in its own code, a
// WebAssembly build (libc++) draws the same numbers too.
TEST(SeededRandom, DrawsAsGccsUniformDistribution) {
  for (const std::uint32_t seed : {0u, 5u, 20261216u}) {
    SeededRandom random(seed);
    std::mt19937 engine(seed);
    for (int i = 0; i < 100'000; ++i) {
      // Small ranges as the generator uses, and large ones that reject often.
      const int n = i % 3 == 0 ? 1 + i % 60 : (i % 3 == 1 ? 1 + (i * 7919) % 1440 : 0x7fffffff - i);
      std::uniform_int_distribution<int> draw(0, n - 1);
      ASSERT_EQ(random.Random(n), draw(engine)) << "seed " << seed << " draw " << i << " n " << n;
    }
  }
}
#endif

}  // namespace
}  // namespace pikoran
