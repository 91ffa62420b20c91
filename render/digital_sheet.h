// SPDX-License-Identifier: MIT
// The body of a digital-clock sheet: six clocks, two a row in three rows
// below the title band, each with a digital display under its dial inside
// a cell of its own. The display is a rounded rectangle: on a sheet that
// asks to read the dials it holds the frame 「□□:□□」 the child writes the
// time in (on the answer sheet with the digits written in), on one that
// asks to draw the hands the time in digits, 「3:05」 or, with 24時間制,
// 「15:05」. Each clock of a sheet of the whole day carries 午前 or 午後
// (ampm_label.h).
//
// The size is the same whatever the hints: the dial and its minute numbers
// (drawn or not), a gap and the display fill the cell's height but
// CellGap; the frame's boxes are 18 units high, 10.7 mm on A4.
#pragma once

#include <string>

#include "problem/digital_time.h"
#include "problem/problem_set.h"
#include "problem/worksheet_options.h"
#include "render/canvas.h"

namespace pikoran {

// Where the clocks stand, in logical units. Clock k is in row k / columns
// and column k % columns of cells pitchX x pitchY whose first is at
// (cellLeft, cellTop). In a cell, the dial (radius R, drawn at DrawClock's
// `size`) is centred across it and centreY below its top; the display,
// displayWidth x displayHeight, is centred across it with its top
// displayTop below the cell's top. The frame's four boxes are boxWidth x
// boxHeight, the first two and the last two boxGap apart, the pairs
// colonWidth apart for the colon.
struct DigitalGrid {
  int R;
  double size;
  int columns, rows;
  int pitchX, pitchY;
  int cellLeft, cellTop;
  int centreY;
  int displayTop, displayWidth, displayHeight;
  int boxWidth, boxHeight, boxGap, colonWidth;
  int textHeight;  // of the digits in the display and in the boxes
};

// The grid on a logical sheet of SheetWidth x SheetHeight for dials with
// the hint marks HintType (AddLineIndex).
DigitalGrid DigitalGridOf(int SheetWidth, int SheetHeight, int HintType);

// The four boxes' texts of a digital time "H:MM" written into the frame:
// the hour right-aligned in the first two ("3:05" gives "", "3", "0", "5").
struct FrameDigits {
  std::string box[4];
};
FrameDigits FrameDigitsOf(const std::string& time);

// Draws the clocks of `set` with their displays on the grid, clock by
// clock: the dial (with hands as DrawClock does for Kind and `options`),
// its 午前 or 午後 where the set has one, then the display. PrintScale, the
// pen colour and style and the font colour are the caller's, as for
// DrawClock; leaves a solid white brush and the Mincho face. Throws Error
// for a list shorter than the grid, or an hour or minute that is not a
// number, at that clock.
void DrawDigitalClocks(Canvas& canvas, int Kind, const WorksheetOptions& options,
                       const ProblemSet& set, const DigitalSet& digits, const DigitalGrid& grid);

}  // namespace pikoran
