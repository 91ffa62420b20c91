// SPDX-License-Identifier: MIT
// The sheet of time arithmetic: every text and frame inside the page, the
// frames apart from each other and from the texts, tall enough to write in
// on A4, the answers inside their frames; at the preview's size and on a page.
#include "render/calc_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problem/random_source.h"
#include "problem/time_calc.h"
#include "render/scale.h"
#include "render/sheet.h"
#include "tests/support/ink.h"
#include "tests/support/recording_canvas.h"

namespace pikoran {
namespace {

using test::Box;
using test::RecordingCanvas;

// The printable area of an A4 page with margins of 10 mm at 600 dpi.
using test::kA4Height;
using test::kA4Width;
using test::kPixelsPerMm;

// Twenty exercises with the longest rows a sheet can have: differences and
// sums of hours and minutes on both sides, in hiragana.
CalcSet Widest(int characters) {
  CalcSet set;
  for (int i = 0; i < 10; ++i) {
    set.exercises.push_back(DifferenceOf(175 - 5 * i, 65 + 5 * i, characters));
    set.exercises.push_back(SumOf(95 - 5 * i, 65 + 5 * i, characters));
  }
  return set;
}

CalcSet CalcsDrawn(int count, int characters) {
  SeededRandom random(static_cast<std::uint32_t>(count));
  return MakeCalc({kAllCalcKinds, count, CalcCarry::Mixed}, random, characters);
}

struct CalcLayoutCase {
  const char* name;
  CalcSet set;
  int width, height;
  int kind;
};

class CalcLayout : public testing::TestWithParam<CalcLayoutCase> {};

TEST_P(CalcLayout, EveryTextAndFrameInsideThePageAndApart) {
  const CalcLayoutCase& c = GetParam();
  const WorksheetOptions options;
  const ProblemSet unused;
  RecordingCanvas canvas;
  canvas.UseFixedPitch();  // a little wider than the real faces
  SheetInputs inputs{options, unused, 3};
  inputs.calc = &c.set;
  MakePrint(canvas, c.width, c.height, c.kind, inputs);

  const Box page{0, 0, static_cast<double>(Scaled(320)), static_cast<double>(Scaled(441))};
  const int bodyTop = Scaled(GridTop);
  std::vector<Box> frames;
  std::vector<Box> texts;
  std::vector<test::TextOutOp> numbers;
  for (const test::Op& op : canvas.ops()) {
    if (const auto* t = std::get_if<test::TextOutOp>(&op)) {
      if (t->y < bodyTop) continue;  // the title band, as on every sheet
      const Box ink = test::InkOf(op, canvas);
      EXPECT_TRUE(ink.Inside(page)) << t->text << " " << ink;
      // The answers are the texts of digits alone.
      if (t->text.find_first_not_of("0123456789") == std::string::npos) {
        numbers.push_back(*t);
      } else {
        texts.push_back(ink);
      }
    } else if (const auto* r = std::get_if<test::RectangleOp>(&op)) {
      if (r->y1 < bodyTop) continue;
      const double half = r->state.penWidth / 2.0;
      frames.push_back({r->x1 - half, r->y1 - half, r->x2 + half, r->y2 + half});
      EXPECT_TRUE(frames.back().Inside(page)) << frames.back();
    }
  }
  std::size_t blanks = 0;
  for (const CalcExercise& e : c.set.exercises) blanks += e.blanks.size();
  ASSERT_EQ(frames.size(), blanks);
  // Each row: its number, its given side, ＝ and a unit after each frame.
  EXPECT_EQ(texts.size(), 3 * c.set.exercises.size() + blanks);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(frames[i].Meets(frames[j])) << frames[i] << " meets " << frames[j];
    }
    for (const Box& t : texts) EXPECT_FALSE(frames[i].Meets(t)) << frames[i] << " meets " << t;
  }
  ASSERT_EQ(numbers.size(), c.kind == 1 ? blanks : 0u);
  std::size_t n = 0;
  for (const CalcExercise& e : c.set.exercises) {
    for (const CalcBlank& b : e.blanks) {
      if (c.kind != 1) continue;
      EXPECT_EQ(numbers[n].text, std::to_string(b.answer));
      EXPECT_TRUE(test::InkOf(numbers[n], canvas).Inside(frames[n])) << numbers[n].text;
      ++n;
    }
  }
  if (c.width == kA4Width) {
    for (const Box& f : frames) EXPECT_GE((f.bottom - f.top) / kPixelsPerMm, 10.0) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcLayout,
    testing::Values(CalcLayoutCase{"preview_12", CalcsDrawn(12, 1), 320, 441, 0},
                    CalcLayoutCase{"preview_16_answers", CalcsDrawn(16, 2), 320, 441, 1},
                    CalcLayoutCase{"a4_20_answers", CalcsDrawn(20, 1), kA4Width, kA4Height, 1},
                    CalcLayoutCase{"a4_widest_kana", Widest(2), kA4Width, kA4Height, 1},
                    CalcLayoutCase{"preview_widest_kanji", Widest(1), 320, 441, 0}),
    [](const testing::TestParamInfo<CalcLayoutCase>& param) { return param.param.name; });

TEST(CalcGridOf, RowsShareTheBodyAndFramesFitThem) {
  for (int count = kFewestCalc; count <= kMostCalc; ++count) {
    const CalcGrid grid = CalcGridOf(count, 320, 441);
    EXPECT_LE(grid.top + grid.pitchY * count, 441) << count;
    EXPECT_LE(grid.frameHeight + 2, grid.pitchY) << count;
    EXPECT_GE(grid.frameHeight, 17) << count;  // 10 mm on A4
  }
}

}  // namespace
}  // namespace pikoran
