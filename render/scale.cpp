// SPDX-License-Identifier: MIT
#include "render/scale.h"

#include <cfloat>
#include <cmath>

namespace pikoran {

// The ties of Scaled are decided in an 80-bit long double; a narrower type
// would round products such as 1.45f * 10 differently.
static_assert(LDBL_MANT_DIG == 64, "Scaled needs a long double with a 64-bit significand");

thread_local float PrintScale = 0.0f;

int Scaled(double x) {
  const long double product = static_cast<long double>(PrintScale) * static_cast<long double>(x);
  // lrint rounds in the current mode, which the program leaves at its
  // default: to nearest, ties to even.
  return static_cast<int>(std::lrint(product));
}

}  // namespace pikoran
