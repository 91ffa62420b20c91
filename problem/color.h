// SPDX-License-Identifier: MIT
// A 24-bit RGB colour, as the hand colours and the canvas use it.
#pragma once

#include <cstdint>

namespace pikoran {

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kRed{255, 0, 0};

}  // namespace pikoran
