// SPDX-License-Identifier: MIT
// The body of a sheet of time arithmetic (時間の計算): its exercises one a
// row below the title band, each numbered "(1)", "(2)", ... at the left,
// then the given side, "＝" and the frames the child writes the numbers
// in, each followed by its unit. The equals signs of all the rows stand one
// under another, so the frames line up in columns. On the answer sheet each
// frame holds its number.
//
// The rows share the height below the title band evenly; a frame is as
// tall as a row leaves room for, at most 20 units (11.9 mm on A4) and at
// least 17 on a sheet of 20 exercises (over 10 mm on A4). Where the widest
// row would not fit across the sheet (long hiragana words), its texts are
// drawn smaller until it does; the frames keep their size.
#pragma once

#include "problem/time_calc.h"
#include "render/canvas.h"

namespace pikoran {

// Where the rows stand, in logical units: row k is pitchY high, its top at
// top + pitchY * k, drawn between left and right; its frames frameWidth x
// frameHeight, centred in the row's height; texts textHeight high, as far
// as the width lets them.
struct CalcGrid {
  int rows;
  int top, pitchY;
  int left, right;
  int frameWidth, frameHeight;
  int textHeight;
};

// The rows of `count` exercises on a logical sheet of SheetWidth x
// SheetHeight (320 x 441).
CalcGrid CalcGridOf(int count, int SheetWidth, int SheetHeight);

// The number of exercise k (from 0) as it stands at the left: "(1)".
std::string CalcLabel(std::size_t k);

// Draws the exercises of `calc` on the grid: the frames empty (Kind 0) or
// with their answers (Kind 1). PrintScale and the font face are the
// caller's; leaves the pen black and solid and the brush clear.
void DrawCalc(Canvas& canvas, int Kind, const CalcSet& calc, const CalcGrid& grid);

}  // namespace pikoran
