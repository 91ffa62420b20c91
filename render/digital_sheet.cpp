// SPDX-License-Identifier: MIT
#include "render/digital_sheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "problem/number_text.h"
#include "render/ampm_label.h"
#include "render/clock_face.h"
#include "render/list_entry.h"
#include "render/scale.h"
#include "render/sheet.h"
#include "sheet/kinds.h"

namespace pikoran {
namespace {

// Lays out and draws six clock faces in two columns and three rows, each with a digital display
// below it. DigitalGridOf fits the cells to the sheet in logical units, and DrawDigitalClocks
// walks that grid, scaling to device pixels only as it draws. A display holds either the whole
// time as text or four boxes, which FrameDigitsOf fills on answer pages. Canvas state carries over
// from clock to clock, so each round ends by putting back the face the next dial's numerals need.
constexpr int kClocks = 6;
// Minute numbers reach 6 beyond the dial of a nine-clock face (see GridOf).
constexpr double kNumberReach = 6.0;
constexpr int kDisplayGap = 3;  // between the face and the display
constexpr int kDisplayHeight = 24;
// Boxes, gaps and colon take 4 * 15 + 2 * 2 + 8 = 72 of these 84 units, leaving 6 at either side.
constexpr int kDisplayWidth = 84;
constexpr int kBoxHeight = 18;
constexpr int kBoxWidth = 15;
constexpr int kBoxGap = 2;
constexpr int kColonWidth = 8;
constexpr int kTextHeight = 16;
constexpr double kCorner = 5;  // the display's rounded corners

// A rectangle with rounded corners of radius `r`, as a polygon in device
// pixels: each corner a quarter circle of a few points.
std::vector<Point> RoundedRectangle(int left, int top, int right, int bottom, int r) {
  std::vector<Point> points;
  // The corners must stay in clockwise order: the polygon's straight sides are just the joins
  // between one arc's last point and the next arc's first. The arc from 270 starts at (right - r,
  // top) and ends at (right, top + r).
  const struct {
    int cx, cy;
    int from;  // degrees, clockwise on the page from 3 o'clock
  } corners[] = {{right - r, top + r, 270},
                 {right - r, bottom - r, 0},
                 {left + r, bottom - r, 90},
                 {left + r, top + r, 180}};
  for (const auto& c : corners) {
    for (int step = 0; step <= 3; ++step) {
      const double a = (c.from + 30 * step) * std::numbers::pi / 180;
      points.push_back({c.cx + static_cast<int>(std::lrint(r * std::cos(a))),
                        c.cy + static_cast<int>(std::lrint(r * std::sin(a)))});
    }
  }
  return points;
}

// `x` and `top` are logical, but the measured width is already in device pixels, so it is halved
// and subtracted only after scaling.
void Centred(Canvas& canvas, double x, double top, const std::string& text) {
  const int tw = canvas.TextWidth(text);
  canvas.TextOut(Scaled(x) - tw / 2, Scaled(top), text);
}

}  // namespace

DigitalGrid DigitalGridOf(int SheetWidth, int SheetHeight, int HintType) {
  const int nineRadius = (SheetWidth - 6 * CellGap) / 3 / 2;
  DigitalGrid grid{};
  grid.columns = 2;
  grid.rows = kClocks / grid.columns;
  grid.pitchX = SheetWidth / grid.columns;
  grid.pitchY = (SheetHeight - GridTop) / grid.rows;
  grid.cellLeft = (SheetWidth - grid.columns * grid.pitchX) / 2;
  grid.cellTop = GridTop;
  grid.displayWidth = kDisplayWidth;
  grid.displayHeight = kDisplayHeight;
  grid.boxWidth = kBoxWidth;
  grid.boxHeight = kBoxHeight;
  grid.boxGap = kBoxGap;
  grid.colonWidth = kColonWidth;
  grid.textHeight = kTextHeight;

  // The face with its minute numbers and the display down the cell; the
  // radius is the same whatever the hints.
  const double reachPerRadius = kNumberReach / nineRadius;
  // The minute numbers' reach grows with the radius, so both are solved for together: with a
  // nineRadius of 50 each unit of radius needs 2 * 1.12 = 2.24 units of height. Truncating keeps
  // the stack inside the cell.
  const int down = static_cast<int>((grid.pitchY - CellGap - kDisplayGap - kDisplayHeight) /
                                    (2 * (1 + reachPerRadius)));
  const int across = static_cast<int>((grid.pitchX - 2 * CellGap) / (2 * (1 + reachPerRadius)));
  grid.R = std::min(down, across);
  grid.size = static_cast<double>(grid.R) / nineRadius;

  // The hints move only the centre and the display: without numbers the stack is shorter and is
  // centred afresh in the cell. Both results count from the cell's top.
  const bool numbers = DrawsNumbers(HintsOf(HintType));
  const double reach = numbers ? kNumberReach * grid.size : 0.0;
  const double face = grid.R + reach;
  const double height = 2 * face + kDisplayGap + kDisplayHeight;
  const int top = static_cast<int>((grid.pitchY - height) / 2);
  grid.centreY = top + static_cast<int>(std::lrint(face));
  // Rounded up, so that a fractional reach never eats into the gap above the display.
  grid.displayTop = grid.centreY + static_cast<int>(std::ceil(face)) + kDisplayGap;
  return grid;
}

// Boxes fill from the colon outwards: "9:05" gives "", "9", "0", "5", and "10:30" fills all four.
// Without a colon, or for a part of unexpected length, the boxes concerned stay empty.
FrameDigits FrameDigitsOf(const std::string& time) {
  FrameDigits digits;
  const std::size_t colon = time.find(':');
  if (colon == std::string::npos) return digits;
  const std::string hour = time.substr(0, colon);
  const std::string minute = time.substr(colon + 1);
  if (hour.size() == 1) {
    digits.box[1] = hour;
  } else if (hour.size() == 2) {
    digits.box[0] = hour.substr(0, 1);
    digits.box[1] = hour.substr(1, 1);
  }
  if (minute.size() == 2) {
    digits.box[2] = minute.substr(0, 1);
    digits.box[3] = minute.substr(1, 1);
  }
  return digits;
}

void DrawDigitalClocks(Canvas& canvas, int Kind, const WorksheetOptions& options,
                       const ProblemSet& set, const DigitalSet& digits, const DigitalGrid& grid) {
  for (int row = 0; row < grid.rows; ++row) {
    for (int col = 0; col < grid.columns; ++col) {
      const std::size_t k = static_cast<std::size_t>(grid.columns * row + col);
      const int middle = grid.cellLeft + grid.pitchX * col + grid.pitchX / 2;
      const int top = grid.cellTop + grid.pitchY * row;
      const int Y = top + grid.centreY;
      DrawClock(canvas, middle, Y, grid.R, StrToInt(Entry(set.HourList, k)),
                StrToInt(Entry(set.MinuteList, k)), options.AddLineIndex, Kind, options, grid.size);
      // Drawn while the brush is still the solid white DrawClock leaves, so the word's cell is
      // filled; a list shorter than the clocks leaves the rest unlabelled.
      if (k < set.AmpmList.size()) {
        DrawAmpmLabel(canvas, middle, Y, grid.R, grid.size, set.AmpmList[k]);
      }
      const std::string& time = Entry(digits.TimeList, k);

      // The display: a rounded outline, then its frame or its digits, on
      // the white paper with a clear brush.
      const double left = middle - grid.displayWidth / 2.0;
      const double displayTop = top + grid.displayTop;
      canvas.SetBrushStyle(BrushStyle::Clear);
      canvas.SetPenStyle(PenStyle::Solid);
      canvas.SetPenWidth(Scaled(1.5));
      const std::vector<Point> outline =
          RoundedRectangle(Scaled(left), Scaled(displayTop), Scaled(left + grid.displayWidth),
                           Scaled(displayTop + grid.displayHeight), Scaled(kCorner));
      canvas.Polygon(outline);
      canvas.SetFontName(std::string(kSheetGothicFace));
      canvas.SetFontHeight(Scaled(grid.textHeight));
      const double textTop = displayTop + (grid.displayHeight - grid.textHeight) / 2.0;
      // The whole time is written here whatever the Kind; only the boxes below depend on the
      // answer page.
      if (digits.draw) {
        Centred(canvas, middle, textTop, time);
      } else {
        // 「□□:□□」: two boxes, the colon, two boxes.
        const double inner = 4 * grid.boxWidth + 2 * grid.boxGap + grid.colonWidth;
        const double boxTop = displayTop + (grid.displayHeight - grid.boxHeight) / 2.0;
        const FrameDigits written = FrameDigitsOf(time);
        double x = middle - inner / 2;
        canvas.SetPenWidth(Scaled(1));
        for (int b = 0; b < 4; ++b) {
          canvas.Rectangle(Scaled(x), Scaled(boxTop), Scaled(x + grid.boxWidth),
                           Scaled(boxTop + grid.boxHeight));
          if (IsAnswerPage(Kind) && !written.box[b].empty()) {
            Centred(canvas, x + grid.boxWidth / 2.0, textTop, written.box[b]);
          }
          x += grid.boxWidth;
          // The colon takes the place of the gap after the second box, so x advances 17, 23, then
          // 17 units between box starts.
          if (b == 1) {
            Centred(canvas, x + grid.colonWidth / 2.0, textTop, ":");
            x += grid.colonWidth;
          } else {
            x += grid.boxGap;
          }
        }
      }
      canvas.SetFontName(std::string(kSheetMinchoFace));
      canvas.SetBrushColor(kWhite);
      canvas.SetBrushStyle(BrushStyle::Solid);
    }
  }
}

}  // namespace pikoran
