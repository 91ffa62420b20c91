// SPDX-License-Identifier: MIT
// The grid of clocks on a sheet.
#pragma once

namespace pikoran {

// A grid of clocks, `columns` across and `rows` down, both at least 1.
// Clock k stands in row k / columns and column k % columns.
struct Layout {
  int columns = 3;
  int rows = 3;

  int Cells() const { return columns * rows; }
  friend constexpr bool operator==(Layout, Layout) = default;
};

}  // namespace pikoran
