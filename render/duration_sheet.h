// SPDX-License-Identifier: MIT
// The body of a duration sheet: six pairs of clocks, two pairs a row in
// three rows below the title band. Each pair stands in a cell of its own:
// the start (はじめ) on the left and the end (おわり) on the right, each
// labelled above its dial ("午前 はじめ" on a sheet of the whole day), and
// under the pair one answer frame, or on the answer sheet the span written
// out.
//
// Four clocks side by side decide the size: the dials are as big as four
// faces fit across the sheet with their minute numbers (drawn or not, so
// that the hints never change the size), radius 35 of the 320 x 441 sheet.
// Without minute numbers the two clocks of a pair stand 6 apart and the
// pairs further; with them, the faces share the little room left evenly.
#pragma once

#include "problem/duration.h"
#include "problem/worksheet_options.h"
#include "render/canvas.h"

namespace pikoran {

// Where the pairs stand, in logical units. Pair k is in row k / columns and
// column k % columns of cells pitchX x pitchY whose first is at (cellLeft,
// cellTop). In a cell, the two clocks are centred halfApart left and right
// of its middle and centreY below its top, with dial radius R, drawn at
// DrawClock's `size`; the labels (labelHeight high) have their tops labelTop
// below the cell's top, the frame (frameHeight high) frameTop below it.
struct PairGrid {
  int R;
  double size;
  int columns, rows;
  int pitchX, pitchY;
  int cellLeft, cellTop;
  int halfApart;
  int centreY;
  int labelTop, labelHeight;
  int frameTop, frameHeight;
};

// The pairs' grid on a logical sheet of SheetWidth x SheetHeight (320 x 441)
// for dials with the hint marks HintType (AddLineIndex): minute numbers
// (2 to 5) take room round every dial.
PairGrid PairGridOf(int SheetWidth, int SheetHeight, int HintType);

// The labels above the clocks of pair k: "はじめ" and "おわり", after the
// half of the day and a space where the set has one ("午前 はじめ").
std::string StartLabel(const DurationSet& pairs, std::size_t k);
std::string EndLabel(const DurationSet& pairs, std::size_t k);

// Draws the pairs of `pairs` on the grid, pair by pair: the start clock, the
// end clock, their labels, then the frame (Kind 0) or the written span
// (Kind 1) centred under the pair. Clocks show their hands as DrawClock does
// for Kind. PrintScale, the pen, the font face and colour are the caller's,
// as for DrawClock. Throws Error for a list shorter than the grid, or an
// hour or minute that is not a number, at that pair.
void DrawPairs(Canvas& canvas, int Kind, const WorksheetOptions& options, const DurationSet& pairs,
               const PairGrid& grid);

}  // namespace pikoran
