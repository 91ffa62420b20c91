// SPDX-License-Identifier: MIT
// The source of Random(N): a uniform integer in [0, N).
//
// The generator asks for every draw through this interface, so tests can
// script the exact draws. The program's own source is seeded once (from the
// clock, or from a given seed for reproducible sheets) and never reseeded.
#pragma once

#include <cstdint>
#include <random>

namespace pikoran {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer in [0, n); n >= 1.
  virtual int Random(int n) = 0;
};

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
  int Random(int n) override;

 private:
  std::mt19937 engine_;
};

// The low 32 bits of the steady clock's tick count: the seed the window
// uses once at start-up.
std::uint32_t ClockSeed();

}  // namespace pikoran
