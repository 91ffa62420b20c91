// SPDX-License-Identifier: MIT
// 午前 and 午後 on the grids of clocks: every clock names its half in the
// corner of its dial's square, clear of the dial, its numbers and every
// other text, on every grid, on the preview and on a page.
#include "render/ampm_label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "problem/day_time.h"
#include "render/scale.h"
#include "render/sheet.h"
#include "tests/support/ink.h"
#include "tests/support/recording_canvas.h"

namespace pikoran {
namespace {

using test::Box;
using test::RecordingCanvas;

struct LabelCase {
  const char* name;
  Layout layout;
  int width, height;
  int hints;
};

class AmpmLabels : public testing::TestWithParam<LabelCase> {};

TEST_P(AmpmLabels, InTheCornerOfEveryDialClearOfEverything) {
  const LabelCase& c = GetParam();
  WorksheetOptions options;
  options.AddLineIndex = c.hints;
  options.Qsentence = "25分後の時こくを書きましょう。";
  ProblemSet set;
  for (int k = 0; k < c.layout.Cells(); ++k) AppendDayProblem(set, 10 + 155 * k, 1);
  RecordingCanvas canvas;
  canvas.UseFixedPitch();
  SheetInputs inputs{options, set, 7};
  inputs.layout = c.layout;
  MakePrint(canvas, c.width, c.height, 1, inputs);

  const SheetGrid grid = GridOf(c.layout, 320, 441, c.hints);
  const int radius = Scaled(grid.R);
  std::vector<test::TextOutOp> labels, others;
  for (const test::TextOutOp& t : canvas.All<test::TextOutOp>()) {
    (t.text == "午前" || t.text == "午後" ? labels : others).push_back(t);
  }
  ASSERT_EQ(labels.size(), static_cast<std::size_t>(c.layout.Cells()));
  std::vector<test::EllipseOp> dials;
  for (const test::EllipseOp& e : canvas.All<test::EllipseOp>()) {
    if (e.x2 - e.x1 == 2 * radius) dials.push_back(e);
  }
  ASSERT_EQ(dials.size(), labels.size());

  for (std::size_t k = 0; k < labels.size(); ++k) {
    SCOPED_TRACE("clock " + std::to_string(k));
    const test::TextOutOp& label = labels[k];
    EXPECT_EQ(label.text, set.AmpmList[k]);
    EXPECT_EQ(label.state.fontHeight, Scaled(6 * grid.size));
    const Box box = test::InkOf(label, canvas);
    // At the corner of the dial's square, the whole word outside the circle
    // and its pen: the corner nearest the centre is the bottom right one.
    const test::EllipseOp& dial = dials[k];
    EXPECT_NEAR(label.x, dial.x1, 1);
    EXPECT_NEAR(label.y, dial.y1, 1);
    const double cx = (dial.x1 + dial.x2) / 2.0, cy = (dial.y1 + dial.y2) / 2.0;
    EXPECT_GT(std::hypot(box.right - cx, box.bottom - cy), radius + dial.state.penWidth / 2.0 + 1)
        << box;
    for (const test::TextOutOp& other : others) {
      EXPECT_FALSE(box.Meets(test::InkOf(other, canvas)))
          << box << " meets '" << other.text << "' at " << other.x << "," << other.y;
    }
    EXPECT_GE(box.top, GridTop * PrintScale - 0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, AmpmLabels,
                         testing::Values(LabelCase{"nine_preview_all_numbers", {3, 3}, 320, 441, 5},
                                         LabelCase{
                                             "nine_a4_lines_some_numbers", {3, 3}, 4761, 6814, 2},
                                         LabelCase{"four_preview_all_numbers", {2, 2}, 320, 441, 3},
                                         LabelCase{"six_a4_all_numbers", {2, 3}, 4761, 6814, 5},
                                         LabelCase{"six_preview_plain", {2, 3}, 320, 441, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(AmpmLabels, TheReadingSheetDrawsNone) {
  WorksheetOptions options;
  ProblemSet set;
  for (int k = 0; k < 9; ++k) AppendProblem(set, std::to_string(k + 1), "0", 1);
  RecordingCanvas canvas;
  MakePrint(canvas, 320, 441, 1, SheetInputs{options, set, 7});
  for (const test::TextOutOp& t : canvas.All<test::TextOutOp>()) {
    EXPECT_EQ(t.text.find("午"), std::string::npos) << t.text;
  }
}

}  // namespace
}  // namespace pikoran
