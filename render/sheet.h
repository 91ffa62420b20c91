// SPDX-License-Identifier: MIT
// One whole worksheet: a white sheet, the title line, and a grid of clock
// faces (nine, in three rows of three, unless the inputs ask for another
// grid), each with its caption underneath; or, on a duration sheet, its
// pairs of clocks (duration_sheet.h) under the same title.
//
// The layout is in logical units of the preview box (SheetWidth x
// SheetHeight, 320 x 441). MakePrint scales it to the target by the smaller
// of the two target-to-sheet ratios, anchored at the canvas origin; the rest
// of the target is left untouched. The same call serves the preview, an
// image and a printer page: only the canvas and its size differ.
#pragma once

#include <cstdint>
#include <string_view>

#include "problem/digital_time.h"
#include "problem/duration.h"
#include "problem/problem_set.h"
#include "problem/story.h"
#include "problem/time_calc.h"
#include "problem/worksheet_options.h"
#include "render/canvas.h"
#include "sheet/layout.h"

namespace pikoran {

// Logical y of the top of the first row of clocks (the title band's height).
inline constexpr int GridTop = 55;
// Logical gap unit around the cells.
inline constexpr int CellGap = 8;

// Where the clocks of a grid stand, in logical units. Clock k is centred at
// (X0 + pitchX * column, Y0 + pitchY * row) with dial radius R and drawn at
// DrawClock's `size`; its caption, Scaled(captionHeight) high, has its top
// captionBelow under the centre. Its cell is the pitchX x pitchY box at
// (cellLeft + pitchX * column, cellTop + pitchY * row).
struct SheetGrid {
  int R;
  double size;
  int X0, Y0;
  int pitchX, pitchY;
  int captionBelow;
  double captionHeight;
  int cellLeft, cellTop;
};

// The grid of `layout` on a logical sheet of SheetWidth x SheetHeight, for
// dials with the hint marks HintType (AddLineIndex).
//
// Three by three is the window's sheet, laid out as it always was, whatever
// the hints: cell width w = (SheetWidth - 6 * CellGap) / 3, R = w / 2,
// pitches w + 2 * CellGap across and w + 5 * CellGap down, the first centre
// at (R + CellGap, GridTop + R), every division truncating; size 1 and
// captions 12 high.
//
// Any other grid divides the sheet below the title band (GridTop down to
// SheetHeight) into equal cells and draws in each the nine-clock face
// enlarged evenly, as big as fits its cell with CellGap to spare: the dial,
// the minute numbers round it when the hints draw them (they grow with the
// face and reach 6 beyond the dial at the nine-clock size), then 2 units of
// gap and the caption; side by side, dials stand at least 2 * CellGap apart. The caption grows with
// the face too as far as the cell's height leaves room, and is never smaller than the nine-clock
// caption (12): where the height decides, a taller caption would only make
// the face smaller. R is the nine-clock radius times the face's factor,
// truncated, and size is R over the nine-clock radius. Each clock with its
// caption stands in the middle of its cell.
// The caption of such a grid is also never lower than kFrameHeight, its
// frames drawn as boxes a child writes in (frames.h): 10 mm on A4; with
// `bigFrames` four clocks get frames kBigFrameHeight high, 15 mm on A4.
SheetGrid GridOf(Layout layout, int SheetWidth, int SheetHeight, int HintType,
                 bool bigFrames = false);

// The height of the writing frames where a sheet has room for them (six
// or four clocks, the pairs of a duration sheet), and of 大きな字's frames
// on four clocks: on A4 a logical unit is 0.594 mm, so 18 units give boxes
// 10.7 mm high, 10 mm inside the pen; 27 give 16 mm, 15.4 mm inside.
inline constexpr int kFrameHeight = 18;
inline constexpr int kBigFrameHeight = 27;

// The faces the sheet asks for; the Qt canvas maps them to the IPA faces.
inline constexpr std::string_view kSheetGothicFace = "ＭＳ ゴシック";
inline constexpr std::string_view kSheetMinchoFace = "ＭＳ 明朝";

// The mark in the title band of every answer sheet.
inline constexpr std::string_view kAnswerMark = "こたえ";

// Everything a sheet is drawn from, read at the moment of drawing.
struct SheetInputs {
  const WorksheetOptions& options;  // Qsentence, HandIndex, AddLineIndex, hand colours
  const ProblemSet& set;            // entry k of the four lists for clock k
  std::int32_t PrintNo;             // the sheet number after "問題No."
  int SheetWidth = 320;             // the logical sheet: the preview box's size
  int SheetHeight = 441;
  Layout layout{};  // the grid of clocks; the window's is 3 x 3
  // A duration sheet's pairs of clocks, drawn on their own grid instead of
  // `set` and `layout` (see duration_sheet.h); none on other sheets.
  const DurationSet* pairs = nullptr;
  bool bigFrames = false;  // 大きな字: frames kBigFrameHeight high on four clocks
  // A sheet of time arithmetic's exercises, drawn in rows instead of
  // clocks (see calc_sheet.h); none on other sheets.
  const CalcSet* calc = nullptr;
  // A digital-clock sheet's digital times and direction: `set`'s clocks
  // drawn on their own grid with a digital display each (see
  // digital_sheet.h) instead of `layout`; none on other sheets.
  const DigitalSet* digital = nullptr;
  // A sheet of word problems' problems, drawn one under another instead of
  // clocks (see story_sheet.h); none on other sheets.
  const StorySet* story = nullptr;
};

// Draws the sheet. Width and Height are the target's size in device pixels
// and only choose PrintScale: Width < 1 gives 1.0 (the logical size); a
// Height < 1 with Width >= 1 lets the width alone decide. Kind 0 draws the
// problem sheet, 1 the answer sheet (both hands, written-out captions, and
// kAnswerMark boxed at the top right of the title band).
// A clock whose problem has a half of the day (AmpmList) carries it at the
// top left of its dial (see ampm_label.h).
//
// Expects a canvas whose brush is solid (a new canvas, or one a sheet was
// drawn on). Leaves the face "ＭＳ 明朝" at height Scaled(12), a solid white
// brush and a black pen.
//
// Throws Error when an HourList or MinuteList entry is not an integer, or
// when a list has fewer entries than the grid has cells, at that cell: what
// came before stays drawn and PrintScale keeps its new value.
void MakePrint(Canvas& canvas, int Width, int Height, int Kind, const SheetInputs& inputs);

}  // namespace pikoran
