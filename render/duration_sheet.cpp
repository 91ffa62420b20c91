// SPDX-License-Identifier: MIT
#include "render/duration_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "problem/number_text.h"
#include "render/clock_face.h"
#include "render/frames.h"
#include "render/list_entry.h"
#include "render/scale.h"
#include "render/sheet.h"
#include "sheet/kinds.h"

namespace pikoran {
namespace {

// Minute numbers reach 6 beyond the dial of a nine-clock face (see GridOf),
// and as far in proportion beyond a bigger or smaller one.
constexpr double kNumberReach = 6.0;
constexpr int kLabelHeight = 8;
constexpr int kLabelGap = 2;  // between a label and the face below it
constexpr int kFrameGap = 3;  // between a face and the frame below it
constexpr int kPairGap = 6;   // between the two faces of a pair, room allowing
constexpr int kEdgeGap = 6;   // at least, between a face and its cell's edge, room allowing

std::string Labelled(const std::vector<std::string>& ampm, std::size_t k, const char* word) {
  return k < ampm.size() ? ampm[k] + " " + word : std::string(word);
}

void Centred(Canvas& canvas, int x, int top, const std::string& text) {
  const int tw = canvas.TextWidth(text);
  canvas.TextOut(Scaled(x) - tw / 2, Scaled(top), text);
}

}  // namespace

PairGrid PairGridOf(int SheetWidth, int SheetHeight, int HintType) {
  const int nineRadius = (SheetWidth - 6 * CellGap) / 3 / 2;
  PairGrid grid{};
  grid.columns = 2;
  grid.rows = kPairsPerSheet / grid.columns;
  grid.pitchX = SheetWidth / grid.columns;
  grid.pitchY = (SheetHeight - GridTop) / grid.rows;
  grid.cellLeft = (SheetWidth - grid.columns * grid.pitchX) / 2;
  grid.cellTop = GridTop;
  grid.labelHeight = kLabelHeight;
  grid.frameHeight = kFrameHeight;

  // Four faces with their minute numbers across a row; a label, a face and
  // a frame down a cell. The radius is the same whatever the hints.
  const double reachPerRadius = kNumberReach / nineRadius;
  const int across = static_cast<int>(grid.pitchX / (4 * (1 + reachPerRadius)));
  const int down =
      static_cast<int>((grid.pitchY - kLabelHeight - kLabelGap - kFrameGap - kFrameHeight) /
                       (2 * (1 + reachPerRadius)));
  grid.R = std::min(across, down);
  grid.size = static_cast<double>(grid.R) / nineRadius;

  const bool numbers = DrawsNumbers(HintsOf(HintType));
  const double reach = numbers ? kNumberReach * grid.size : 0.0;
  const double face = grid.R + reach;  // half a face's width and height
  const double spare = grid.pitchX - 4 * face;
  const double between = spare >= kPairGap + 2 * kEdgeGap ? kPairGap : spare / 3;
  grid.halfApart = static_cast<int>(std::lrint(face + between / 2));

  // The label, the face and the frame stand in the middle of the cell's
  // height.
  const double height = kLabelHeight + kLabelGap + 2 * face + kFrameGap + kFrameHeight;
  grid.labelTop = static_cast<int>((grid.pitchY - height) / 2);
  grid.centreY = grid.labelTop + kLabelHeight + kLabelGap + static_cast<int>(std::lrint(face));
  grid.frameTop = grid.centreY + static_cast<int>(std::ceil(face)) + kFrameGap;
  return grid;
}

std::string StartLabel(const DurationSet& pairs, std::size_t k) {
  return Labelled(pairs.start.AmpmList, k, "はじめ");
}

std::string EndLabel(const DurationSet& pairs, std::size_t k) {
  return Labelled(pairs.end.AmpmList, k, "おわり");
}

void DrawPairs(Canvas& canvas, int Kind, const WorksheetOptions& options, const DurationSet& pairs,
               const PairGrid& grid) {
  const std::vector<std::string>& words = IsAnswerPage(Kind) ? pairs.AnsList : pairs.BlankList;
  for (int row = 0; row < grid.rows; ++row) {
    for (int col = 0; col < grid.columns; ++col) {
      const std::size_t k = static_cast<std::size_t>(grid.columns * row + col);
      const int middle = grid.cellLeft + grid.pitchX * col + grid.pitchX / 2;
      const int top = grid.cellTop + grid.pitchY * row;
      const int Y = top + grid.centreY;
      const int startX = middle - grid.halfApart;
      const int endX = middle + grid.halfApart;
      for (const auto& [X, clocks] : {std::pair{startX, &pairs.start}, {endX, &pairs.end}}) {
        DrawClock(canvas, X, Y, grid.R, StrToInt(Entry(clocks->HourList, k)),
                  StrToInt(Entry(clocks->MinuteList, k)), options.AddLineIndex, Kind, options,
                  grid.size);
      }
      // The faces leave a solid white brush: each text cell is painted
      // white, on white paper, where nothing else is drawn.
      canvas.SetFontHeight(Scaled(grid.labelHeight));
      Centred(canvas, startX, top + grid.labelTop, StartLabel(pairs, k));
      Centred(canvas, endX, top + grid.labelTop, EndLabel(pairs, k));
      // The child writes in boxes; the answers stand as words, no wider
      // than the cell.
      const int room = Scaled(grid.pitchX - CellGap);
      if (!IsAnswerPage(Kind)) {
        DrawFrame(canvas, Scaled(middle), Scaled(top + grid.frameTop), Scaled(grid.frameHeight),
                  room, Scaled(1), Entry(words, k));
        continue;
      }
      canvas.SetFontHeight(Scaled(grid.frameHeight));
      const std::string& answer = Entry(words, k);
      if (const int tw = canvas.TextWidth(answer); tw > room) {
        canvas.SetFontHeight(
            static_cast<int>(static_cast<long long>(Scaled(grid.frameHeight)) * room / tw));
      }
      Centred(canvas, middle, top + grid.frameTop, answer);
    }
  }
}

}  // namespace pikoran
