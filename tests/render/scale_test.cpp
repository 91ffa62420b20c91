// SPDX-License-Identifier: MIT
#include "render/scale.h"

#include <gtest/gtest.h>

namespace pikoran {
namespace {

struct ScaledCase {
  const char* name;
  float scale;
  double x;
  int expected;
};

class ScaledTable : public testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledTable, RoundsTheExtendedProductHalfToEven) {
  const ScaledCase& c = GetParam();
  PrintScale = c.scale;
  EXPECT_EQ(Scaled(c.x), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledTable,
    testing::Values(
        ScaledCase{"unset_scale_gives_zero", 0.0f, 441, 0},
        ScaledCase{"half_to_even_down", 1.0f, 0.5, 0}, ScaledCase{"half_to_even_up", 1.0f, 1.5, 2},
        ScaledCase{"half_to_even_2_5", 1.0f, 2.5, 2}, ScaledCase{"negative_half", 1.0f, -1.5, -2},
        ScaledCase{"one_and_a_half_283", 1.5f, 283, 424},
        ScaledCase{"one_and_a_half_159", 1.5f, 159, 238},
        ScaledCase{"one_and_a_half_441", 1.5f, 441, 662},
        // 0.1 as a double lies just above 0.1, so 15 * 0.1 is not a tie.
        ScaledCase{"fifteen_tenth", 15.0f, 0.1, 2}, ScaledCase{"fifteen_half", 15.0f, 0.5, 8},
        // 5 * 0.1 lies just above 0.5: a 64-bit double product would round
        // it to the tie 0.5 and give 0; the dashed lines at scale 5 need 1.
        ScaledCase{"extended_product_five_tenth", 5.0f, 0.1, 1},
        // The 32-bit scale decides: 1.45f lies above 1.45, 1.05f below 1.05.
        ScaledCase{"float_1_45_rounds_up", static_cast<float>(464.0 / 320), 10, 15},
        ScaledCase{"float_1_05_rounds_down", static_cast<float>(336.0 / 320), 10, 10}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pikoran
