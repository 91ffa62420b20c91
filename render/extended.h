// SPDX-License-Identifier: MIT
// The x86-64 long double (a 64-bit significand) on machines whose own long
// double is another type, as WebAssembly's 113-bit one.
//
// The sheet's positions are products and quotients rounded to a 64-bit
// significand and then to the nearest integer, halves to even. Where a
// value lies near a half, a wider type rounds it differently and moves a
// tick or a numeral by a pixel. Extended does these few operations as the
// x86-64 FPU does them, in integer arithmetic, so that every build draws
// the same sheet.
#pragma once

#include <cstdint>

namespace pikoran {

// A finite value: (-1)^negative * significand * 2^exponent. Results of the
// operations below carry at most 64 significant bits.
struct Extended {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;

  static Extended FromInt(std::int64_t value);
  // Every finite float and double is exact as an Extended.
  static Extended FromDouble(double value);
  // From the parts of an x86-64 long double (sign, the 64-bit significand
  // with its leading bit, the exponent of its lowest bit).
  static Extended FromParts(bool negative, std::uint64_t significand, int exponent) {
    return {negative, significand, exponent};
  }
};

// a * b rounded to a 64-bit significand, ties to even.
Extended Multiply(Extended a, Extended b);
// a / divisor (a whole number above 0) rounded to a 64-bit significand,
// ties to even.
Extended Divide(Extended a, std::uint32_t divisor);
// The nearest integer, halves to even, as lrint gives it on x86-64: a value
// beyond the 64-bit range gives INT64_MIN (the FPU's "integer indefinite").
std::int64_t RoundToInteger(Extended value);

}  // namespace pikoran
