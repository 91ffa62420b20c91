// SPDX-License-Identifier: MIT
// The emulated extended type against the real one. These run where long
// double has the 64-bit significand (x86-64); the WebAssembly build of the
// same arithmetic is checked against a dump of this machine's results
// (tests/web/scaled_pairs.cpp).
#include "render/extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "render/directions_x86.h"
#include "render/scale.h"

namespace pikoran {
namespace {

#if LDBL_MANT_DIG == 64

// The value is significand times two to the exponent, so a significand of 2^63 with exponent -63
// gives 1. No rounding happens here: 64 significant bits fit this long double, and ldexp only
// shifts the exponent. An exact comparison of the result therefore compares the emulated value
// itself.
long double ToLongDouble(Extended e) {
  const long double magnitude = std::ldexp(static_cast<long double>(e.significand), e.exponent);
  return e.negative ? -magnitude : magnitude;
}

// Both factors widen exactly, but their product may need 24 + 53 = 77 bits. It is rounded to 64
// bits first, then lrint rounds that to an integer, by default half to even. The emulation has to
// round at the same two points to agree on near ties.
std::int64_t NativeProduct(float scale, double x) {
  return std::lrint(static_cast<long double>(scale) * static_cast<long double>(x));
}

// A float scale and a double coordinate as a sheet may bring them, and now
// and then any bit pattern at all.
struct PairSource {
  // A fixed seed, so a failing pair comes up again on the next run.
  std::mt19937_64 engine{20261216};

  float Scale() {
    // Any 32 bits, so NaN, infinities, subnormals and negative scales turn up too.
    if (engine() % 8 == 0) return std::bit_cast<float>(static_cast<std::uint32_t>(engine()));
    const double ratio =
        static_cast<double>(engine() % 100000 + 1) / static_cast<double>(engine() % 1000 + 1);
    return static_cast<float>(ratio);
  }
  double X() {
    switch (engine() % 4) {
      case 0:
        // Halves from -1000 to 1000: with a whole scale these give exact ties.
        return static_cast<double>(static_cast<std::int64_t>(engine() % 4001) - 2000) / 2.0;
      case 1:
        // Tenths are mostly inexact in binary, so their products fall just beside a tie.
        return static_cast<double>(static_cast<std::int64_t>(engine() % 20001) - 10000) / 10.0;
      case 2:
        return std::bit_cast<double>(engine());
      default:
        return static_cast<double>(static_cast<std::int64_t>(engine() % 1000)) *
               (static_cast<double>(engine() % 1000) / 997.0);
    }
  }
};

TEST(ExtendedProduct, EqualsTheNativeProductForMillionsOfPairs) {
  PairSource source;
  for (int i = 0; i < 2'000'000; ++i) {
    const float scale = source.Scale();
    const double x = source.X();
    // Stops at the first mismatch; hexfloat prints both factors without losing a bit.
    ASSERT_EQ(ExtendedProductRounded(scale, x), NativeProduct(scale, x))
        << "scale " << std::hexfloat << scale << " x " << x;
  }
}

TEST(ExtendedProduct, KeepsTiesBeyondDoublePrecision) {
  // 5 * 0.1 lies just above 0.5; 1.45f * 10 above 14.5; 1.05f * 10 below 10.5.
  EXPECT_EQ(ExtendedProductRounded(5.0f, 0.1), 1);
  EXPECT_EQ(ExtendedProductRounded(static_cast<float>(464.0 / 320), 10), 15);
  EXPECT_EQ(ExtendedProductRounded(static_cast<float>(336.0 / 320), 10), 10);
  EXPECT_EQ(ExtendedProductRounded(1.0f, 2.5), 2);
  EXPECT_EQ(ExtendedProductRounded(1.0f, -1.5), -2);
  // Beyond the 64-bit range and not finite: the FPU's integer indefinite.
  constexpr auto kIndefinite = std::numeric_limits<std::int64_t>::min();
  // Each native line beside an emulated one confirms that the expected value is what this machine
  // really returns.
  EXPECT_EQ(ExtendedProductRounded(1e30f, 1e30), kIndefinite);
  EXPECT_EQ(NativeProduct(1e30f, 1e30), kIndefinite);
  EXPECT_EQ(ExtendedProductRounded(1.0f, std::numeric_limits<double>::infinity()), kIndefinite);
  EXPECT_EQ(NativeProduct(1.0f, std::numeric_limits<double>::infinity()), kIndefinite);
}

TEST(Extended, QuotientsAndProductsRoundAsTheFpu) {
  std::mt19937 engine(7);
  for (int i = 0; i < 200'000; ++i) {
    const int n = static_cast<int>(engine() % 20000) - 10000;
    const auto d = static_cast<unsigned>(engine() % 12 + 1);
    const Extended q = Divide(Extended::FromInt(n), d);
    const long double native = static_cast<long double>(n) / d;
    ASSERT_EQ(ToLongDouble(q), native) << n << " / " << d;
    const int degrees = static_cast<int>(engine() % 1080) - 360;
    // Degrees run from -360 to 719, hence the shift by 360 to index from 0; element 0 is the
    // cosine.
    const auto& c = kX86Directions[static_cast<std::size_t>(degrees + 360)][0];
    const Extended cosine = Extended::FromParts(c.negative, c.significand, c.exponent);
    // q already equals native here, so a difference comes from the multiplication or the final
    // rounding.
    ASSERT_EQ(RoundToInteger(Multiply(cosine, q)), std::lrint(ToLongDouble(cosine) * native))
        << degrees << " degrees, radius " << n << " / " << d;
  }
}

TEST(Extended, DirectionTableHoldsThisMachinesSinesAndCosines) {
  constexpr long double kPi = 3.141592653589793238462643383279502884L;
  for (int i = 0; i < kDirections; ++i) {
    const int degrees = kFirstDirection + i;
    // Multiplying before dividing matters: another order can round the radians differently and
    // change the last bit, which the exact comparisons below would reject.
    const long double radians = static_cast<long double>(degrees) * kPi / 180.0L;
    const auto& [c, s] = kX86Directions[static_cast<std::size_t>(i)];
    ASSERT_EQ(ToLongDouble(Extended::FromParts(c.negative, c.significand, c.exponent)),
              std::cos(radians))
        << degrees;
    ASSERT_EQ(ToLongDouble(Extended::FromParts(s.negative, s.significand, s.exponent)),
              std::sin(radians))
        << degrees;
  }
}

#endif

}  // namespace
}  // namespace pikoran
