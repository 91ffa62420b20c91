// One whole worksheet: a white sheet, the title line, and nine clock faces
// in three rows of three, each with its caption underneath.
//
// The layout is in logical units of the preview box (SheetWidth x
// SheetHeight, 320 x 441). MakePrint scales it to the target by the smaller
// of the two target-to-sheet ratios, anchored at the canvas origin; the rest
// of the target is left untouched. The same call serves the preview, an
// image and a printer page: only the canvas and its size differ.
#pragma once

#include <cstdint>
#include <string_view>

#include "canvas.h"
#include "problem_set.h"
#include "worksheet_options.h"

namespace pikoran {

// Logical y of the top of the first row of clocks (the title band's height).
inline constexpr int GridTop = 55;
// Logical gap unit around the cells.
inline constexpr int CellGap = 8;

// The faces the sheet asks for; the Qt canvas maps them to the IPA faces.
inline constexpr std::string_view kSheetGothicFace = "ＭＳ ゴシック";
inline constexpr std::string_view kSheetMinchoFace = "ＭＳ 明朝";

// Everything a sheet is drawn from, read at the moment of drawing.
struct SheetInputs {
  const WorksheetOptions& options;  // Qsentence, HandIndex, AddLineIndex, hand colours
  const ProblemSet& set;            // entries 0..8 of the four lists
  std::int32_t PrintNo;             // the sheet number after "問題No."
  int SheetWidth = 320;             // the logical sheet: the preview box's size
  int SheetHeight = 441;
};

// Draws the sheet. Width and Height are the target's size in device pixels
// and only choose PrintScale: Width < 1 gives 1.0 (the logical size); a
// Height < 1 with Width >= 1 lets the width alone decide. Kind 0 draws the
// problem sheet, 1 the answer sheet (both hands, written-out captions).
//
// Expects a canvas whose brush is solid (a new canvas, or one a sheet was
// drawn on). Leaves the face "ＭＳ 明朝" at height Scaled(12), a solid white
// brush and a black pen.
//
// Throws Error when an HourList or MinuteList entry is not an integer, or
// when a list has fewer than nine entries, at that cell: what came before
// stays drawn and PrintScale keeps its new value.
void MakePrint(Canvas& canvas, int Width, int Height, int Kind, const SheetInputs& inputs);

}  // namespace pikoran
