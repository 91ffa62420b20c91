// SPDX-License-Identifier: MIT
// A digital-clock sheet through the Qt canvas on an A4 page at 600 dpi:
// the answers of a reading sheet (hands in their colours, the digits in
// their boxes, the hour to the right) and a sheet to draw the hands on (no
// hand, the time in the display), paper between dial and display.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "problem/day_time.h"
#include "problem/digital_time.h"
#include "qtcanvas/qt_canvas.h"
#include "render/digital_sheet.h"
#include "render/scale.h"
#include "render/sheet.h"
#include "tests/qtcanvas/pixels.h"

namespace pikoran {
namespace {

using test::kLongHand;
using test::kShortHand;

// Hands far apart on every clock; one- and two-digit hours of the day.
constexpr int kDayMinutes[6] = {9 * 60 + 40,  15 * 60 + 5,  0 * 60 + 30,
                                22 * 60 + 20, 12 * 60 + 45, 6 * 60 + 15};

class DigitalPixels : public testing::Test {
 protected:
  // The two pages, drawn once for the tests of the suite.
  static test::Drawing& Drawn(bool draw) {
    static test::Drawing drawn[2];
    return drawn[draw];
  }
  static void TearDownTestSuite() { Drawn(false) = Drawn(true) = {}; }

  void SetUp() override {
    for (const int m : kDayMinutes) AppendDayProblem(set_, m, 1);
    options_.LongHandColor = kLongHand;
    options_.ShortHandColor = kShortHand;
    grid_ = DigitalGridOf(320, 441, options_.AddLineIndex);
  }

  // The reading sheet's answers (draw false), or the problems of a sheet to
  // draw the hands on.
  void Draw(bool draw) {
    test::Drawing& drawing = Drawn(draw);
    if (drawing.image.isNull()) {
      const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
      const QSize size = page.paintRectPixels(600).size();
      QImage image = test::Blank(size.width(), size.height(), Qt::white, 600);
      QPainter painter(&image);
      QtCanvas canvas(painter);
      const DigitalSet digits{draw, DigitalTimes(set_)};
      WorksheetOptions options = options_;
      options.HandIndex = draw ? 1 : 0;
      SheetInputs inputs{options, set_, 1};
      inputs.digital = &digits;
      MakePrint(canvas, size.width(), size.height(), draw ? 0 : 1, inputs);
      drawing = {image, PrintScale};
    }
    image_ = drawing.image;
    PrintScale = drawing.scale;
  }

  // The dial's centre of clock k and the top of its display, in logical units.
  QPointF Centre(int k) const {
    return {double(grid_.cellLeft + grid_.pitchX * (k % 2) + grid_.pitchX / 2),
            double(grid_.cellTop + grid_.pitchY * (k / 2) + grid_.centreY)};
  }
  double DisplayTop(int k) const {
    return grid_.cellTop + grid_.pitchY * (k / 2) + grid_.displayTop;
  }
  // The left edge of box b of clock k's frame.
  double BoxLeft(int k, int b) const {
    const double inner = 4 * grid_.boxWidth + 2 * grid_.boxGap + grid_.colonWidth;
    double x = Centre(k).x() - inner / 2 + b * (grid_.boxWidth + grid_.boxGap);
    if (b >= 2) x += grid_.colonWidth - grid_.boxGap;
    return x;
  }

  QPoint OnClock(int k, double degrees, double fraction) const {
    const QPointF c = Centre(k);
    const double ring = (Scaled(grid_.R) - Scaled(8 * grid_.size)) * fraction;
    const double a = degrees * std::numbers::pi / 180;
    return {static_cast<int>(std::lround(Scaled(c.x()) + std::cos(a) * ring)),
            static_cast<int>(std::lround(Scaled(c.y()) + std::sin(a) * ring))};
  }

  int Darkest(double left, double top, double right, double bottom) const {
    int darkest = 255;
    for (int y = Scaled(top); y < Scaled(bottom); ++y) {
      for (int x = Scaled(left); x < Scaled(right); ++x) {
        darkest = std::min(darkest, qGray(image_.pixel(x, y)));
      }
    }
    return darkest;
  }

  int CountOf(Color color) const {
    int count = 0;
    const QRgb want = qRgb(color.r, color.g, color.b);
    for (int y = 0; y < image_.height(); ++y) {
      for (int x = 0; x < image_.width(); ++x) count += image_.pixel(x, y) == want;
    }
    return count;
  }

  ProblemSet set_;
  WorksheetOptions options_;
  DigitalGrid grid_{};
  QImage image_;
};

TEST_F(DigitalPixels, ReadingAnswersHandsAndDigitsInTheirBoxes) {
  Draw(false);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE("clock " + std::to_string(k));
    const int hour = kDayMinutes[k] / 60 % 12, minute = kDayMinutes[k] % 60;
    const int minuteAngle = ((minute <= 15 ? minute + 60 : minute) - 15) * 6;
    const int hourAngle = ((hour <= 3 ? hour + 12 : hour) - 3) * 30 + minute / 2;
    EXPECT_EQ(image_.pixel(OnClock(k, minuteAngle, 0.5)),
              qRgb(kLongHand.r, kLongHand.g, kLongHand.b));
    EXPECT_EQ(image_.pixel(OnClock(k, hourAngle, 0.3)),
              qRgb(kShortHand.r, kShortHand.g, kShortHand.b));

    // A digit in each box but the first of a one-digit hour, whose inside
    // stays white; the display's outline dark, paper above it.
    const double boxTop = DisplayTop(k) + (grid_.displayHeight - grid_.boxHeight) / 2.0;
    const bool twoDigits = kDayMinutes[k] >= 10 * 60;
    for (int b = 0; b < 4; ++b) {
      SCOPED_TRACE("box " + std::to_string(b));
      const double left = BoxLeft(k, b);
      const int inside =
          Darkest(left + 3, boxTop + 3, left + grid_.boxWidth - 3, boxTop + grid_.boxHeight - 3);
      if (b == 0 && !twoDigits) {
        EXPECT_EQ(inside, 255);
      } else {
        EXPECT_LT(inside, 96);
      }
      EXPECT_LT(Darkest(left - 0.5, boxTop + 5, left + 0.5, boxTop + 10), 96) << "its edge";
    }
    const double x = Centre(k).x();
    EXPECT_LT(Darkest(x - grid_.displayWidth / 2.0 - 1, DisplayTop(k) + 8,
                      x - grid_.displayWidth / 2.0 + 1, DisplayTop(k) + 16),
              96);
    EXPECT_EQ(Darkest(x - 30, Centre(k).y() + grid_.R + 1.5, x + 30, DisplayTop(k) - 1), 255);
  }
}

TEST_F(DigitalPixels, DrawingSheetHasNoHandsAndTheTimeInTheDisplay) {
  Draw(true);
  EXPECT_EQ(CountOf(kLongHand), 0);
  EXPECT_EQ(CountOf(kShortHand), 0);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE("clock " + std::to_string(k));
    const double x = Centre(k).x();
    const double textTop = DisplayTop(k) + (grid_.displayHeight - grid_.textHeight) / 2.0;
    EXPECT_LT(Darkest(x - 10, textTop, x + 10, textTop + grid_.textHeight), 96);
    // Paper round the dial's centre cap, where hands would be.
    const QPointF c = Centre(k);
    EXPECT_EQ(Darkest(c.x() + 5, c.y() - 2, c.x() + 20, c.y() + 2), 255);
  }
}

}  // namespace
}  // namespace pikoran
