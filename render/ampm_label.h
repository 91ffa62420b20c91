// SPDX-License-Identifier: MIT
// 午前 or 午後 beside a clock of a sheet of the whole day.
//
// A twelve-hour dial cannot tell morning from afternoon, so every clock of
// such a sheet names its half. On the grids of clocks the word stands small
// in the top left corner of the dial's square, where the circle leaves room
// even beside the minute numbers and the row above: 6 units high on a
// nine-clock face (the full-width word about 11 wide), in proportion on a
// bigger one. The pairs of a duration sheet say it in their labels instead.
#pragma once

#include <string>

#include "render/canvas.h"

namespace pikoran {

// Writes `half` with its cell's top left at the top left corner of the
// square round the dial of radius R centred at (X, Y), all in logical
// units, at height Scaled(6 * size) in the current face and brush.
void DrawAmpmLabel(Canvas& canvas, int X, int Y, int R, double size, const std::string& half);

}  // namespace pikoran
