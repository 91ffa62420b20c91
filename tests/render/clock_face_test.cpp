// SPDX-License-Identifier: MIT
#include "render/clock_face.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "render/scale.h"
#include "tests/support/recording_canvas.h"

namespace pikoran {
namespace {

using test::CanvasState;
using test::EllipseOp;
using test::LineOp;
using test::PolygonOp;
using test::RecordingCanvas;
using test::TextOutOp;
using test::TextWidthOp;

// The first cell of a preview sheet.
constexpr Point kCentre{53, 100};
constexpr int kRadius = 45;

// The two colours differ so that a polygon's fill tells which hand it is; HandsShown relies on
// that.
constexpr Color kLong{200, 0, 0};
constexpr Color kShort{0, 0, 120};

// The arguments of DrawClock with plain defaults: twelve o'clock, no hints, both hands, preview
// scale. Tests override them with designated initializers, which must follow the order of
// declaration, so moving a field can stop calls such as Draw({.scale = 1.5f, .R = 47}) from
// compiling.
struct Face {
  int hour = 12;
  int minute = 0;
  int hint = 0;
  int kind = 0;
  int hands = 0;
  float scale = 1.0f;
  int X = kCentre.x, Y = kCentre.y, R = kRadius;
};

// PrintScale is a global that Draw sets and does not put back. Code that calls Scaled after a Draw
// works at that drawing's scale, and a test that calls DrawClock directly has to set PrintScale
// itself.
RecordingCanvas Draw(const Face& f) {
  PrintScale = f.scale;
  WorksheetOptions options;
  options.HandIndex = f.hands;
  options.LongHandColor = kLong;
  options.ShortHandColor = kShort;
  RecordingCanvas canvas;
  DrawClock(canvas, f.X, f.Y, f.R, f.hour, f.minute, f.hint, f.kind, options);
  return canvas;
}

// Hint lines are told from ticks only by the pen style recorded with the line. The order of
// drawing is kept, so entry k - 1 belongs to tick k.
std::vector<LineOp> Dashed(const RecordingCanvas& canvas) {
  std::vector<LineOp> dashed;
  for (const LineOp& line : canvas.All<LineOp>()) {
    if (line.state.penStyle == PenStyle::Dash) dashed.push_back(line);
  }
  return dashed;
}

// Ticks are numbered from 1 in the tests and stored from 0: tick k is entry k - 1.
std::vector<LineOp> Ticks(const RecordingCanvas& canvas) {
  std::vector<LineOp> ticks;
  for (const LineOp& line : canvas.All<LineOp>()) {
    if (line.state.penStyle == PenStyle::Solid) ticks.push_back(line);
  }
  return ticks;
}

// The result points into the caller's vector, so it is good only while that vector lives
// unchanged. It is null when no text matches exactly.
const TextOutOp* FindText(const std::vector<TextOutOp>& texts, const std::string& text) {
  for (const TextOutOp& t : texts) {
    if (t.text == text) return &t;
  }
  return nullptr;
}

std::vector<std::string> Measured(const RecordingCanvas& canvas) {
  std::vector<std::string> texts;
  for (const TextWidthOp& m : canvas.All<TextWidthOp>()) texts.push_back(m.text);
  return texts;
}

// Both ends are included when the step lands on them: Strings(15, 55, 5) gives nine texts, 15 to
// 55.
std::vector<std::string> Strings(int from, int to, int step = 1) {
  std::vector<std::string> texts;
  for (int n = from; n <= to; n += step) texts.push_back(std::to_string(n));
  return texts;
}

TEST(ClockFace, DialCirclesAndCapBoxes) {
  const auto ellipses = Draw({}).All<EllipseOp>();
  ASSERT_EQ(ellipses.size(), 3u);
  // The box is centre minus and plus radius: 53 - 45 = 8, 100 - 45 = 55, 53 + 45 = 98, 100 + 45 =
  // 145. The inner circle does the same with radius 40, the cap with radius 2.
  EXPECT_EQ((std::array{ellipses[0].x1, ellipses[0].y1, ellipses[0].x2, ellipses[0].y2}),
            (std::array{8, 55, 98, 145}));
  EXPECT_EQ((std::array{ellipses[1].x1, ellipses[1].y1, ellipses[1].x2, ellipses[1].y2}),
            (std::array{13, 60, 93, 140}));
  EXPECT_EQ((std::array{ellipses[2].x1, ellipses[2].y1, ellipses[2].x2, ellipses[2].y2}),
            (std::array{51, 98, 55, 102}));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ellipses[i].state.brushStyle, BrushStyle::Clear) << "dial circles are outlines";
    EXPECT_EQ(ellipses[i].state.penWidth, 0);
  }
  EXPECT_EQ(ellipses[2].state.brushStyle, BrushStyle::Solid) << "the cap is filled";
  EXPECT_EQ(ellipses[2].state.brushColor, kWhite);
}

TEST(ClockFace, InnerRadiusIsScaledPiecesNotScaledDifference) {
  // At 1.5 a radius of 47 gives s = 70 and s5 = 8, so the inner radius is 62,
  // where Scaled(47 - 5) would be 63.
  const auto ellipses = Draw({.scale = 1.5f, .R = 47}).All<EllipseOp>();
  ASSERT_EQ(ellipses.size(), 3u);
  // The centre is scaled as well: 53 * 1.5 = 79.5 gives 80 and 100 * 1.5 gives 150. The outer box
  // thus starts at 80 - 70 = 10 and 150 - 70 = 80, the inner one at 80 - 62 = 18 and 150 - 62 =
  // 88.
  EXPECT_EQ((std::array{ellipses[0].x1, ellipses[0].y1, ellipses[0].x2, ellipses[0].y2}),
            (std::array{10, 80, 150, 220}));
  EXPECT_EQ((std::array{ellipses[1].x1, ellipses[1].y1, ellipses[1].x2, ellipses[1].y2}),
            (std::array{18, 88, 142, 212}));
  const auto ticks = Ticks(Draw({.scale = 1.5f, .R = 47}));
  EXPECT_EQ(ticks[59].from, (Point{80 + 62, 150})) << "tick 60 starts on the inner circle";
}

// Tick k stands 6 * k degrees clockwise from three o'clock, since y grows downwards. So 15 is at
// six o'clock, 30 at nine, 45 at twelve, and 60 comes back to three.
TEST(ClockFace, TicksRunClockwiseFromJustBelowThreeOClock) {
  const auto ticks = Ticks(Draw({}));
  ASSERT_EQ(ticks.size(), 60u);
  struct Tick {
    int k;
    Point inner, outer;
  };
  // Tick 1 is the one that shows rounding: at 6 degrees the inner end is 53 + 39.8 and 100 + 4.2,
  // which gives (93, 104), and the outer end is 53 + 44.8 and 100 + 4.7, which gives (98, 105).
  for (const Tick& t :
       {Tick{1, {93, 104}, {98, 105}}, Tick{45, {53, 60}, {53, 55}}, Tick{60, {93, 100}, {98, 100}},
        Tick{15, {53, 140}, {53, 145}}, Tick{30, {13, 100}, {8, 100}}}) {
    EXPECT_EQ(ticks[t.k - 1].from, t.inner) << "tick " << t.k;
    EXPECT_EQ(ticks[t.k - 1].to, t.outer) << "tick " << t.k;
  }
}

// Expected pen widths in pixels: thin for the circles, the cap and the ordinary ticks, five for
// ticks whose number divides by 5, dash for the hint lines. At scale 15 half a unit is 7.5 and
// becomes 8; at scale 1 it is 0.5 and becomes 0.
struct PenCase {
  const char* name;
  float scale;
  int thin, five, dash;
};

class TickPens : public testing::TestWithParam<PenCase> {};

TEST_P(TickPens, FiveMinuteTicksUseScaledOneOthersScaledHalf) {
  const PenCase& c = GetParam();
  // Hint 1 is chosen because it draws the dashed lines; without them the loop over Dashed below
  // would check nothing.
  const RecordingCanvas canvas = Draw({.hint = 1, .scale = c.scale});
  const auto ticks = Ticks(canvas);
  ASSERT_EQ(ticks.size(), 60u);
  for (int k = 1; k <= 60; ++k) {
    EXPECT_EQ(ticks[k - 1].state.penWidth, k % 5 == 0 ? c.five : c.thin) << "tick " << k;
  }
  for (const LineOp& line : Dashed(canvas)) EXPECT_EQ(line.state.penWidth, c.dash);
  // This takes in the cap. Tick 60 is a five-minute tick with the wider pen, so the face must go
  // back to the thin pen after the ticks for the cap to pass.
  for (const EllipseOp& e : canvas.All<EllipseOp>()) EXPECT_EQ(e.state.penWidth, c.thin);
}

INSTANTIATE_TEST_SUITE_P(Scales, TickPens,
                         testing::Values(PenCase{"preview", 1.0f, 0, 1, 0},
                                         PenCase{"printer", 15.0f, 8, 15, 2}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ClockFace, EachDashedLineFollowsItsTickAndTheSolidPenReturns) {
  const RecordingCanvas canvas = Draw({.hint = 1});
  const auto ticks = Ticks(canvas);
  const auto dashed = Dashed(canvas);
  ASSERT_EQ(dashed.size(), 60u);
  for (int k = 1; k <= 60; ++k) {
    EXPECT_EQ(dashed[k - 1].from, kCentre);
    EXPECT_EQ(dashed[k - 1].to, ticks[k - 1].from) << "to the inner end of tick " << k;
  }
  // Tick, dashed line, tick, ... and the pen is solid again after each dash.
  const auto& ops = canvas.ops();
  // Counts lines of both styles over the whole recording. Even counts are ticks and odd ones are
  // the dashed lines that follow them, so two ticks in a row or two dashes in a row fail.
  int lines = 0;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const auto* line = std::get_if<LineOp>(&ops[i]);
    if (line == nullptr) continue;
    EXPECT_EQ(line->state.penStyle, lines % 2 == 0 ? PenStyle::Solid : PenStyle::Dash) << lines;
    if (line->state.penStyle == PenStyle::Dash) {
      ASSERT_LT(i + 1, ops.size());
      EXPECT_EQ(std::get_if<test::PenStyleSet>(&ops[i + 1])->style, PenStyle::Solid);
    }
    ++lines;
  }
}

// What a hint choice adds to the bare face. The twelve hour numerals are drawn whatever the
// choice, so they are left out of minuteNumbers and added as + 12 in the test.
struct HintCase {
  int hint;
  std::size_t dashedLines;
  std::size_t minuteNumbers;
};

class HintMarks : public testing::TestWithParam<HintCase> {};

TEST_P(HintMarks, LinesAndNumbersAsTheChoiceSays) {
  const HintCase& c = GetParam();
  const RecordingCanvas canvas = Draw({.hint = c.hint});
  EXPECT_EQ(Dashed(canvas).size(), c.dashedLines);
  const auto texts = canvas.All<TextOutOp>();
  ASSERT_EQ(texts.size(), c.minuteNumbers + 12);
  // The minute numbers are recorded before the hour numerals, so the first minuteNumbers texts are
  // the small ones, 4 high against 12.
  for (std::size_t i = 0; i < c.minuteNumbers; ++i) {
    EXPECT_EQ(texts[i].state.fontHeight, 4) << texts[i].text;
  }
  for (const TextOutOp& t : texts) {
    EXPECT_EQ(t.state.brushStyle, BrushStyle::Clear) << "text over hint lines stays see-through";
  }
}

// Choices 1 to 3 draw lines, and 2 and 4 share the short set of numbers as 3 and 5 share the full
// one. The values 6 and -1 lie outside the choices and must give the same bare face as 0.
INSTANTIATE_TEST_SUITE_P(AllChoices, HintMarks,
                         testing::Values(HintCase{0, 0, 0}, HintCase{1, 60, 0}, HintCase{2, 60, 19},
                                         HintCase{3, 60, 60}, HintCase{4, 0, 19},
                                         HintCase{5, 0, 60}, HintCase{6, 0, 0}, HintCase{-1, 0, 0}),
                         [](const auto& row) {
                           // Test names may hold only letters, digits and underscores, so -1 can't
                           // appear as it is. Adding 1 turns it into 0, which means that every
                           // name is one above the hint it tests.
                           return "hint" + std::to_string(row.param.hint + 1);
                         });

// The number ring of the first cell: radius s + s4 = 49.
Point NumberRing(int minute) {
  // Turns a minute into the tick number at the same place, as ticks count from three o'clock and
  // minutes from twelve. Minute 1 gives 46, 15 gives 60, 16 starts again at 1, and 60 gives 45,
  // the top.
  const int k = minute <= 15 ? minute + 45 : minute - 15;
  return DialPoint(kCentre, 6 * k, 49);
}

// The minute numbers round the dial: some (1 to 10, then every fifth) or
// all sixty, each centred on its place on the ring. "Some" measures only 1
// to 10 and centres the later ones by the width of "10"; before the twelve
// numerals come, "1" and "11" are measured for them.
struct MinuteNumbersCase {
  const char* name;
  // Hint choices that must give the same numbers; they differ only in whether the dashed lines are
  // drawn.
  std::vector<int> hints;
  std::vector<std::string> drawn;
  std::vector<std::string> measured;
  bool laterByWidthOfTen;
  std::string anchor;  // a number at a known place: 3 o'clock for "15", 12 for "60"
  Point anchorAt;      // its place on the ring
};

class MinuteNumbers : public testing::TestWithParam<MinuteNumbersCase> {};

// The first list is taken by value because it is extended and returned; the caller's own list
// stays as it was.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_P(MinuteNumbers, CentredOnTheRingInOrder) {
  const MinuteNumbersCase& c = GetParam();
  for (int hint : c.hints) {
    SCOPED_TRACE(hint);
    const RecordingCanvas canvas = Draw({.hint = hint});
    auto texts = canvas.All<TextOutOp>();
    // Cuts off the twelve hour numerals, which are recorded after the minute numbers and would
    // otherwise be compared with them.
    texts.resize(c.drawn.size());
    std::vector<std::string> drawn;
    for (const TextOutOp& t : texts) drawn.push_back(t.text);
    EXPECT_EQ(drawn, c.drawn);
    // The measurements come from the whole canvas, not from the shortened list of texts, which is
    // why the expected lists end with the numerals' "1" and "11".
    EXPECT_EQ(Measured(canvas), c.measured);

    // The height 4 has to match the font the minute numbers are drawn with at scale 1, or the
    // widths and the centring below would be wrong.
    const int w10 = canvas.WidthOf("10", 4);
    for (const TextOutOp& t : texts) {
      const int minute = std::stoi(t.text);
      const int w = c.laterByWidthOfTen && minute > 10 ? w10 : canvas.WidthOf(t.text, 4);
      const Point p = NumberRing(minute);
      // Text is placed by its top left corner, so centring takes off half the width, and 2, half
      // of the height 4, from y. The halving is in integers: a width of 5 would move the text by
      // 2.
      EXPECT_EQ(t.x, p.x - w / 2) << t.text;
      EXPECT_EQ(t.y, p.y - 2) << t.text;
      // The expected places above come from NumberRing, so a mistake there could hide one in the
      // face. The anchor checks one number per case against a point worked out by hand: "15" at
      // (102, 100), "60" at (53, 51).
      if (t.text == c.anchor) {
        EXPECT_EQ(p.x, c.anchorAt.x) << t.text;
        EXPECT_EQ(p.y, c.anchorAt.y) << t.text;
      }
    }
  }
}

// The short set is 1 to 10 and the nine numbers 15 to 55, the 19 that HintMarks counts; it has no
// "60" at the top.
INSTANTIATE_TEST_SUITE_P(Hints, MinuteNumbers,
                         testing::Values(MinuteNumbersCase{"some",
                                                           {2, 4},
                                                           Join(Strings(1, 10), Strings(15, 55, 5)),
                                                           Join(Strings(1, 10), {"1", "11"}),
                                                           true,
                                                           "15",
                                                           Point{53 + 49, 100}},
                                         MinuteNumbersCase{"all",
                                                           {3, 5},
                                                           Strings(1, 60),
                                                           Join(Strings(1, 60), {"1", "11"}),
                                                           false,
                                                           "60",
                                                           Point{53, 100 - 49}}),
                         [](const testing::TestParamInfo<MinuteNumbersCase>& param) {
                           return param.param.name;
                         });

std::vector<TextOutOp> Numerals(const RecordingCanvas& canvas) {
  auto texts = canvas.All<TextOutOp>();
  // The numerals are the last twelve texts whatever the hint, so counting from the end works with
  // or without minute numbers. The canvas must hold at least twelve texts, or the range would
  // start before the list.
  return {texts.end() - 12, texts.end()};
}

TEST(ClockFace, NumeralPositionsAtPreviewScale) {
  const RecordingCanvas canvas = Draw({});
  const auto numerals = Numerals(canvas);
  std::vector<std::string> order;
  for (const TextOutOp& t : numerals) order.push_back(t.text);
  // The order is that of drawing, not of the dial. With "1" to "9" before "11", "10" and "12", one
  // measurement of "1" can serve the single digits and one of "11" the rest.
  EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "9", "8", "7", "11",
                                             "10", "12"}));
  const int w1 = canvas.WidthOf("1", 12);
  const int w11 = canvas.WidthOf("11", 12);
  struct Expected {
    const char* text;
    int x, y;
  };
  // The numerals sit on a ring of radius 45 - 8 = 37. "3" ends at 53 + 37 = 90, so its width is
  // taken off, while "9" starts at 53 - 37 = 16. Both have y = 100 - 6, half the height up. "12"
  // hangs from 100 - 37 = 63, and "6" rests on 137, so its top is at 125.
  for (const Expected& e : {Expected{"12", 53 - w11 / 2, 63}, Expected{"3", 90 - w1, 94},
                            Expected{"6", 53 - w1 / 2, 125}, Expected{"9", 16, 94}}) {
    const TextOutOp* t = FindText(numerals, e.text);
    ASSERT_NE(t, nullptr) << e.text;
    EXPECT_EQ(t->x, e.x) << e.text;
    EXPECT_EQ(t->y, e.y) << e.text;
    EXPECT_EQ(t->state.fontHeight, 12);
  }
}

TEST(ClockFace, OnlyOneAndElevenAreMeasuredEachRightBeforeItIsDrawn) {
  const RecordingCanvas canvas = Draw({});
  EXPECT_EQ(Measured(canvas), (std::vector<std::string>{"1", "11"}));
  const auto& ops = canvas.ops();
  // A width holds for the font set at that moment. Requiring the measured text to be the very next
  // operation shows that no font change comes between measuring and drawing.
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (const auto* m = std::get_if<TextWidthOp>(&ops[i])) {
      ASSERT_LT(i + 1, ops.size());
      const auto* next = std::get_if<TextOutOp>(&ops[i + 1]);
      ASSERT_NE(next, nullptr);
      EXPECT_EQ(next->text, m->text);
    }
  }
}

TEST(ClockFace, NumeralOffsetsTakeSixthsOfTheWholeProduct) {
  // 7/6 makes the numeral height 14, where (4 * 14) div 6 = 9 but
  // 2 * (14 div 3) = 8, and (5 * 14) div 6 = 11.
  const float scale = 7.0f / 6.0f;
  const RecordingCanvas canvas = Draw({.scale = scale});
  // Scaled reads PrintScale, so the expected values below must be worked out at the scale of the
  // drawing.
  PrintScale = scale;
  const Point c{Scaled(53), Scaled(100)};
  // Each part is rounded on its own before the subtraction, as with the inner radius; Scaled(45 -
  // 8) could differ by a pixel.
  const int ring = Scaled(45) - Scaled(8);
  const int H = Scaled(12);
  // The dy values in the table are plain numbers that hold only for a height of 14.
  ASSERT_EQ(H, 14);
  const int w1 = canvas.WidthOf("1", H);
  const int w11 = canvas.WidthOf("11", H);
  struct Expected {
    const char* text;
    int k, dx, dy;
  };
  // Rows follow the order of drawing. k is the tick at the numeral's place, dx is added to that
  // point and dy taken from it. dy grows by sixths of the height down the dial, cut to whole
  // pixels: 14 / 6 = 2 for 1 and 11, 28 / 6 = 4 for 2 and 10, then 7, 9, 11 and the full 14 for 6,
  // with 0 for 12.
  const Expected table[] = {{"1", 50, -w1, 2},       {"2", 55, -w1, 4},  {"3", 60, -w1, 7},
                            {"4", 5, -w1, 9},        {"5", 10, -w1, 11}, {"6", 15, -w1 / 2, 14},
                            {"9", 30, 0, 7},         {"8", 25, 0, 9},    {"7", 20, 0, 11},
                            {"11", 40, -w11 / 4, 2}, {"10", 35, 0, 4},   {"12", 45, -w11 / 2, 0}};
  const auto numerals = Numerals(canvas);
  ASSERT_EQ(numerals.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    const Point p = DialPoint(c, 6 * table[i].k, ring);
    EXPECT_EQ(numerals[i].text, table[i].text);
    EXPECT_EQ(numerals[i].x, p.x + table[i].dx) << table[i].text;
    EXPECT_EQ(numerals[i].y, p.y - table[i].dy) << table[i].text;
  }
}

// A hand is a kite of four points in this order: the centre, one side, the tip, the other side. At
// twelve the hour hand's tip is 25 above the centre and the minute hand's 32.
struct HandCase {
  const char* name;
  int hour, minute;
  std::array<Point, 4> hourHand, minuteHand;
};

class Hands : public testing::TestWithParam<HandCase> {};

TEST_P(Hands, KitesFromTheCentre) {
  const HandCase& c = GetParam();
  const auto polygons = Draw({.hour = c.hour, .minute = c.minute}).All<PolygonOp>();
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].points, std::vector<Point>(c.hourHand.begin(), c.hourHand.end()));
  EXPECT_EQ(polygons[1].points, std::vector<Point>(c.minuteHand.begin(), c.minuteHand.end()));
}

// Angles run clockwise from three o'clock. At 3:15 the hour hand is at 15 / 2 = 7 degrees, just
// below the horizontal, and the minute hand at (15 + 60 - 15) * 6 = 360, flat to the right with
// its tip at 53 + 32 = 85.
INSTANTIATE_TEST_SUITE_P(WorkedValues, Hands,
                         testing::Values(HandCase{"twelve_oclock",
                                                  12,
                                                  0,
                                                  {{{53, 100}, {50, 95}, {53, 75}, {56, 95}}},
                                                  {{{53, 100}, {50, 94}, {53, 68}, {56, 94}}}},
                                         HandCase{"quarter_past_three",
                                                  3,
                                                  15,
                                                  {{{53, 100}, {59, 97}, {77, 103}, {58, 104}}},
                                                  {{{53, 100}, {59, 97}, {85, 100}, {59, 103}}}},
                                         // Hour angle (13 - 3) * 30 + 29 = 329 degrees.
                                         HandCase{"one_fifty_nine",
                                                  1,
                                                  59,
                                                  {{{53, 100}, {56, 95}, {74, 87}, {59, 100}}},
                                                  {{{53, 100}, {50, 95}, {50, 68}, {55, 94}}}}),
                         [](const auto& row) { return std::string(row.param.name); });

// The hour hand moves half a degree a minute, taken as minute / 2 in integers. So 0 and 1 both
// give 0, 58 and 59 both give 29, and 2 is the first minute that turns it.
TEST(ClockFace, HourHandDropsTheOddMinute) {
  auto hourHand = [](int minute) {
    return Draw({.hour = 1, .minute = minute}).All<PolygonOp>().at(0).points;
  };
  EXPECT_EQ(hourHand(0), hourHand(1));
  EXPECT_EQ(hourHand(58), hourHand(59));
  EXPECT_NE(hourHand(0), hourHand(2));
}

// The sheet kind and hand display passed to DrawClock, and the hands that must then appear.
struct ShownCase {
  int kind, hands;
  bool hourHand, minuteHand;
};

class HandsShown : public testing::TestWithParam<ShownCase> {};

TEST_P(HandsShown, BySheetKindAndHandDisplay) {
  const ShownCase& c = GetParam();
  const RecordingCanvas canvas = Draw({.kind = c.kind, .hands = c.hands});
  // Fill colours in order of drawing. Comparing the whole list checks which hands are there, that
  // none is drawn twice, and that the hour hand comes first.
  std::vector<Color> fills;
  for (const PolygonOp& p : canvas.All<PolygonOp>()) {
    fills.push_back(p.state.brushColor);
    EXPECT_EQ(p.state.brushStyle, BrushStyle::Solid);
    EXPECT_EQ(p.state.penWidth, 0);
  }
  std::vector<Color> expected;
  if (c.hourHand) expected.push_back(kShort);
  if (c.minuteHand) expected.push_back(kLong);  // drawn over the hour hand
  EXPECT_EQ(fills, expected);
  // The cap is always the last thing drawn.
  ASSERT_TRUE(std::holds_alternative<EllipseOp>(canvas.ops().back()));
  // The left edge 53 - 2 = 51 marks the cap; the dial circles, also ellipses, start at 8 and 13.
  EXPECT_EQ(std::get<EllipseOp>(canvas.ops().back()).x1, 51);
}

// Only kind 0 heeds the hand display: 0 shows both, 1 none, 2 the minute hand, 3 the hour hand.
// Kind 1 shows both whatever the display says, and the other kinds tried, 2 and -1, show none.
INSTANTIATE_TEST_SUITE_P(Table, HandsShown,
                         testing::Values(ShownCase{0, 0, true, true}, ShownCase{0, 1, false, false},
                                         ShownCase{0, 2, false, true}, ShownCase{0, 3, true, false},
                                         ShownCase{1, 0, true, true}, ShownCase{1, 1, true, true},
                                         ShownCase{1, 2, true, true}, ShownCase{1, 3, true, true},
                                         ShownCase{2, 0, false, false},
                                         ShownCase{-1, 0, false, false}),
                         [](const auto& row) {
                           // The kind is raised by 1 for the same reason as the hint above: a
                           // minus sign is not allowed in a test name.
                           return "kind" + std::to_string(row.param.kind + 1) + "_hands" +
                                  std::to_string(row.param.hands);
                         });

TEST(ClockFace, StepsComeInOrder) {
  // Kinds of drawing operations, runs collapsed: dial circles, ticks and
  // lines, minute numbers and numerals, hands, cap.
  const RecordingCanvas canvas = Draw({.hint = 3});
  // One letter for each run of like operations, with the run's length at the same index in counts.
  std::string kinds;
  std::vector<int> counts;
  for (const test::Op& op : canvas.ops()) {
    char kind = 0;
    if (std::holds_alternative<EllipseOp>(op)) kind = 'E';
    if (std::holds_alternative<LineOp>(op)) kind = 'L';
    if (std::holds_alternative<TextOutOp>(op)) kind = 'T';
    if (std::holds_alternative<PolygonOp>(op)) kind = 'P';
    // Settings of pen, brush and font, measurements and moves have no letter. They neither count
    // nor break a run, so the pen changes between ticks leave the lines as one run.
    if (kind == 0) continue;
    if (kinds.empty() || kinds.back() != kind) {
      kinds += kind;
      counts.push_back(0);
    }
    ++counts.back();
  }
  EXPECT_EQ(kinds, "ELTPE");
  // Two circles; 60 ticks with 60 dashed lines; 60 minute numbers with 12 numerals; two hands; one
  // cap.
  EXPECT_EQ(counts, (std::vector<int>{2, 120, 72, 2, 1}));
  // Set-up first: clear brush, thin pen.
  ASSERT_GE(canvas.ops().size(), 2u);
  // The brush has to be clear before the circles, or they would be filled instead of outlined.
  EXPECT_EQ(canvas.ops()[0], test::Op(test::BrushStyleSet{BrushStyle::Clear}));
  EXPECT_EQ(canvas.ops()[1], test::Op(test::PenWidthSet{0}));
}

TEST(ClockFace, LeavesSolidWhiteBrushAndKeepsPenColourFace) {
  constexpr Color kPen{10, 20, 30};
  constexpr Color kFont{1, 2, 3};
  for (float scale : {1.0f, 15.0f}) {
    PrintScale = scale;
    RecordingCanvas canvas;
    canvas.SetPenColor(kPen);
    canvas.SetFontName("Face");
    canvas.SetFontColor(kFont);
    // A colour other than white, so that the white found at the end can only have been set by
    // DrawClock.
    canvas.SetBrushColor(Color{9, 9, 9});
    // Forgets the set-up calls but keeps the canvas state, so the loop over the operations below
    // sees only what DrawClock did.
    canvas.ClearOps();
    DrawClock(canvas, 53, 100, 45, 5, 23, 3, 0, WorksheetOptions{});
    const CanvasState& s = canvas.state();
    EXPECT_EQ(s.brushStyle, BrushStyle::Solid);
    EXPECT_EQ(s.brushColor, kWhite);
    EXPECT_EQ(s.penStyle, PenStyle::Solid);
    EXPECT_EQ(s.penWidth, Scaled(0.5));
    EXPECT_EQ(s.fontHeight, Scaled(12));
    EXPECT_EQ(s.penColor, kPen);
    EXPECT_EQ(s.fontName, "Face");
    EXPECT_EQ(s.fontColor, kFont);
    // Equal values at the end would also pass if the face changed them and put them back. This
    // asks for more: the colour of the pen and the name and colour of the font are not set even
    // once.
    for (const test::Op& op : canvas.ops()) {
      EXPECT_FALSE(std::holds_alternative<test::PenColorSet>(op));
      EXPECT_FALSE(std::holds_alternative<test::FontNameSet>(op));
      EXPECT_FALSE(std::holds_alternative<test::FontColorSet>(op));
    }
  }
}

// Absurd hours and minutes give hands without overflow (the sanitized
// build checks that), at angles wrapped to 32 bits as the face has always
// computed them. INT_MAX o'clock and INT_MIN minutes: the hour hand at
// (INT_MAX - 3) * 30 + INT_MIN / 2 = 63350767496 degrees, wrapped to
// -1073741944, which is 176 degrees round, as at 8:52; the minute hand at
// (INT_MIN + 60 - 15) * 6 wrapped to 270 degrees, as at minute 0.
TEST(ClockFace, AbsurdTimesStillGiveHands) {
  for (auto [hour, minute] : {std::pair{INT_MAX, INT_MIN}, std::pair{INT_MIN, INT_MAX},
                              std::pair{0, -1}, std::pair{13, 60}}) {
    EXPECT_EQ(Draw({.hour = hour, .minute = minute}).All<PolygonOp>().size(), 2u);
  }
  const auto wrapped = Draw({.hour = INT_MAX, .minute = INT_MIN}).All<PolygonOp>();
  // At 8:52 the hour hand stands at (8 - 3) * 30 + 52 / 2 = 176 degrees, the angle the wrapped
  // value comes to.
  const auto hourAt = Draw({.hour = 8, .minute = 52}).All<PolygonOp>();
  // Only the minute hand of this drawing is used. INT_MIN * 6 is a multiple of 2 to the 32nd and
  // wraps to 0, which leaves (60 - 15) * 6 = 270 degrees, as at minute 0.
  const auto minuteAt = Draw({.hour = 8, .minute = 0}).All<PolygonOp>();
  ASSERT_EQ(wrapped.size(), 2u);
  EXPECT_EQ(wrapped[0].points, hourAt[0].points) << "the hour hand";
  EXPECT_EQ(wrapped[1].points, minuteAt[1].points) << "the minute hand";
}

// An operation as its kind and its numbers, points taken from `centre`.
struct Numbers {
  // The index of the operation's type in the Op variant, enough to see whether two operations are
  // of the same type.
  std::size_t kind;
  std::vector<int> values;
};

// Positions are taken from the centre because the two drawings compared may have centres a pixel
// or so apart. Operations without a branch here, such as colours and styles, give an empty list,
// so only their kind is compared; the wording of a text is not compared either.
Numbers NumbersOf(const test::Op& op, Point centre) {
  Numbers n{op.index(), {}};
  const auto point = [&](Point p) {
    n.values.push_back(p.x - centre.x);
    n.values.push_back(p.y - centre.y);
  };
  if (const auto* e = std::get_if<EllipseOp>(&op)) {
    point({e->x1, e->y1});
    point({e->x2, e->y2});
  } else if (const auto* m = std::get_if<test::MoveToOp>(&op)) {
    point(m->to);
  } else if (const auto* l = std::get_if<LineOp>(&op)) {
    point(l->to);
  } else if (const auto* p = std::get_if<PolygonOp>(&op)) {
    for (const Point q : p->points) point(q);
  } else if (const auto* t = std::get_if<TextOutOp>(&op)) {
    point({t->x, t->y});
  } else if (const auto* w = std::get_if<test::PenWidthSet>(&op)) {
    // Widths and heights are lengths, not places, so the centre is not taken from them.
    n.values.push_back(w->width);
  } else if (const auto* h = std::get_if<test::FontHeightSet>(&op)) {
    n.values.push_back(h->height);
  }
  return n;
}

// A face of size f is the face of size 1 drawn f times bigger: the same
// operations, every length within the pixel or two that rounding each
// value on its own can cost.
TEST(ClockFace, BiggerSizeIsTheSameFaceEnlarged) {
  // The size is the ratio of the radii, 67 / 45, about 1.489, so that the radius and everything
  // sized by it grow together.
  constexpr int kR = 67;
  constexpr double kSize = kR / 45.0;
  for (const float scale : {1.0f, 14.878f}) {
    SCOPED_TRACE(scale);
    WorksheetOptions options;
    // Hint 3 and kind 1 bring in dashed lines, all minute numbers and both hands, so the
    // comparison covers those parts too. The centre is scaled inside the lambda, while PrintScale
    // still belongs to this drawing.
    const auto draw = [&](float printScale, int X, int Y, int R, double size) {
      PrintScale = printScale;
      RecordingCanvas canvas;
      canvas.UseFixedPitch();
      DrawClock(canvas, X, Y, R, 4, 37, 3, 1, options, size);
      return std::pair{canvas, Point{Scaled(X), Scaled(Y)}};
    };
    const auto [big, bigCentre] = draw(scale, 80, 141, kR, kSize);
    // The enlargement goes into the print scale here, with radius 45 and size 1. The centres
    // nearly agree: at scale 1, 54 * 1.489 is about 80 and 95 * 1.489 about 141.
    const auto [enlarged, enlargedCentre] =
        draw(static_cast<float>(scale * kSize), 54, 95, 45, 1.0);
    // The operations are compared in pairs by index, so the loop needs both recordings to have the
    // same length.
    ASSERT_EQ(big.ops().size(), enlarged.ops().size());
    for (std::size_t i = 0; i < big.ops().size(); ++i) {
      const Numbers a = NumbersOf(big.ops()[i], bigCentre);
      const Numbers b = NumbersOf(enlarged.ops()[i], enlargedCentre);
      ASSERT_EQ(a.kind, b.kind) << "operation " << i;
      ASSERT_EQ(a.values.size(), b.values.size());
      for (std::size_t v = 0; v < a.values.size(); ++v) {
        // The tolerance stays at 2 pixels at the larger scale too, where the radius is about 997
        // pixels. An error that grew with the scale would show up there.
        EXPECT_NEAR(a.values[v], b.values[v], 2) << "operation " << i << ", number " << v;
      }
    }
  }
}

}  // namespace
}  // namespace pikoran
