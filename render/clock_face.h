// SPDX-License-Identifier: MIT
// One analogue clock face: two dial circles, 60 ticks, optional hint marks
// (dashed radial lines, small minute numbers), the numerals 1 to 12, the hour
// and minute hands as filled kites and a white cap over the centre.
#pragma once

#include "problem/worksheet_options.h"
#include "render/canvas.h"

namespace pikoran {

// The point at `degrees` on the circle of `radius` device pixels around
// `centre`. 0 degrees points to 3 o'clock; larger angles turn clockwise on
// the page (90 is 6 o'clock, 270 is 12 o'clock). The offset is computed in
// long double and rounded half to even before the integer centre is added.
Point DialPoint(Point centre, int degrees, long double radius);

// Draws one face centred at (X, Y) with dial radius R, all in logical sheet
// units; every length is scaled on its own with Scaled, so PrintScale must be
// set for the target. HintType is the hint-marks choice (AddLineIndex, 0..5),
// Kind 0 the problem sheet (hands as options.HandIndex says), 1 the answer
// sheet (both hands). Reads HandIndex, LongHandColor and ShortHandColor.
//
// `size` is the face's size against the face of a nine-clock sheet: the
// face's own lengths (the dial's rim, the offsets of the rings, the pen
// widths, the heights of numerals and minute numbers) are multiplied by it
// before they are scaled, so a bigger face is the same drawing enlarged. The
// hands follow the radius. At size 1 every length is exactly as given.
//
// The caller sets the pen colour (black) and style (solid) and the font face
// and colour; this never changes them. It changes the pen width and style,
// the brush and the font height, and returns with a solid white brush, the
// pen width Scaled(0.5 * size), a solid pen and the font height
// Scaled(12 * size). Hours and minutes outside their ranges still give angles
// by the same formulas (with 32-bit wrap-around).
void DrawClock(Canvas& canvas, int X, int Y, int R, int Hour, int Minute, int HintType, int Kind,
               const WorksheetOptions& options, double size = 1.0);

}  // namespace pikoran
