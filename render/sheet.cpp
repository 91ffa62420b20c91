// SPDX-License-Identifier: MIT
#include "render/sheet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "problem/error.h"
#include "problem/number_text.h"
#include "render/ampm_label.h"
#include "render/calc_sheet.h"
#include "render/clock_face.h"
#include "render/digital_sheet.h"
#include "render/duration_sheet.h"
#include "render/frames.h"
#include "render/list_entry.h"
#include "render/story_sheet.h"
#include "render/scale.h"
#include "sheet/kinds.h"

namespace pikoran {
namespace {

// A full-width parenthesis, eleven ideographic spaces, and its partner.
constexpr std::string_view kBlankField =
    "（\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000）";

float ScaleFor(int width, int height, const SheetInputs& in) {
  if (width < 1) return 1.0f;
  const double a = static_cast<double>(width) / in.SheetWidth;
  if (height < 1) return static_cast<float>(a);
  const double b = static_cast<double>(height) / in.SheetHeight;
  // The narrower ratio decides; stored as a 32-bit float on purpose.
  return static_cast<float>(b < a ? b : a);
}

void Title(Canvas& canvas, const SheetInputs& in) {
  canvas.SetFontName(std::string(kSheetGothicFace));
  canvas.SetFontHeight(Scaled(6));
  canvas.TextOut(Scaled(14), Scaled(10), "ピコラン");
  // The Mincho face stays for the rest of the sheet: numerals and captions.
  canvas.SetFontName(std::string(kSheetMinchoFace));
  canvas.SetFontHeight(Scaled(6));
  canvas.TextOut(Scaled(64), Scaled(10), "問題No." + IntToStr(in.PrintNo));
  canvas.SetFontHeight(Scaled(14));
  canvas.TextOut(Scaled(140), Scaled(18), std::string(kBlankField));
  canvas.SetFontHeight(Scaled(10));
  canvas.TextOut(Scaled(14), Scaled(38), in.options.Qsentence);
}

// The answer sheet's mark: 「こたえ」 in a box at the right of the title
// band's first line, above the blank field and far right of the sheet
// number, where nothing else is drawn, so that an answer sheet is not
// handed out by mistake. Leaves the Mincho face at the question's height.
void AnswerMark(Canvas& canvas, const SheetInputs& in) {
  constexpr int kTop = 4;      // the box, clear of the blank field at 18
  constexpr int kBottom = 17;  // exclusive
  constexpr int kHeight = 10;
  constexpr int kPad = 3;
  constexpr int kRightMargin = 14;  // as the title's left margin
  canvas.SetFontName(std::string(kSheetGothicFace));
  canvas.SetFontHeight(Scaled(kHeight));
  const int tw = canvas.TextWidth(std::string(kAnswerMark));
  const int right = Scaled(in.SheetWidth - kRightMargin);
  const int left = right - tw - 2 * Scaled(kPad);
  canvas.SetPenColor(kBlack);
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPenWidth(Scaled(1));
  canvas.Rectangle(left, Scaled(kTop), right, Scaled(kBottom));
  canvas.TextOut(left + Scaled(kPad), Scaled((kTop + kBottom - kHeight) / 2.0),
                 std::string(kAnswerMark));
  canvas.SetFontName(std::string(kSheetMinchoFace));
  canvas.SetFontHeight(Scaled(10));
}

}  // namespace

SheetGrid GridOf(Layout layout, int SheetWidth, int SheetHeight, int HintType, bool bigFrames) {
  const int w = (SheetWidth - 6 * CellGap) / 3;
  const int nineRadius = w / 2;
  constexpr int kCaption = 12;  // the nine-clock caption's height
  if (layout == Layout{}) {
    return {.R = nineRadius,
            .size = 1.0,
            .X0 = nineRadius + CellGap,
            .Y0 = nineRadius + GridTop,
            .pitchX = w + 2 * CellGap,
            .pitchY = w + 5 * CellGap,
            .captionBelow = w - nineRadius + CellGap,
            .captionHeight = kCaption,
            .cellLeft = 0,
            .cellTop = GridTop};
  }
  // The minute numbers stand 4 beyond the dial and are about 4 high and 4
  // wide, so at the nine-clock size they reach 6 beyond it on every side.
  const bool numbers = DrawsNumbers(HintsOf(HintType));
  const int nineReach = numbers ? 6 : 0;
  constexpr int kGap = 2;  // between the face's reach and the caption
  const int pitchX = SheetWidth / layout.columns;
  const int pitchY = (SheetHeight - GridTop) / layout.rows;
  // The lowest caption: the frames a child writes in.
  const int frame = bigFrames && layout == Layout{2, 2} ? kBigFrameHeight : kFrameHeight;
  // The face's width and height at the nine-clock size, against the room
  // the cell has for it; the gap and the caption below keep their size.
  const int face = 2 * (nineRadius + nineReach);
  const int acrossRoom = pitchX - CellGap;
  const int downRoom = pitchY - CellGap - kGap - frame;
  SheetGrid grid{};
  // Neighbouring dials stand at least 2 * CellGap apart, as on the
  // nine-clock sheet, also where no numbers stand between them.
  const int dialRoom = (pitchX - 2 * CellGap) / 2;
  grid.R = std::min({acrossRoom * nineRadius / face, dialRoom, downRoom * nineRadius / face});
  grid.size = static_cast<double>(grid.R) / nineRadius;
  const double reach = nineReach * grid.size;
  const double faceHeight = 2 * (grid.R + reach);
  grid.captionHeight = std::max<double>(
      frame, std::min(kCaption * grid.size, pitchY - CellGap - faceHeight - kGap));
  grid.pitchX = pitchX;
  grid.pitchY = pitchY;
  grid.cellLeft = (SheetWidth - layout.columns * pitchX) / 2;
  grid.cellTop = GridTop;
  grid.X0 = grid.cellLeft + pitchX / 2;
  // Halves round to even, as everywhere on the sheet.
  const double height = faceHeight + kGap + grid.captionHeight;
  grid.Y0 = GridTop + static_cast<int>(std::lrint((pitchY - height) / 2 + reach + grid.R));
  grid.captionBelow = grid.R + static_cast<int>(std::lrint(reach + kGap));
  return grid;
}

void MakePrint(Canvas& canvas, int Width, int Height, int Kind, const SheetInputs& inputs) {
  PrintScale = ScaleFor(Width, Height, inputs);
  const int sheetWidth = inputs.SheetWidth;
  const int sheetHeight = inputs.SheetHeight;

  // A white sheet with an invisible outline. The brush is already solid: a
  // new canvas starts so and every sheet ends so.
  canvas.SetPenColor(kWhite);
  canvas.SetPenStyle(PenStyle::Dot);
  canvas.SetPenWidth(1);
  canvas.SetBrushColor(kWhite);
  canvas.Rectangle(0, 0, Scaled(sheetWidth) - 1, Scaled(sheetHeight) - 1);

  // The title texts on a transparent background.
  canvas.SetBrushStyle(BrushStyle::Clear);
  Title(canvas, inputs);
  if (Kind == 1) AnswerMark(canvas, inputs);

  // The pen the clock faces outline with.
  canvas.SetPenColor(kBlack);
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPenWidth(Scaled(2));
  canvas.SetBrushStyle(BrushStyle::Clear);
  if (inputs.calc != nullptr) {
    DrawCalc(canvas, Kind, *inputs.calc,
             CalcGridOf(static_cast<int>(inputs.calc->exercises.size()), sheetWidth, sheetHeight));
    return;
  }
  if (inputs.story != nullptr) {
    DrawStories(canvas, Kind, *inputs.story,
                StoryGridOf(static_cast<int>(inputs.story->problems.size()), sheetWidth,
                            sheetHeight));
    return;
  }
  if (inputs.pairs != nullptr) {
    DrawPairs(canvas, Kind, inputs.options, *inputs.pairs,
              PairGridOf(sheetWidth, sheetHeight, inputs.options.AddLineIndex));
    return;
  }
  if (inputs.digital != nullptr) {
    DrawDigitalClocks(canvas, Kind, inputs.options, inputs.set, *inputs.digital,
                      DigitalGridOf(sheetWidth, sheetHeight, inputs.options.AddLineIndex));
    return;
  }

  const WorksheetOptions& options = inputs.options;
  const ProblemSet& set = inputs.set;
  const Layout layout = inputs.layout;
  const SheetGrid grid =
      GridOf(layout, sheetWidth, sheetHeight, options.AddLineIndex, inputs.bigFrames);
  // Both hands on a problem sheet: the child writes the time into the blank
  // frame. Otherwise the written-out time stands under the clock.
  const bool written = IsAnswerPage(Kind) || HandsOf(options.HandIndex) != HandDisplay::Both;
  const std::vector<std::string>& captions = written ? set.AnsList : set.BlankList;
  // Bigger grids draw the frames as boxes, and no caption wider than its
  // cell.
  const bool boxes = layout != Layout{};
  const int captionRoom = Scaled(grid.pitchX - CellGap);
  for (int row = 0; row < layout.rows; ++row) {
    for (int col = 0; col < layout.columns; ++col) {
      const int k = layout.columns * row + col;
      const int X = grid.X0 + grid.pitchX * col;
      const int Y = grid.Y0 + grid.pitchY * row;
      const int hour = StrToInt(Entry(set.HourList, k));
      const int minute = StrToInt(Entry(set.MinuteList, k));
      DrawClock(canvas, X, Y, grid.R, hour, minute, options.AddLineIndex, Kind, options, grid.size);
      if (static_cast<std::size_t>(k) < set.AmpmList.size()) {
        DrawAmpmLabel(canvas, X, Y, grid.R, grid.size, set.AmpmList[k]);
      }

      // The caption, centred under the clock; the face leaves a solid white
      // brush behind, so the text cell is painted white. Its top is scaled
      // as one logical value, not as a sum of scaled parts.
      const std::string& caption = Entry(captions, k);
      const int top = Scaled(Y + grid.captionBelow);
      if (boxes && !written) {
        DrawFrame(canvas, Scaled(X), top, Scaled(grid.captionHeight), captionRoom, Scaled(1),
                  caption);
        continue;
      }
      canvas.SetFontHeight(Scaled(grid.captionHeight));
      int tw = canvas.TextWidth(caption);
      if (boxes && tw > captionRoom) {
        canvas.SetFontHeight(static_cast<int>(
            static_cast<long long>(Scaled(grid.captionHeight)) * captionRoom / tw));
        tw = canvas.TextWidth(caption);
      }
      canvas.TextOut(Scaled(X) - tw / 2, top, caption);
    }
  }
}

}  // namespace pikoran
