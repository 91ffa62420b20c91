// SPDX-License-Identifier: MIT
// A duration sheet through the Qt canvas on an A4 page at 600 dpi: hands,
// labels and frames where the pairs' grid puts them, paper between them.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "problem/duration.h"
#include "qtcanvas/qt_canvas.h"
#include "render/duration_sheet.h"
#include "render/scale.h"
#include "render/sheet.h"
#include "tests/qtcanvas/pixels.h"

namespace pikoran {
namespace {

using test::kLongHand;
using test::kShortHand;

struct Time {
  int hour, minute;
};

// Hands far apart on every clock, spans under and over an hour.
constexpr Time kTimes[6][2] = {{{9, 40}, {10, 20}}, {{11, 50}, {12, 35}}, {{3, 0}, {4, 30}},
                               {{6, 45}, {7, 20}},  {{8, 15}, {9, 5}},    {{1, 30}, {2, 50}}};

class DurationPixels : public testing::Test {
 protected:
  // The page, drawn once for the tests of the suite.
  static test::Drawing& Drawn() {
    static test::Drawing drawn;
    return drawn;
  }
  static void TearDownTestSuite() { Drawn() = {}; }

  void SetUp() override {
    for (const auto& pair : kTimes) {
      AppendPair(pairs_, pair[0].hour % 12 * 60 + pair[0].minute,
                 pair[1].hour % 12 * 60 + pair[1].minute, false, true, 1);
    }
    options_.LongHandColor = kLongHand;
    options_.ShortHandColor = kShortHand;
    test::Drawing& drawing = Drawn();
    if (drawing.image.isNull()) {
      const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
      const QSize size = page.paintRectPixels(600).size();
      QImage image = test::Blank(size.width(), size.height(), Qt::white, 600);
      QPainter painter(&image);
      QtCanvas canvas(painter);
      const ProblemSet unused;
      SheetInputs inputs{options_, unused, 1};
      inputs.pairs = &pairs_;
      MakePrint(canvas, size.width(), size.height(), 1, inputs);
      drawing = {image, PrintScale};
    }
    image_ = drawing.image;
    PrintScale = drawing.scale;
    grid_ = PairGridOf(320, 441, options_.AddLineIndex);
  }

  // The centre of clock `side` (0 start, 1 end) of pair k, in logical units.
  QPointF Centre(int k, int side) const {
    const int middle = grid_.cellLeft + grid_.pitchX * (k % 2) + grid_.pitchX / 2;
    return {double(middle + (side == 0 ? -grid_.halfApart : grid_.halfApart)),
            double(grid_.cellTop + grid_.pitchY * (k / 2) + grid_.centreY)};
  }

  // The device pixel `fraction` of the numeral ring out from a clock's
  // centre, `degrees` round from 3 o'clock.
  QPoint OnClock(int k, int side, double degrees, double fraction) const {
    const QPointF c = Centre(k, side);
    const double ring = (Scaled(grid_.R) - Scaled(8 * grid_.size)) * fraction;
    const double a = degrees * std::numbers::pi / 180;
    return {static_cast<int>(std::lround(Scaled(c.x()) + std::cos(a) * ring)),
            static_cast<int>(std::lround(Scaled(c.y()) + std::sin(a) * ring))};
  }

  // The darkest grey in a box of logical units.
  int Darkest(double left, double top, double right, double bottom) const {
    int darkest = 255;
    for (int y = Scaled(top); y < Scaled(bottom); ++y) {
      for (int x = Scaled(left); x < Scaled(right); ++x) {
        darkest = std::min(darkest, qGray(image_.pixel(x, y)));
      }
    }
    return darkest;
  }

  DurationSet pairs_;
  WorksheetOptions options_;
  PairGrid grid_{};
  QImage image_;
};

// The answer sheet's mark: ink in its box at the top right of the title
// band, white paper between it and the rest of the band's first line and
// below it down to the blank field.
TEST_F(DurationPixels, AnswerSheetMarkedAtTheTopRight) {
  EXPECT_LT(Darkest(275, 6, 303, 15), 64) << "the word";
  EXPECT_LT(Darkest(300, 4, 307, 17), 64) << "the box's right edge";
  EXPECT_EQ(Darkest(130, 0, 268, 17), 255) << "nothing left of it";
  EXPECT_EQ(Darkest(268, 0, 320, 3), 255) << "nothing above it";
}

TEST_F(DurationPixels, BothHandsOfEveryClockInTheirColours) {
  for (int k = 0; k < 6; ++k) {
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE("pair " + std::to_string(k) + " clock " + std::to_string(side));
      const Time t = kTimes[k][side];
      const int minuteAngle = ((t.minute <= 15 ? t.minute + 60 : t.minute) - 15) * 6;
      const int hourAngle = ((t.hour <= 3 ? t.hour + 12 : t.hour) - 3) * 30 + t.minute / 2;
      EXPECT_EQ(image_.pixel(OnClock(k, side, minuteAngle, 0.5)),
                qRgb(kLongHand.r, kLongHand.g, kLongHand.b));
      EXPECT_EQ(image_.pixel(OnClock(k, side, hourAngle, 0.3)),
                qRgb(kShortHand.r, kShortHand.g, kShortHand.b));
    }
  }
}

TEST_F(DurationPixels, LabelsAndWrittenSpansDarkPaperBetween) {
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE("pair " + std::to_string(k));
    const double top = grid_.cellTop + grid_.pitchY * (k / 2);
    for (int side = 0; side < 2; ++side) {
      const double x = Centre(k, side).x();
      const double labelTop = top + grid_.labelTop;
      EXPECT_LT(Darkest(x - 12, labelTop, x + 12, labelTop + grid_.labelHeight), 96);
    }
    const double middle = (Centre(k, 0).x() + Centre(k, 1).x()) / 2;
    const double frameTop = top + grid_.frameTop;
    EXPECT_LT(Darkest(middle - 20, frameTop, middle + 20, frameTop + grid_.frameHeight), 96);
    // Paper between the two dials of a pair, and below the written span.
    const double cy = Centre(k, 0).y();
    EXPECT_EQ(Darkest(middle - 1.5, cy - 10, middle + 1.5, cy + 10), 255);
    EXPECT_EQ(
        Darkest(middle - 60, frameTop + grid_.frameHeight + 1, middle + 60, top + grid_.pitchY),
        255);
  }
}

}  // namespace
}  // namespace pikoran
