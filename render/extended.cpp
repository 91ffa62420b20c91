// SPDX-License-Identifier: MIT
#include "render/extended.h"

#include <bit>
#include <cmath>
#include <limits>

namespace pikoran {
namespace {

__extension__ using U128 = unsigned __int128;

int BitLength(U128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// `value` >> shift (1..127), rounded to nearest with ties to even; `sticky`
// says that bits below `value` (already dropped) were not all zero.
U128 ShiftRounded(U128 value, int shift, bool sticky) {
  const U128 kept = value >> shift;
  const U128 rest = value & ((U128{1} << shift) - 1);
  const U128 half = U128{1} << (shift - 1);
  const bool up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
  return up ? kept + 1 : kept;
}

// value * 2^exponent with the significand rounded to 64 bits.
Extended Normalised(bool negative, U128 value, int exponent, bool sticky) {
  if (value == 0) return {};
  const int length = BitLength(value);
  if (length > 64) {
    const int shift = length - 64;
    value = ShiftRounded(value, shift, sticky);
    exponent += shift;
    if (BitLength(value) > 64) {  // rounded up to 2^64: exact after one more shift
      value >>= 1;
      exponent += 1;
    }
  }
  return {negative, static_cast<std::uint64_t>(value), exponent};
}

}  // namespace

Extended Extended::FromInt(std::int64_t value) {
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return {negative, magnitude, 0};
}

Extended Extended::FromDouble(double value) {
  if (value == 0) return {};
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  // 53 bits of fraction scaled to a whole number: exact.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  return {std::signbit(value), significand, exponent - 64};
}

Extended Multiply(Extended a, Extended b) {
  return Normalised(a.negative != b.negative, U128{a.significand} * b.significand,
                    a.exponent + b.exponent, false);
}

Extended Divide(Extended a, std::uint32_t divisor) {
  // The quotient with at least 66 bits before rounding, the remainder as
  // the sticky bit: rounded once, as the FPU does.
  if (a.significand == 0) return {};
  const int lead = std::countl_zero(a.significand);
  a.significand <<= lead;
  a.exponent -= lead;
  constexpr int kExtra = 64;
  const U128 numerator = U128{a.significand} << kExtra;
  return Normalised(a.negative, numerator / divisor, a.exponent - kExtra, numerator % divisor != 0);
}

std::int64_t RoundToInteger(Extended value) {
  constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
  if (value.significand == 0) return 0;
  U128 magnitude = value.significand;
  if (value.exponent >= 0) {
    if (BitLength(magnitude) + value.exponent > 63) return kIndefinite;
    magnitude <<= value.exponent;
  } else {
    const int shift = -value.exponent;
    // Below 2^64 * 2^-65 = 0.5: rounds to 0.
    if (shift > 65) return 0;
    magnitude = ShiftRounded(magnitude, shift, false);
  }
  if (magnitude >= (U128{1} << 63)) return kIndefinite;
  const auto result = static_cast<std::int64_t>(magnitude);
  return value.negative ? -result : result;
}

}  // namespace pikoran
