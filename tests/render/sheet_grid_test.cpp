// SPDX-License-Identifier: MIT
// The sheet's grids of clocks: the window's nine clocks drawn with exactly
// the operations they always had, and the bigger clocks of the smaller grids
// each inside a cell of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "problem/make_data.h"
#include "render/scale.h"
#include "render/sheet.h"
#include "tests/support/ink.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/sample_sheet.h"

namespace pikoran {
namespace {

using test::Box;
using test::InkOf;
using test::RecordingCanvas;

// Every operation as one line of text, arguments and all.
std::string Listing(const RecordingCanvas& canvas) {
  std::ostringstream out;
  const auto colour = [](Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  };
  for (const test::Op& op : canvas.ops()) {
    std::visit(
        [&](const auto& o) {
          using T = std::decay_t<decltype(o)>;
          if constexpr (std::is_same_v<T, test::PenColorSet>)
            out << "pen colour " << colour(o.color);
          if constexpr (std::is_same_v<T, test::PenStyleSet>) out << "pen style " << int(o.style);
          if constexpr (std::is_same_v<T, test::PenWidthSet>) out << "pen width " << o.width;
          if constexpr (std::is_same_v<T, test::BrushColorSet>) {
            out << "brush colour " << colour(o.color);
          }
          if constexpr (std::is_same_v<T, test::BrushStyleSet>)
            out << "brush style " << int(o.style);
          if constexpr (std::is_same_v<T, test::FontNameSet>) out << "face " << o.face;
          if constexpr (std::is_same_v<T, test::FontHeightSet>) out << "height " << o.height;
          if constexpr (std::is_same_v<T, test::FontColorSet>)
            out << "font colour " << colour(o.color);
          if constexpr (std::is_same_v<T, test::EllipseOp>) {
            out << "ellipse " << o.x1 << " " << o.y1 << " " << o.x2 << " " << o.y2;
          }
          if constexpr (std::is_same_v<T, test::MoveToOp>)
            out << "move " << o.to.x << " " << o.to.y;
          if constexpr (std::is_same_v<T, test::LineOp>) out << "line " << o.to.x << " " << o.to.y;
          if constexpr (std::is_same_v<T, test::PolygonOp>) {
            out << "polygon";
            for (const Point p : o.points) out << " " << p.x << " " << p.y;
          }
          if constexpr (std::is_same_v<T, test::RectangleOp>) {
            out << "rectangle " << o.x1 << " " << o.y1 << " " << o.x2 << " " << o.y2;
          }
          if constexpr (std::is_same_v<T, test::TextOutOp>) {
            out << "text " << o.x << " " << o.y << " " << o.text;
          }
          if constexpr (std::is_same_v<T, test::TextWidthOp>) {
            out << "width " << o.text << " " << o.width;
          }
        },
        op);
    out << "\n";
  }
  return out.str();
}

// The recorded listing of a sheet, kept in tests/render/listings/.
std::string Recorded(const std::string& name) {
  std::ifstream in(std::string(PIKORAN_LISTINGS) + "/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Sheets of nine clocks as they were recorded before sheets had other
// grids: every operation, in order, with its arguments. A change to any
// one of the window's sheet shows as the first line that differs; the
// whole new listing is written beside the test for a diff.
struct NineClockCase {
  const char* name;
  int width, height, kind;
  int hands, hints, characters;
};

class NineClocks : public testing::TestWithParam<NineClockCase> {};

TEST_P(NineClocks, SameOperationsAsEver) {
  const NineClockCase& c = GetParam();
  WorksheetOptions options;
  options.HandIndex = c.hands;
  options.AddLineIndex = c.hints;
  options.LongHandColor = Color{30, 144, 255};
  const ProblemSet set = sample::FixedProblemSet(c.characters);
  RecordingCanvas canvas;
  MakePrint(canvas, c.width, c.height, c.kind, SheetInputs{options, set, 12});
  const std::string file = std::string("nine-clocks-") + c.name + ".txt";
  const std::vector<std::string> recorded = Lines(Recorded(file));
  const std::string listing = Listing(canvas);
  const std::vector<std::string> drawn = Lines(listing);
  if (drawn == recorded) return;
  std::size_t line = 0;
  while (line < drawn.size() && line < recorded.size() && drawn[line] == recorded[line]) ++line;
  std::ofstream(file) << listing;
  ADD_FAILURE() << file << " line " << line + 1 << ": recorded '"
                << (line < recorded.size() ? recorded[line] : "(end)") << "', drawn '"
                << (line < drawn.size() ? drawn[line] : "(end)") << "'; the whole listing is in "
                << file << " of the test's folder";
}

INSTANTIATE_TEST_SUITE_P(Cases, NineClocks,
                         testing::Values(NineClockCase{"preview", 320, 441, 0, 0, 0, 0},
                                         NineClockCase{"a4_lines_all_answers", 4761, 6814, 1, 1, 3,
                                                       2},
                                         NineClockCase{"halves_lines_some", 480, 700, 0, 2, 2, 1},
                                         NineClockCase{"tie_all_numbers", 464, 700, 0, 3, 5, 2}),
                         [](const auto& row) { return std::string(row.param.name); });

// One clock of a drawn sheet: its outer circle, its caption and the box of
// everything drawn for it.
struct DrawnCell {
  test::EllipseOp dial;
  test::TextOutOp caption;
  Box ink = test::kNoInk;
};

// The sheet's cells in drawing order: after the four title lines, each
// clock's operations up to and including its caption (the one text written
// with a solid brush).
std::vector<DrawnCell> Cells(const RecordingCanvas& canvas) {
  std::vector<DrawnCell> cells;
  int titles = 0;
  DrawnCell current;
  bool open = false;
  for (const test::Op& op : canvas.ops()) {
    const auto* text = std::get_if<test::TextOutOp>(&op);
    if (titles < 4) {
      titles += text != nullptr;
      continue;
    }
    const auto* ellipse = std::get_if<test::EllipseOp>(&op);
    if (ellipse != nullptr && !open) {
      current = DrawnCell{*ellipse, {}, test::kNoInk};
      open = true;
    }
    if (open) current.ink.Add(InkOf(op, canvas));
    if (text != nullptr && text->state.brushStyle == BrushStyle::Solid) {
      current.caption = *text;
      cells.push_back(current);
      open = false;
    }
  }
  return cells;
}

struct GridCase {
  const char* name;
  Layout layout;
  int width, height;
  int hints;   // AddLineIndex: 3 draws every minute number round the dial, 0 none
  int radius;  // logical: the nine-clock face's 45, enlarged
};

class SmallerGrids : public testing::TestWithParam<GridCase> {};

TEST_P(SmallerGrids, BiggerClocksOnAGridEachInsideItsOwnCell) {
  const GridCase& c = GetParam();
  WorksheetOptions options;
  options.AddLineIndex = c.hints;
  ProblemSet set = sample::FixedProblemSet(2);
  RecordingCanvas canvas;
  canvas.UseFixedPitch();
  SheetInputs inputs{options, set, 12};
  inputs.layout = c.layout;
  MakePrint(canvas, c.width, c.height, 1, inputs);

  const SheetGrid grid = GridOf(c.layout, 320, 441, options.AddLineIndex);
  EXPECT_EQ(grid.R, c.radius);
  const double scale = PrintScale;
  const Box sheet{0, GridTop * scale, 320 * scale, 441 * scale};
  const std::vector<DrawnCell> cells = Cells(canvas);
  ASSERT_EQ(cells.size(), static_cast<std::size_t>(c.layout.Cells()));

  std::vector<Box> areas;
  for (int k = 0; k < c.layout.Cells(); ++k) {
    SCOPED_TRACE("cell " + std::to_string(k));
    const int col = k % c.layout.columns, row = k / c.layout.columns;
    const DrawnCell& cell = cells[k];
    const double left = grid.cellLeft + grid.pitchX * col, top = grid.cellTop + grid.pitchY * row;
    const Box area{left * scale, top * scale, (left + grid.pitchX) * scale,
                   (top + grid.pitchY) * scale};
    EXPECT_TRUE(area.Inside(sheet)) << area;
    for (const Box& other : areas) EXPECT_FALSE(area.Meets(other)) << area << " meets " << other;
    areas.push_back(area);
    // Ink may round half a pixel either way of the cell's exact edges.
    EXPECT_TRUE(cell.ink.Inside(area.Grown(0.5))) << cell.ink << " outside " << area;

    // The clock: the enlarged face, on the grid, in the middle of its cell.
    const test::EllipseOp& dial = cell.dial;
    EXPECT_EQ(dial.x2 - dial.x1, 2 * Scaled(c.radius));
    const int cx = (dial.x1 + dial.x2) / 2, cy = (dial.y1 + dial.y2) / 2;
    const DrawnCell& first = cells[0];
    const DrawnCell& rowStart = cells[k - col];
    const DrawnCell& colTop = cells[col];
    EXPECT_EQ(cy, (rowStart.dial.y1 + rowStart.dial.y2) / 2) << "a row shares its centre line";
    EXPECT_EQ(cx, (colTop.dial.x1 + colTop.dial.x2) / 2) << "a column shares its centre line";
    EXPECT_NEAR(cx - (first.dial.x1 + first.dial.x2) / 2, Scaled(grid.pitchX) * col, 1);
    EXPECT_NEAR(cy - (first.dial.y1 + first.dial.y2) / 2, Scaled(grid.pitchY) * row, 1);
    EXPECT_NEAR(cx, (left + grid.pitchX / 2.0) * scale, 1);

    // The caption (the answer, on this answer sheet): centred under the
    // clock, grown with the face as far as the cell has room, never lower
    // than the frames a child writes in nor narrower than the cell.
    const int h = cell.caption.state.fontHeight;
    const int room = Scaled(grid.pitchX - CellGap);
    const int wide = canvas.WidthOf(cell.caption.text, Scaled(grid.captionHeight));
    EXPECT_EQ(h, wide > room ? Scaled(grid.captionHeight) * room / wide
                             : Scaled(grid.captionHeight));
    EXPECT_GE(grid.captionHeight, kFrameHeight);
    EXPECT_LE(grid.captionHeight, std::max(12 * grid.size, double{kFrameHeight}) + 1e-9);
    EXPECT_NEAR(cell.caption.x + canvas.WidthOf(cell.caption.text, h) / 2.0, cx, 1);
    EXPECT_GT(cell.caption.y, dial.y2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SmallerGrids,
    testing::Values(GridCase{"two_by_two_preview", {2, 2}, 320, 441, 3, 67},
                    GridCase{"two_by_two_a4_600dpi", {2, 2}, 4761, 6814, 3, 67},
                    GridCase{"two_by_two_no_numbers", {2, 2}, 320, 441, 1, 72},
                    GridCase{"two_by_three_preview", {2, 3}, 320, 441, 3, 44},
                    GridCase{"two_by_three_a4_600dpi", {2, 3}, 4761, 6814, 3, 44},
                    GridCase{"two_by_three_no_numbers", {2, 3}, 320, 441, 0, 50},
                    GridCase{"two_by_three_no_numbers_a4", {2, 3}, 4761, 6814, 1, 50}),
    [](const auto& row) { return std::string(row.param.name); });

// Six clocks leave room for frames of 10 mm under each: they are still
// bigger than nine where no minute numbers stand round them, and with the
// numbers, three rows of faces, numbers and frames fill the height under
// the title at nearly the nine-clock size.
TEST(SixClocks, BiggerThanNineBesideFramesOfTenMillimetres) {
  const int nine = GridOf({}, 320, 441, 0).R;
  for (int hints : {0, 1}) EXPECT_GE(GridOf({2, 3}, 320, 441, hints).R, 1.1 * nine) << hints;
  for (int hints : {2, 3, 4, 5}) {
    EXPECT_GE(GridOf({2, 3}, 320, 441, hints).R, nine - 1) << hints;
    EXPECT_EQ(GridOf({2, 3}, 320, 441, hints).captionHeight, kFrameHeight) << hints;
  }
  // The nine-clock grid does not depend on the hints.
  for (int hints = 1; hints <= 5; ++hints) {
    const SheetGrid g = GridOf({}, 320, 441, hints);
    EXPECT_EQ(g.R, 45);
    EXPECT_EQ(g.Y0, 100);
    EXPECT_EQ(g.captionBelow, 53);
  }
}

}  // namespace
}  // namespace pikoran
