// SPDX-License-Identifier: MIT
#include "render/sheet.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "problem/error.h"
#include "problem/make_data.h"
#include "render/scale.h"
#include "tests/support/ink.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/sample_sheet.h"

namespace pikoran {
namespace {

using test::EllipseOp;
using test::LineOp;
using test::PolygonOp;
using test::RecordingCanvas;
using test::RectangleOp;
using test::TextOutOp;

// Draws whole worksheets through MakePrint onto a RecordingCanvas and checks the recorded
// operations, with their pen, brush and font state, against expected pixels, texts and order. The
// fixture holds the inputs; a test alters them, prints, then picks out the operations it needs by
// type, by width or by brush. MakePrint also writes the global PrintScale, which Scaled and
// several checks read afterwards, so those reads belong to the latest sheet drawn. Where a test
// needs fixed text widths, a reused canvas or a thrown error, it calls MakePrint itself.
const std::string kBlankField =
    "（\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000）";

// GoogleTest builds a new fixture for each test, so changes to these fields never reach another
// test. PrintScale is global and is not reset here.
class Sheet : public testing::Test {
 protected:
  // Each call starts from a new canvas and reads the fields as they stand then, so two calls with
  // a change between them give recordings that can be compared operation by operation.
  RecordingCanvas Print(int width, int height, int kind = 0) {
    RecordingCanvas canvas;
    MakePrint(canvas, width, height, kind, SheetInputs{options_, set_, printNo_});
    return canvas;
  }

  WorksheetOptions options_;
  // The tests index BlankList and AnsList from 0 to 8, so the set has to fill nine cells.
  ProblemSet set_ = sample::FixedProblemSet(2);
  // Appears in the expected titles as "問題No.7"; change both together.
  std::int32_t printNo_ = 7;
};

// The outer dial circles, one per clock: the first ellipse after each
// clock's set-up, recognised as the widest ellipses.
std::vector<EllipseOp> OuterCircles(const RecordingCanvas& canvas) {
  // Two passes: the first finds the greatest width, the second keeps the ellipses that have it.
  // Drawing order is kept, so entry k belongs to cell k. With no ellipses the result is empty,
  // which the failure cases with 0 clocks rely on.
  std::vector<EllipseOp> outer;
  int widest = 0;
  for (const EllipseOp& e : canvas.All<EllipseOp>()) widest = std::max(widest, e.x2 - e.x1);
  for (const EllipseOp& e : canvas.All<EllipseOp>()) {
    if (e.x2 - e.x1 == widest) outer.push_back(e);
  }
  return outer;
}

// The captions: every text written at font height Scaled(12) with a solid
// brush (the clock numerals are written with a clear one).
std::vector<TextOutOp> CaptionTexts(const RecordingCanvas& canvas) {
  std::vector<TextOutOp> captions;
  for (const TextOutOp& t : canvas.All<TextOutOp>()) {
    // The brush alone decides here. The height is left to the layout test, so a caption of the
    // wrong size is still found and reported there.
    if (t.state.brushStyle == BrushStyle::Solid) captions.push_back(t);
  }
  return captions;
}

// Position and font height in canvas pixels, after scaling.
struct TextPlace {
  int x, y, height;
};

// Expected results for one target size, written as final pixels instead of being computed with
// Scaled, so that a change in the rounding shows up. The arrays hold one value per column
// (centresX) or per row (centresY, captionTops).
struct LayoutCase {
  const char* name;
  int width, height;
  float scale;
  Point rectangleEnd;
  TextPlace header, number, blank, question;
  std::array<int, 3> captionTops, centresX;
  int captionHeight, radius;
  std::array<int, 3> centresY;
};

// Sheet already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SheetLayout : public Sheet, public testing::WithParamInterface<LayoutCase> {};

TEST_P(SheetLayout, ScaleBackgroundTitleClocksCaptions) {
  const LayoutCase& c = GetParam();
  const RecordingCanvas canvas = Print(c.width, c.height);
  // Valid only after Print, which sets the scale.
  EXPECT_EQ(PrintScale, c.scale);

  const auto rectangles = canvas.All<RectangleOp>();
  // Stops the test before the index below could run past an empty list. The clocks and titles of
  // this sheet add no rectangles of their own.
  ASSERT_EQ(rectangles.size(), 1u);
  const RectangleOp& r = rectangles[0];
  // The far corner is one less than the scaled page size: at scale 2, 320 * 2 - 1 = 639 and 441 *
  // 2 - 1 = 881.
  EXPECT_EQ((std::array{r.x1, r.y1, r.x2, r.y2}),
            (std::array{0, 0, c.rectangleEnd.x, c.rectangleEnd.y}));
  EXPECT_EQ(r.state.penColor, kWhite);
  EXPECT_EQ(r.state.penStyle, PenStyle::Dot);
  EXPECT_EQ(r.state.penWidth, 1);
  EXPECT_EQ(r.state.brushColor, kWhite);
  EXPECT_EQ(r.state.brushStyle, BrushStyle::Solid);

  const auto texts = canvas.All<TextOutOp>();
  ASSERT_GE(texts.size(), 4u);
  struct Title {
    std::string text, face;
    TextPlace at;
  };
  // Listed in drawing order, since entry i is compared with the i-th text on the canvas.
  const Title titles[] = {{"ピコラン", "ＭＳ ゴシック", c.header},
                          {"問題No.7", "ＭＳ 明朝", c.number},
                          {kBlankField, "ＭＳ 明朝", c.blank},
                          {options_.Qsentence, "ＭＳ 明朝", c.question}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(texts[i].text, titles[i].text);
    EXPECT_EQ(texts[i].state.fontName, titles[i].face) << titles[i].text;
    EXPECT_EQ((std::array{texts[i].x, texts[i].y, texts[i].state.fontHeight}),
              (std::array{titles[i].at.x, titles[i].at.y, titles[i].at.height}))
        << titles[i].text;
    EXPECT_EQ(texts[i].state.brushStyle, BrushStyle::Clear) << titles[i].text;
    // Written right after the pen was made white: the font colour shows.
    EXPECT_EQ(texts[i].state.penColor, kWhite);
    EXPECT_EQ(texts[i].state.fontColor, kBlack);
  }

  const auto circles = OuterCircles(canvas);
  ASSERT_EQ(circles.size(), 9u);
  const auto captions = CaptionTexts(canvas);
  ASSERT_EQ(captions.size(), 9u);
  // Cells run row by row: k = 5 is column 5 % 3 = 2 and row 5 / 3 = 1.
  for (int k = 0; k < 9; ++k) {
    const int cx = c.centresX[k % 3];
    const int cy = c.centresY[k / 3];
    // The circle is recorded by its bounding box. In the preview, cell 0 has centre (53, 100) and
    // radius 45, giving 8, 55, 98, 145.
    EXPECT_EQ((std::array{circles[k].x1, circles[k].y1, circles[k].x2, circles[k].y2}),
              (std::array{cx - c.radius, cy - c.radius, cx + c.radius, cy + c.radius}))
        << "clock " << k;
    // The titles leave the pen white, so black here shows that it was set again before the clock.
    EXPECT_EQ(circles[k].state.penColor, kBlack);
    EXPECT_EQ(circles[k].state.fontName, "ＭＳ 明朝");

    const TextOutOp& caption = captions[k];
    EXPECT_EQ(caption.text, set_.BlankList[k]);
    EXPECT_EQ(caption.state.fontHeight, c.captionHeight);
    EXPECT_EQ(caption.state.brushColor, kWhite);
    // The width is measured at the caption's own height, and the integer division drops the odd
    // pixel.
    EXPECT_EQ(caption.x, cx - canvas.WidthOf(caption.text, c.captionHeight) / 2) << k;
    EXPECT_EQ(caption.y, c.captionTops[k / 3]) << k;
  }
}

// At 1.5 the tops 153, 283 and 413 become 229.5, 424.5 and 619.5, and rounding halves to even
// gives 230, 424 and 620. The page height 441 becomes 661.5, rounds to 662, and its last pixel is
// 661.
INSTANTIATE_TEST_SUITE_P(Targets, SheetLayout,
                         testing::Values(LayoutCase{"preview_320x441",
                                                    320,
                                                    441,
                                                    1.0f,
                                                    {319, 440},
                                                    {14, 10, 6},
                                                    {64, 10, 6},
                                                    {140, 18, 14},
                                                    {14, 38, 10},
                                                    {153, 283, 413},
                                                    {53, 159, 265},
                                                    12,
                                                    45,
                                                    {100, 230, 360}},
                                         // The height decides: 2.0 against 3.0.
                                         LayoutCase{"page_960x882",
                                                    960,
                                                    882,
                                                    2.0f,
                                                    {639, 881},
                                                    {28, 20, 12},
                                                    {128, 20, 12},
                                                    {280, 36, 28},
                                                    {28, 76, 20},
                                                    {306, 566, 826},
                                                    {106, 318, 530},
                                                    24,
                                                    90,
                                                    {200, 460, 720}},
                                         // The width decides: 1.5 against 1.587; halves go to even.
                                         LayoutCase{"page_480x700",
                                                    480,
                                                    700,
                                                    1.5f,
                                                    {479, 661},
                                                    {21, 15, 9},
                                                    {96, 15, 9},
                                                    {210, 27, 21},
                                                    {21, 57, 15},
                                                    {230, 424, 620},
                                                    {80, 238, 398},
                                                    18,
                                                    68,
                                                    {150, 345, 540}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Sheet, WidthBelowOneDrawsThePreviewWhateverTheHeight) {
  const RecordingCanvas preview = Print(320, 441);
  for (auto [width, height] :
       {std::pair{0, 441}, std::pair{0, 0}, std::pair{-5, 100000}, std::pair{INT_MIN, -1}}) {
    // A wrong value is planted first, so that finding 1.0 afterwards proves the call set it and
    // did not just leave the value of the sheet before.
    PrintScale = 0.25f;
    const RecordingCanvas canvas = Print(width, height);
    EXPECT_EQ(PrintScale, 1.0f) << width << "x" << height;
    EXPECT_TRUE(canvas.ops() == preview.ops()) << width << "x" << height;
  }
}

// 640 / 320 = 2. A height of 0 taken into the comparison would instead shrink the scale to 0.
TEST_F(Sheet, HeightBelowOneLetsTheWidthDecide) {
  Print(640, 0);
  EXPECT_EQ(PrintScale, 2.0f);
}

TEST_F(Sheet, ThirtyTwoBitScaleDecidesTies) {
  struct TieCase {
    int width, height, scaledTen;
  };
  // 464 / 320 is 1.45, and the nearest float lies slightly above it, so ten units pass 14.5 and
  // give 15; a double scale would land on 14.5 and go to the even 14. 336 / 320 is 1.05, whose
  // float lies slightly below, so ten units give 10. Both heights are large enough for the width
  // to decide.
  for (const TieCase& c : {TieCase{464, 700, 15}, TieCase{336, 500, 10}}) {
    const auto texts = Print(c.width, c.height).All<TextOutOp>();
    // The header's y and the question's font height are both 10 units, so one expected number
    // serves a position and a size.
    EXPECT_EQ(texts[0].y, c.scaledTen) << "header y, width " << c.width;
    EXPECT_EQ(texts[3].state.fontHeight, c.scaledTen) << "question height, width " << c.width;
  }
}

TEST_F(Sheet, CaptionSourceByKindAndHandDisplay) {
  struct SourceCase {
    int kind, hands;
    bool answers;
  };
  // All eight pairs of kind and hand setting: BlankList is used for kind 0 with hands 0, and
  // AnsList for the other seven.
  for (const SourceCase& c :
       {SourceCase{0, 0, false}, SourceCase{0, 1, true}, SourceCase{0, 2, true},
        SourceCase{0, 3, true}, SourceCase{1, 0, true}, SourceCase{1, 1, true},
        SourceCase{1, 2, true}, SourceCase{1, 3, true}}) {
    options_.HandIndex = c.hands;
    const auto captions = CaptionTexts(Print(320, 441, c.kind));
    ASSERT_EQ(captions.size(), 9u);
    for (int k = 0; k < 9; ++k) {
      EXPECT_EQ(captions[k].text, c.answers ? set_.AnsList[k] : set_.BlankList[k])
          << "kind " << c.kind << " hands " << c.hands << " cell " << k;
    }
  }
}

// The answer sheet's mark stands in the title band and meets nothing else
// drawn: on every kind of sheet, at the preview's size and on an A4 page,
// with the widest title texts (the longest sheet number, a long question)
// in a font a little wider than the sheet's.
struct MarkCase {
  const char* name;
  int width, height;
  Layout layout;
  bool pairs;
  // Passed on as AddLineIndex.
  int hints;
};

class AnswerMark : public testing::TestWithParam<MarkCase> {};

TEST_P(AnswerMark, InTheTitleBandMeetingNothingElse) {
  const MarkCase& c = GetParam();
  WorksheetOptions options;
  options.AddLineIndex = c.hints;
  options.Qsentence = "はじめの時こくから おわりの時こくまで 何時間何分ですか。";
  const ProblemSet set = sample::FixedProblemSet(2);
  DurationSet pairs;
  for (int k = 0; k < kPairsPerSheet; ++k) AppendPair(pairs, 9 * 60 + 40, 0, false, true, 2);
  // INT_MIN prints as -2147483648, eleven characters, the longest a 32-bit number can be.
  SheetInputs inputs{options, set, INT_MIN};
  inputs.layout = c.layout;
  // The inputs hold a pointer to the local set, which therefore has to outlive both MakePrint
  // calls below.
  if (c.pairs) inputs.pairs = &pairs;

  for (const int kind : {0, 1}) {
    RecordingCanvas canvas;
    // Has to come before MakePrint, because captions are placed by widths measured while drawing.
    canvas.UseFixedPitch();
    MakePrint(canvas, c.width, c.height, kind, inputs);
    // Read after MakePrint, so that the band limits below use this page's scale.
    const double scale = PrintScale;
    std::vector<test::Box> marks, others;
    int rectangles = 0;
    for (const test::Op& op : canvas.ops()) {
      if (const auto* r = std::get_if<RectangleOp>(&op)) {
        // The first is the sheet; below the title band stand the frames'
        // boxes of the bigger grids.
        if (rectangles++ == 0) continue;
        const test::Box ink = RectangleInk(*r);
        (ink.bottom <= GridTop * scale ? marks : others).push_back(ink);
        continue;
      }
      const auto* text = std::get_if<TextOutOp>(&op);
      const test::Box ink = test::InkOf(op, canvas);
      if (ink.left > ink.right) continue;  // no ink: a setter or a move
      (text != nullptr && text->text == kAnswerMark ? marks : others).push_back(ink);
    }
    if (kind == 0) {
      EXPECT_TRUE(marks.empty()) << "a problem sheet has no mark";
      continue;
    }
    // Drawing order matters here: the box is expected as marks[0] and the word as marks[1].
    ASSERT_EQ(marks.size(), 2u) << "the box and the word";
    EXPECT_TRUE(marks[1].Inside(marks[0])) << marks[1] << " in " << marks[0];
    const test::Box band{0, 0, 320 * scale, GridTop * scale};
    EXPECT_TRUE(marks[0].Inside(band)) << marks[0];
    for (const test::Box& other : others) {
      EXPECT_FALSE(marks[0].Meets(other)) << marks[0] << " meets " << other;
    }
  }
}

// On the 4488 by 6814 page the width decides: 4488 / 320 is about 14.03, against 6814 / 441, about
// 15.45.
INSTANTIATE_TEST_SUITE_P(Sheets, AnswerMark,
                         testing::Values(MarkCase{"nine_preview", 320, 441, {}, false, 0},
                                         MarkCase{"nine_a4", 4488, 6814, {}, false, 3},
                                         MarkCase{"four_a4", 4488, 6814, {2, 2}, false, 5},
                                         MarkCase{"six_preview", 320, 441, {2, 3}, false, 2},
                                         MarkCase{"pairs_preview", 320, 441, {}, true, 3},
                                         MarkCase{"pairs_a4", 4488, 6814, {}, true, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Sheet, OptionsReachTheClockFaces) {
  options_.AddLineIndex = 1;
  options_.HandIndex = 1;
  const RecordingCanvas problem = Print(320, 441, 0);
  const RecordingCanvas answer = Print(320, 441, 1);
  std::size_t dashed = 0;
  // Each comparison adds 0 or 1, so the sum counts the dashed lines.
  for (const LineOp& line : problem.All<LineOp>()) dashed += line.state.penStyle == PenStyle::Dash;
  // Sixty dashed lines on each of the nine clocks, 540 in all.
  EXPECT_EQ(dashed, 9u * 60u);
  EXPECT_EQ(problem.All<PolygonOp>().size(), 0u) << "no hands on the problem sheet";
  // One polygon per hand: 2 * 9 = 18.
  EXPECT_EQ(answer.All<PolygonOp>().size(), 18u) << "both hands on the answer sheet";
}

TEST_F(Sheet, CaptionStartsHalfItsTruncatedWidthLeftOfTheScaledCentre) {
  RecordingCanvas canvas;
  // The width has to be fixed before the sheet is drawn, so this test cannot go through Print,
  // which makes its own canvas. 75 / 2 truncates to 37, putting the caption at 53 - 37 = 16.
  canvas.SetWidth(set_.BlankList[0], 75);
  MakePrint(canvas, 320, 441, 0, SheetInputs{options_, set_, printNo_});
  EXPECT_EQ(CaptionTexts(canvas)[0].x, 53 - 37);
}

TEST_F(Sheet, SheetNumberInPlainDecimal) {
  struct NumberCase {
    std::int32_t printNo;
    const char* text;
  };
  // INT_MIN has no positive counterpart in 32 bits, so a conversion that negated the number first
  // would overflow.
  for (const NumberCase& c :
       {NumberCase{0, "問題No.0"}, NumberCase{-5, "問題No.-5"},
        NumberCase{INT_MIN, "問題No.-2147483648"}, NumberCase{12345, "問題No.12345"}}) {
    printNo_ = c.printNo;
    // Text 1 is the sheet number; text 0 is the header.
    EXPECT_EQ(Print(320, 441).All<TextOutOp>()[1].text, c.text);
  }
}

TEST_F(Sheet, EmptyQuestionLeavesItsPlaceBlankAndNothingMoves) {
  const RecordingCanvas with = Print(320, 441);
  options_.Qsentence.clear();
  const RecordingCanvas without = Print(320, 441);
  // An empty question is still written, as an empty text. Equal counts are needed first, or the
  // index below would pair unrelated operations.
  ASSERT_EQ(with.ops().size(), without.ops().size());
  for (std::size_t i = 0; i < with.ops().size(); ++i) {
    const auto* a = std::get_if<TextOutOp>(&with.ops()[i]);
    const auto* b = std::get_if<TextOutOp>(&without.ops()[i]);
    // Just the question may differ in its text. Every other operation has to match in full, state
    // included.
    if (a != nullptr && b != nullptr && a->text != b->text) {
      EXPECT_EQ(a->text, "いま何時ですか？");
      EXPECT_EQ(b->text, "");
      EXPECT_EQ(a->x, b->x);
      EXPECT_EQ(a->y, b->y);
      continue;
    }
    EXPECT_TRUE(with.ops()[i] == without.ops()[i]) << "operation " << i;
  }
}

// The sheet's drawing order as a list of landmarks.
std::vector<std::string> Landmarks(const RecordingCanvas& canvas, const ProblemSet& set) {
  std::vector<std::string> marks;
  int widest = 0;
  for (const EllipseOp& e : canvas.All<EllipseOp>()) widest = std::max(widest, e.x2 - e.x1);
  for (const test::Op& op : canvas.ops()) {
    // Every rectangle counts as the sheet, which suits a nine-clock problem sheet; an answer
    // sheet's mark box would add a second "sheet".
    if (std::holds_alternative<RectangleOp>(op)) marks.push_back("sheet");
    if (const auto* e = std::get_if<EllipseOp>(&op); e != nullptr && e->x2 - e->x1 == widest) {
      marks.push_back("clock");
    }
    if (const auto* t = std::get_if<TextOutOp>(&op)) {
      // The first cell whose blank or answer text matches gives the number, so the numbers mean
      // something only when the captions differ between cells.
      for (int k = 0; k < 9; ++k) {
        if (t->text == set.BlankList[k] || t->text == set.AnsList[k]) {
          marks.push_back("caption " + std::to_string(k));
          break;
        }
      }
      // Leaves the title lines, whose heights are 6, 14 and 10 units, and drops clear-brush texts
      // of 4 and 12 units. Scaled uses the current PrintScale, so call this before another sheet
      // is drawn at a different size.
      if (t->state.brushStyle == BrushStyle::Clear && t->state.fontHeight != Scaled(4) &&
          t->state.fontHeight != Scaled(12)) {
        marks.push_back(t->text);
      }
    }
  }
  return marks;
}

TEST_F(Sheet, DrawsBackgroundTitleThenClockAndCaptionCellByCell) {
  options_.HandIndex = 1;  // captions differ from cell to cell
  const RecordingCanvas canvas = Print(320, 441);
  std::vector<std::string> expected = {"sheet", "ピコラン", "問題No.7", kBlankField,
                                       "いま何時ですか？"};
  for (int k = 0; k < 9; ++k) {
    expected.push_back("clock");
    expected.push_back("caption " + std::to_string(k));
  }
  EXPECT_EQ(Landmarks(canvas, set_), expected);

  // Each caption sets its own height, then measures itself, then is written.
  const auto& ops = canvas.ops();
  int captions = 0;
  // Starts at 2 because each caption is checked against the two operations before it: the height
  // setter at i - 2 and the measurement at i - 1.
  for (std::size_t i = 2; i < ops.size(); ++i) {
    const auto* t = std::get_if<TextOutOp>(&ops[i]);
    if (t == nullptr || t->state.brushStyle != BrushStyle::Solid) continue;
    ++captions;
    const auto* measured = std::get_if<test::TextWidthOp>(&ops[i - 1]);
    ASSERT_NE(measured, nullptr);
    EXPECT_EQ(measured->text, t->text);
    EXPECT_EQ(ops[i - 2], test::Op(test::FontHeightSet{12}));
  }
  // Without this count the loop would also pass if it found no caption at all.
  EXPECT_EQ(captions, 9);
}

TEST_F(Sheet, BackgroundReliesOnTheSolidBrushTheLastSheetLeft) {
  RecordingCanvas canvas;
  const SheetInputs inputs{options_, set_, printNo_};
  MakePrint(canvas, 320, 441, 0, inputs);
  // This is the state the first sheet hands on; the second one draws its background with this
  // brush.
  EXPECT_EQ(canvas.state().brushStyle, BrushStyle::Solid);
  EXPECT_EQ(canvas.state().brushColor, kWhite);
  EXPECT_EQ(canvas.state().fontName, "ＭＳ 明朝");
  EXPECT_EQ(canvas.state().fontHeight, 12);
  EXPECT_EQ(canvas.state().penColor, kBlack);
  // Drops the recorded operations but has to leave the pen, brush and font state, which the next
  // sheet starts from.
  canvas.ClearOps();
  MakePrint(canvas, 960, 882, 1, inputs);
  const auto& ops = canvas.ops();
  for (const test::Op& op : ops) {
    // Brush changes matter only up to the background; later ones are part of normal drawing.
    if (std::holds_alternative<RectangleOp>(op)) break;
    EXPECT_FALSE(std::holds_alternative<test::BrushStyleSet>(op));
  }
  EXPECT_EQ(canvas.All<RectangleOp>().at(0).state.brushStyle, BrushStyle::Solid);
  for (const test::Op& op : ops) EXPECT_FALSE(std::holds_alternative<test::FontColorSet>(op));
}

// One way to damage the problem set, with the expected message and the number of clocks and
// captions finished before the error. The spoil functions are lambdas without captures, as a plain
// function pointer requires.
struct FailureCase {
  const char* name;
  void (*spoil)(ProblemSet&);
  const char* message;
  std::size_t clocks, captions;
};

class SheetFailure : public Sheet, public testing::WithParamInterface<FailureCase> {};

TEST_P(SheetFailure, StopsAtTheCellAndKeepsWhatWasDrawn) {
  const FailureCase& c = GetParam();
  c.spoil(set_);
  // Needed for the row with too few answers: with kind 0 and no hands the captions would come from
  // BlankList and the short list would go unread.
  options_.HandIndex = 2;  // captions from AnsList
  RecordingCanvas canvas;
  // Cleared so that the 2.0 checked below proves the scale was set before the error was thrown.
  PrintScale = 0.0f;
  try {
    MakePrint(canvas, 960, 882, 0, SheetInputs{options_, set_, printNo_});
    // FAIL records the failure and returns from the test, so the checks below run only after an
    // Error was caught.
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), c.message);
  }
  EXPECT_EQ(PrintScale, 2.0f);
  EXPECT_EQ(canvas.All<RectangleOp>().size(), 1u);
  EXPECT_EQ(OuterCircles(canvas).size(), c.clocks);
  EXPECT_EQ(CaptionTexts(canvas).size(), c.captions);
}

// Hours and minutes are read before a cell's clock is drawn: a bad hour in cell 4 leaves cells 0
// to 3 complete, so 4 clocks and 4 captions. The number in the index message is the index asked
// for, so a list cut to 8 entries fails at 8. With five answers, cell 5 has its clock but no
// caption, giving 6 and 5.
INSTANTIATE_TEST_SUITE_P(
    Lists, SheetFailure,
    testing::Values(FailureCase{"hour_not_a_number", [](ProblemSet& s) { s.HourList[4] = "x"; },
                                "'x' は整数ではありません", 4, 4},
                    FailureCase{"first_minute_empty", [](ProblemSet& s) { s.MinuteList[0] = ""; },
                                "'' は整数ではありません", 0, 0},
                    FailureCase{"eight_hours", [](ProblemSet& s) { s.HourList.resize(8); },
                                "リストのインデックスが範囲を超えています (8)", 8, 8},
                    FailureCase{"empty_minutes", [](ProblemSet& s) { s.MinuteList.clear(); },
                                "リストのインデックスが範囲を超えています (0)", 0, 0},
                    // The clock is drawn before its caption is looked up.
                    FailureCase{"five_answers", [](ProblemSet& s) { s.AnsList.resize(5); },
                                "リストのインデックスが範囲を超えています (5)", 6, 5}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pikoran
