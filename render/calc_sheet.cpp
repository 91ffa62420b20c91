// SPDX-License-Identifier: MIT
#include "render/calc_sheet.h"

#include <algorithm>
#include <string>

#include "problem/number_text.h"
#include "render/scale.h"
#include "render/sheet.h"
#include "sheet/kinds.h"

namespace pikoran {
namespace {

constexpr int kSideMargin = 14;  // as the title's left margin
constexpr int kBottomMargin = 6;
constexpr int kMostFrame = 20;
constexpr int kRowGap = 2;  // at least, between the frames of two rows
constexpr int kTextHeight = 12;
constexpr int kFrameWidth = 30;
constexpr double kGap = 4;      // between the parts of a row
constexpr double kUnitGap = 2;  // between a frame and its unit
constexpr double kFrameLine = 0.5;
constexpr std::string_view kEquals = "＝";

// The widths of a sheet's texts at one font height, in device pixels.
struct Widths {
  int label = 0;  // the widest number
  int given = 0;  // the widest given side
  int equals = 0;
  std::vector<std::vector<int>> units;  // each row's units
  int tail = 0;                         // the widest run of frames and units
  int fixed = 0;                        // what of the widest row does not shrink with the text
  int Need(int gap) const { return label + gap + given + gap + equals + gap + tail; }
};

Widths Measure(Canvas& canvas, const CalcSet& calc, int frame, int unitGap, int gap) {
  Widths w;
  w.equals = canvas.TextWidth(std::string(kEquals));
  for (std::size_t k = 0; k < calc.exercises.size(); ++k) {
    const CalcExercise& e = calc.exercises[k];
    w.label = std::max(w.label, canvas.TextWidth(CalcLabel(k)));
    w.given = std::max(w.given, canvas.TextWidth(e.given));
    std::vector<int> units;
    int tail = 0;
    for (const CalcBlank& b : e.blanks) {
      units.push_back(canvas.TextWidth(b.unit));
      tail += frame + unitGap + units.back() + gap;
    }
    w.units.push_back(std::move(units));
    if (tail > w.tail) {
      w.tail = tail;
      w.fixed = static_cast<int>(e.blanks.size()) * (frame + unitGap + gap);
    }
  }
  w.fixed += 3 * gap;
  return w;
}

}  // namespace

CalcGrid CalcGridOf(int count, int SheetWidth, int SheetHeight) {
  CalcGrid grid{};
  grid.rows = std::max(count, 1);
  grid.top = GridTop;
  grid.pitchY = (SheetHeight - GridTop - kBottomMargin) / grid.rows;
  grid.left = kSideMargin;
  grid.right = SheetWidth - kSideMargin;
  grid.frameHeight = std::min(kMostFrame, grid.pitchY - kRowGap);
  grid.frameWidth = kFrameWidth;
  grid.textHeight = std::min(kTextHeight, grid.frameHeight);
  return grid;
}

std::string CalcLabel(std::size_t k) { return "(" + std::to_string(k + 1) + ")"; }

void DrawCalc(Canvas& canvas, int Kind, const CalcSet& calc, const CalcGrid& grid) {
  const int gap = Scaled(kGap);
  const int unitGap = Scaled(kUnitGap);
  const int frameWidth = Scaled(grid.frameWidth);
  const int room = Scaled(grid.right) - Scaled(grid.left);

  // The texts as big as the grid says, or smaller until the widest row
  // fits across: text widths grow with the height, the frames do not.
  int height = Scaled(grid.textHeight);
  canvas.SetFontHeight(height);
  Widths w = Measure(canvas, calc, frameWidth, unitGap, gap);
  for (int tries = 0; tries < 8 && w.Need(gap) > room && height > 1; ++tries) {
    const double text = w.Need(gap) - w.fixed;
    const double fits = room - w.fixed;
    int smaller = fits > 0 ? static_cast<int>(height * fits / text) : 1;
    smaller = std::clamp(smaller, 1, height - 1);
    height = smaller;
    canvas.SetFontHeight(height);
    w = Measure(canvas, calc, frameWidth, unitGap, gap);
  }

  canvas.SetPenColor(kBlack);
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPenWidth(std::max(1, Scaled(kFrameLine)));
  canvas.SetBrushStyle(BrushStyle::Clear);
  const int left = Scaled(grid.left);
  const int givenX = left + w.label + gap;
  const int equalsX = givenX + w.given + gap;
  const int answerHeight = std::min(Scaled(grid.frameHeight - 4), Scaled(14));
  for (std::size_t k = 0; k < calc.exercises.size(); ++k) {
    const CalcExercise& e = calc.exercises[k];
    const double row = static_cast<double>(k);
    const int rowTop = Scaled(grid.top + grid.pitchY * row);
    const int rowHeight = Scaled(grid.top + grid.pitchY * (row + 1)) - rowTop;
    const int textY = rowTop + (rowHeight - height) / 2;
    const int frameTop =
        Scaled(grid.top + grid.pitchY * row + (grid.pitchY - grid.frameHeight) / 2.0);
    const int frameBottom = frameTop + Scaled(grid.frameHeight);
    canvas.SetFontHeight(height);
    canvas.TextOut(left, textY, CalcLabel(k));
    canvas.TextOut(givenX, textY, e.given);
    canvas.TextOut(equalsX, textY, std::string(kEquals));
    int x = equalsX + w.equals + gap;
    for (std::size_t b = 0; b < e.blanks.size(); ++b) {
      canvas.Rectangle(x, frameTop, x + frameWidth, frameBottom);
      if (IsAnswerPage(Kind)) {
        const std::string number = IntToStr(e.blanks[b].answer);
        canvas.SetFontHeight(answerHeight);
        const int tw = canvas.TextWidth(number);
        canvas.TextOut(x + (frameWidth - tw) / 2,
                       frameTop + (frameBottom - frameTop - answerHeight) / 2, number);
        canvas.SetFontHeight(height);
      }
      x += frameWidth + unitGap;
      canvas.TextOut(x, textY, e.blanks[b].unit);
      x += w.units[k][b] + gap;
    }
  }
}

}  // namespace pikoran
