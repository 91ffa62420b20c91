// SPDX-License-Identifier: MIT
#include "render/scale.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "render/extended.h"

namespace pikoran {

thread_local float PrintScale = 0.0f;

std::int64_t ExtendedProductRounded(float scale, double x) {
  if (!std::isfinite(scale) || !std::isfinite(x)) return std::numeric_limits<std::int64_t>::min();
  // The float times the double is exact in 128 bits; one rounding to the
  // 64-bit significand, then to the integer.
  return RoundToInteger(Multiply(Extended::FromDouble(scale), Extended::FromDouble(x)));
}

int Scaled(double x) {
#if LDBL_MANT_DIG == 64
  // The ties of Scaled are decided in the 80-bit long double; a narrower or
  // wider type would round products such as 1.45f * 10 differently.
  const long double product = static_cast<long double>(PrintScale) * static_cast<long double>(x);
  // lrint rounds in the current mode, which the program leaves at its
  // default: to nearest, ties to even.
  return static_cast<int>(std::lrint(product));
#else
  return static_cast<int>(ExtendedProductRounded(PrintScale, x));
#endif
}

}  // namespace pikoran
