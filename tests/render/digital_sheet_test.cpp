// SPDX-License-Identifier: MIT
// The digital-clock sheet: six clocks, each with its digital display under
// it, the dial, the display, its frame and its digits inside the clock's
// cell and the sheet, nothing meeting anything else, at the preview's size
// and on a page; the frame's boxes tall enough for a child's hand on A4.
#include "render/digital_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problem/day_time.h"
#include "problem/error.h"
#include "problem/make_data.h"
#include "render/scale.h"
#include "render/sheet.h"
#include "tests/support/ink.h"
#include "tests/support/recording_canvas.h"

namespace pikoran {
namespace {

using test::Box;
using test::RecordingCanvas;

// Six times with the widest digits and labels a sheet can have.
ProblemSet Times(bool day) {
  ProblemSet set;
  if (day) {
    for (const int m : {0, 12 * 60, 23 * 60 + 59, 13 * 60 + 5, 11 * 60 + 58, 20 * 60 + 20}) {
      AppendDayProblem(set, m, 2);
    }
  } else {
    for (const auto& [h, m] : {std::pair{"12", "0"},
                               {"10", "58"},
                               {"1", "5"},
                               {"11", "11"},
                               {"8", "40"},
                               {"12", "59"}}) {
      AppendProblem(set, h, m, 1);
    }
  }
  return set;
}

// What was drawn for one clock: the ink of its face (the dial, its hands,
// numbers and label), the display's outline, and what stands in it.
struct DrawnClock {
  Box face = test::kNoInk;
  Box outline = test::kNoInk;
  std::vector<test::RectangleOp> boxes;
  std::vector<test::TextOutOp> texts;  // in the display
  test::EllipseOp dial{};
  int hands = 0;
};

// The clocks in drawing order: a clock begins at the first circle after
// the title band (or after the display before it); its display at the
// many-cornered outline.
std::vector<DrawnClock> ClocksDrawn(const RecordingCanvas& canvas) {
  std::vector<DrawnClock> clocks;
  bool inDisplay = true;
  for (const test::Op& op : canvas.ops()) {
    const auto* e = std::get_if<test::EllipseOp>(&op);
    if (e != nullptr && inDisplay) {
      clocks.emplace_back();
      clocks.back().dial = *e;
      inDisplay = false;
    }
    if (clocks.empty()) continue;
    DrawnClock& c = clocks.back();
    const auto* polygon = std::get_if<test::PolygonOp>(&op);
    if (polygon != nullptr && polygon->points.size() > 8) {
      inDisplay = true;
      c.outline = test::InkOf(op, canvas);
      continue;
    }
    if (!inDisplay) {
      c.face.Add(test::InkOf(op, canvas));
      c.hands += polygon != nullptr;
    } else if (const auto* r = std::get_if<test::RectangleOp>(&op)) {
      c.boxes.push_back(*r);
    } else if (const auto* t = std::get_if<test::TextOutOp>(&op)) {
      c.texts.push_back(*t);
    }
  }
  return clocks;
}

struct DigitalLayoutCase {
  const char* name;
  int width, height, kind;
  int hints;
  bool day, draw;
};

class DigitalLayout : public testing::TestWithParam<DigitalLayoutCase> {};

TEST_P(DigitalLayout, EveryClockAndDisplayInsideItsCellAndApart) {
  const DigitalLayoutCase& c = GetParam();
  WorksheetOptions options;
  options.AddLineIndex = c.hints;
  options.HandIndex = c.draw ? 1 : 0;
  const ProblemSet set = Times(c.day);
  const DigitalSet digits{c.draw, DigitalTimes(set)};
  RecordingCanvas canvas;
  canvas.UseFixedPitch();  // a little wider than the real faces
  SheetInputs inputs{options, set, 3};
  inputs.digital = &digits;
  MakePrint(canvas, c.width, c.height, c.kind, inputs);

  const DigitalGrid grid = DigitalGridOf(320, 441, c.hints);
  EXPECT_EQ(grid.R, 41);
  const double scale = PrintScale;
  const Box sheet{0, GridTop * scale, 320 * scale, 441 * scale};
  const std::vector<DrawnClock> drawn = ClocksDrawn(canvas);
  ASSERT_EQ(drawn.size(), 6u);
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    SCOPED_TRACE("clock " + std::to_string(k));
    const DrawnClock& d = drawn[k];
    const int col = static_cast<int>(k) % 2, row = static_cast<int>(k) / 2;
    const double left = grid.cellLeft + grid.pitchX * col, top = grid.cellTop + grid.pitchY * row;
    const Box cell{left * scale, top * scale, (left + grid.pitchX) * scale,
                   (top + grid.pitchY) * scale};
    EXPECT_TRUE(cell.Inside(sheet)) << cell;
    const Box room = cell.Grown(0.5);
    EXPECT_TRUE(d.face.Inside(room)) << d.face << " outside " << cell;
    EXPECT_TRUE(d.outline.Inside(room)) << d.outline << " outside " << cell;
    EXPECT_FALSE(d.face.Meets(d.outline)) << d.face << " meets " << d.outline;
    EXPECT_EQ(d.dial.x2 - d.dial.x1, 2 * Scaled(grid.R));
    // Hands where the child reads them, and on every answer sheet.
    EXPECT_EQ(d.hands, c.draw && c.kind == 0 ? 0 : 2);

    // The frame's boxes and every digit inside the outline.
    const Box inner = d.outline.Grown(-1);
    for (const test::RectangleOp& r : d.boxes) {
      EXPECT_TRUE(RectangleInk(r).Inside(inner)) << RectangleInk(r) << " outside " << inner;
    }
    std::string shown;
    for (const test::TextOutOp& t : d.texts) {
      EXPECT_TRUE(test::InkOf(t, canvas).Inside(inner)) << t.text;
      shown += t.text;
    }
    const std::string& time = digits.TimeList[k];
    if (c.draw) {
      EXPECT_TRUE(d.boxes.empty());
      EXPECT_EQ(shown, time);
    } else {
      ASSERT_EQ(d.boxes.size(), 4u);
      for (std::size_t b = 1; b < 4; ++b) {
        EXPECT_FALSE(RectangleInk(d.boxes[b]).Meets(RectangleInk(d.boxes[b - 1]).Grown(-1)));
      }
      // The answer sheet writes the digits in, the problem sheet only the
      // colon.
      EXPECT_EQ(shown, c.kind == 1 ? time : ":");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DigitalLayout,
    testing::Values(DigitalLayoutCase{"preview_read", 320, 441, 0, 0, false, false},
                    DigitalLayoutCase{"preview_read_answers_numbers_day", 320, 441, 1, 3, true,
                                      false},
                    DigitalLayoutCase{"preview_draw_some_numbers", 320, 441, 0, 2, false, true},
                    DigitalLayoutCase{"a4_600dpi_read_day_answers", 4761, 6814, 1, 5, true, false},
                    DigitalLayoutCase{"a4_600dpi_draw_day", 4761, 6814, 0, 3, true, true},
                    DigitalLayoutCase{"a4_600dpi_draw_answers", 4761, 6814, 1, 0, false, true}),
    [](const auto& row) { return std::string(row.param.name); });

// On A4 at 600 dpi (190 mm of the sheet's 320 units across) the boxes a
// child writes a digit in are at least 10 mm high.
TEST(DigitalGrid, FrameBoxesOfTenMillimetresOnA4) {
  const DigitalGrid grid = DigitalGridOf(320, 441, 0);
  const double mmPerUnit = 190.0 / 320;
  EXPECT_GE(grid.boxHeight * mmPerUnit, 10.0);
  EXPECT_GE(grid.boxWidth * mmPerUnit, 8.0);
  for (int hints = 0; hints <= 5; ++hints) EXPECT_EQ(DigitalGridOf(320, 441, hints).R, grid.R);
}

TEST(FrameDigits, HourRightAlignedMinutesInTwo) {
  const struct {
    const char* time;
    const char* boxes[4];
  } cases[] = {{"3:05", {"", "3", "0", "5"}},
               {"12:00", {"1", "2", "0", "0"}},
               {"0:59", {"", "0", "5", "9"}},
               {"23:59", {"2", "3", "5", "9"}},
               {"no time", {"", "", "", ""}}};
  for (const auto& c : cases) {
    const FrameDigits digits = FrameDigitsOf(c.time);
    for (int b = 0; b < 4; ++b) EXPECT_EQ(digits.box[b], c.boxes[b]) << c.time << " box " << b;
  }
}

TEST(DigitalSheet, AShortListStopsAtItsClock) {
  WorksheetOptions options;
  ProblemSet set = Times(false);
  const DigitalSet digits{true, {"12:00", "10:58", "1:05"}};
  RecordingCanvas canvas;
  SheetInputs inputs{options, set, 1};
  inputs.digital = &digits;
  EXPECT_THROW(MakePrint(canvas, 320, 441, 0, inputs), Error);
  EXPECT_EQ(ClocksDrawn(canvas).size(), 4u);  // the fourth's face, then the throw
}

}  // namespace
}  // namespace pikoran
