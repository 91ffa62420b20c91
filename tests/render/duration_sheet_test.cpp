// SPDX-License-Identifier: MIT
// The duration sheet: six pairs of clocks, each pair with its labels and
// its frame inside a cell of its own, nothing meeting anything else, at
// the preview's size and on a page.
#include "render/duration_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problem/duration.h"
#include "problem/error.h"
#include "render/frames.h"
#include "render/scale.h"
#include "render/sheet.h"
#include "tests/support/ink.h"
#include "tests/support/recording_canvas.h"

namespace pikoran {
namespace {

using test::Box;
using test::RecordingCanvas;

constexpr int At(int hour, int minute) { return hour * 60 + minute; }

// Six pairs with the widest words a sheet can have: spans of many hours and
// minutes, across 12 o'clock, noon and midnight.
DurationSet Pairs(bool ampm, int characters) {
  const std::vector<std::pair<int, int>> times =
      ampm ? std::vector<std::pair<int, int>>{{At(11, 40), At(12, 10)}, {At(23, 50), At(0, 10)},
                                              {At(9, 0), At(21, 0)},    {At(11, 0), At(14, 0)},
                                              {At(0, 5), At(11, 53)},   {At(13, 15), At(13, 20)}}
           : std::vector<std::pair<int, int>>{{At(9, 40), At(10, 50)}, {At(11, 50), At(0, 35)},
                                              {At(4, 1), At(4, 0)},    {At(2, 0), At(3, 25)},
                                              {At(0, 0), At(0, 30)},   {At(6, 30), At(8, 30)}};
  DurationSet set;
  for (const auto& [start, end] : times) AppendPair(set, start, end, ampm, true, characters);
  return set;
}

// What was drawn for one pair: the ink of each clock, each label and the
// frame (or the written span).
struct DrawnPair {
  Box start = test::kNoInk, end = test::kNoInk;
  test::EllipseOp startDial{}, endDial{};
  std::vector<test::TextOutOp> texts;    // the two labels, then the frame's words or the span
  std::vector<test::RectangleOp> boxes;  // the frame's boxes
  int polygons = 0;
  int ellipses = 0;
};

// The pairs in drawing order: after the four title lines (and the answer
// sheet's mark), each pair's two clocks (three circles each: the dial's
// two, then the cap that ends it), then its two labels and its frame: the
// words and boxes of a blank one, or the written span.
std::vector<DrawnPair> PairsDrawn(const RecordingCanvas& canvas) {
  std::vector<DrawnPair> pairs;
  int titles = 0;
  for (const test::Op& op : canvas.ops()) {
    const auto* text = std::get_if<test::TextOutOp>(&op);
    if (titles < 4) {
      titles += text != nullptr;
      continue;
    }
    if (text != nullptr && text->text == kAnswerMark) continue;  // in the title band
    const auto* e = std::get_if<test::EllipseOp>(&op);
    if (e != nullptr && (pairs.empty() || pairs.back().ellipses == 6)) pairs.emplace_back();
    if (pairs.empty()) continue;  // the answer mark's box, before any pair
    DrawnPair& current = pairs.back();
    if (e != nullptr) {
      if (current.ellipses == 0) current.startDial = *e;
      if (current.ellipses == 3) current.endDial = *e;
      ++current.ellipses;
      (current.ellipses <= 3 ? current.start : current.end).Add(test::InkOf(op, canvas));
      continue;
    }
    current.polygons += std::holds_alternative<test::PolygonOp>(op);
    if (current.ellipses < 6) {
      (current.ellipses < 3 ? current.start : current.end).Add(test::InkOf(op, canvas));
    } else if (text != nullptr) {
      current.texts.push_back(*text);
    } else if (const auto* r = std::get_if<test::RectangleOp>(&op)) {
      current.boxes.push_back(*r);
    }
  }
  return pairs;
}

struct PairLayoutCase {
  const char* name;
  int width, height, kind;
  int hints;
  bool ampm;
  int characters;
};

class PairLayout : public testing::TestWithParam<PairLayoutCase> {};

TEST_P(PairLayout, EveryClockLabelAndFrameInsideItsCellAndApart) {
  const PairLayoutCase& c = GetParam();
  WorksheetOptions options;
  options.AddLineIndex = c.hints;
  const DurationSet pairs = Pairs(c.ampm, c.characters);
  const ProblemSet unused;
  RecordingCanvas canvas;
  canvas.UseFixedPitch();  // a little wider than the real faces
  SheetInputs inputs{options, unused, 3};
  inputs.pairs = &pairs;
  MakePrint(canvas, c.width, c.height, c.kind, inputs);

  const PairGrid grid = PairGridOf(320, 441, c.hints);
  EXPECT_GE(grid.R, 35);
  const double scale = PrintScale;
  const Box sheet{0, GridTop * scale, 320 * scale, 441 * scale};
  const std::vector<DrawnPair> drawn = PairsDrawn(canvas);
  ASSERT_EQ(drawn.size(), 6u);
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    SCOPED_TRACE("pair " + std::to_string(k));
    const DrawnPair& p = drawn[k];
    const int col = static_cast<int>(k) % 2, row = static_cast<int>(k) / 2;
    const double left = grid.cellLeft + grid.pitchX * col, top = grid.cellTop + grid.pitchY * row;
    const Box cell{left * scale, top * scale, (left + grid.pitchX) * scale,
                   (top + grid.pitchY) * scale};
    EXPECT_TRUE(cell.Inside(sheet)) << cell;
    const Box room = cell.Grown(0.5);

    // The labels, then the span written out, or the frame's words and boxes.
    const std::vector<FramePart> frame = FrameParts(pairs.BlankList[k]);
    std::size_t words = 0;
    for (const FramePart& part : frame) words += part.box ? 0 : 1;
    ASSERT_EQ(p.texts.size(), c.kind == 1 ? 3u : 2u + words);
    ASSERT_EQ(p.boxes.size(), c.kind == 1 ? 0u : frame.size() - words);
    Box written = test::kNoInk;
    for (std::size_t t = 2; t < p.texts.size(); ++t) written.Add(test::InkOf(p.texts[t], canvas));
    for (const test::RectangleOp& r : p.boxes) written.Add(test::InkOf(r, canvas));
    std::vector<Box> parts = {p.start, p.end, test::InkOf(p.texts[0], canvas),
                              test::InkOf(p.texts[1], canvas), written};
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(parts[i].Inside(room)) << "part " << i << " " << parts[i] << " outside " << cell;
      for (std::size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(parts[i].Meets(parts[j]))
            << "part " << i << " " << parts[i] << " meets part " << j << " " << parts[j];
      }
    }

    // Both clocks have the sheet's radius and their hands on either sheet.
    EXPECT_EQ(p.startDial.x2 - p.startDial.x1, 2 * Scaled(grid.R));
    EXPECT_EQ(p.endDial.x2 - p.endDial.x1, 2 * Scaled(grid.R));
    EXPECT_EQ(p.polygons, 4);
    // Labels centred over their clocks, the frame under the pair's middle.
    const auto centre = [&](const test::TextOutOp& t) {
      return t.x + canvas.WidthOf(t.text, t.state.fontHeight) / 2.0;
    };
    EXPECT_NEAR(centre(p.texts[0]), (p.startDial.x1 + p.startDial.x2) / 2.0, 1);
    EXPECT_NEAR(centre(p.texts[1]), (p.endDial.x1 + p.endDial.x2) / 2.0, 1);
    EXPECT_EQ(p.texts[0].text, StartLabel(pairs, k));
    EXPECT_EQ(p.texts[1].text, EndLabel(pairs, k));
    if (c.kind == 1) {
      EXPECT_NEAR(centre(p.texts[2]), (left + grid.pitchX / 2.0) * scale, 1);
      EXPECT_EQ(p.texts[2].text, pairs.AnsList[k]);
      continue;
    }
    // The frame under the pair's middle, in boxes the height of the frame.
    // (the boxes' pen reaches half its width beyond the first box)
    EXPECT_NEAR((written.left + written.right) / 2, (left + grid.pitchX / 2.0) * scale,
                Scaled(1) / 2.0 + 1);
    std::size_t w = 2;
    for (const FramePart& part : frame) {
      if (!part.box) {
        EXPECT_EQ(p.texts[w++].text, part.word);
      }
    }
    for (const test::RectangleOp& r : p.boxes) EXPECT_EQ(r.y2 - r.y1, Scaled(grid.frameHeight));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairLayout,
    testing::Values(PairLayoutCase{"preview", 320, 441, 0, 0, false, 1},
                    PairLayoutCase{"preview_numbers_kana_answers", 320, 441, 1, 3, false, 2},
                    PairLayoutCase{"preview_ampm_numbers", 320, 441, 0, 5, true, 2},
                    PairLayoutCase{"a4_600dpi_kana", 4761, 6814, 0, 0, false, 2},
                    PairLayoutCase{"a4_600dpi_ampm_numbers_answers", 4761, 6814, 1, 3, true, 2},
                    PairLayoutCase{"a4_600dpi_some_numbers", 4761, 6814, 0, 2, true, 1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PairLabels, NameTheHalfOfTheDayWhereTheSheetHasOne) {
  const DurationSet dial = Pairs(false, 1);
  const DurationSet day = Pairs(true, 1);
  EXPECT_EQ(StartLabel(dial, 0), "はじめ");
  EXPECT_EQ(EndLabel(dial, 0), "おわり");
  EXPECT_EQ(StartLabel(day, 0), "午前 はじめ");
  EXPECT_EQ(EndLabel(day, 0), "午後 おわり");
  EXPECT_EQ(StartLabel(day, 1), "午後 はじめ");
  EXPECT_EQ(EndLabel(day, 1), "午前 おわり");
}

TEST(PairGrid, TheSameClocksWhateverTheHints) {
  for (int hints = 0; hints <= 5; ++hints) {
    const PairGrid grid = PairGridOf(320, 441, hints);
    EXPECT_EQ(grid.R, 35) << hints;
    EXPECT_EQ(grid.columns * grid.rows, kPairsPerSheet);
  }
  // Without minute numbers the pairs stand further apart than their clocks.
  const PairGrid plain = PairGridOf(320, 441, 1);
  const int inPair = 2 * plain.halfApart - 2 * plain.R;
  const int betweenPairs = plain.pitchX - 2 * plain.halfApart - 2 * plain.R;
  EXPECT_GT(betweenPairs, inPair);
}

TEST(PairSheet, AShortListStopsAtItsPair) {
  WorksheetOptions options;
  DurationSet pairs = Pairs(false, 1);
  pairs.end.MinuteList.resize(4);
  const ProblemSet unused;
  RecordingCanvas canvas;
  SheetInputs inputs{options, unused, 1};
  inputs.pairs = &pairs;
  EXPECT_THROW(MakePrint(canvas, 320, 441, 0, inputs), Error);
  // Four whole pairs, then the fifth's start clock.
  EXPECT_EQ(canvas.All<test::PolygonOp>().size(), 4u * 4 + 2);
}

}  // namespace
}  // namespace pikoran
