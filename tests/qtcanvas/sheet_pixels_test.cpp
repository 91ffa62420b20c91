// SPDX-License-Identifier: MIT
// A whole sheet through the Qt canvas onto images: what must be where.
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPainter>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "problem/make_data.h"
#include "qtcanvas/qt_canvas.h"
#include "render/scale.h"
#include "render/sheet.h"
#include "tests/qtcanvas/pixels.h"
#include "tests/support/sample_sheet.h"

namespace pikoran {
namespace {

using test::Blank;

// Nothing on a sheet has this colour, so it shows what was never painted.
const QColor kUntouched(0, 128, 128);
using test::kLongHand;
using test::kShortHand;

struct Target {
  const char* name;
  int width, height, dpi;
};

// The printable area of an A4 page at 600 dpi with the usual 12-point margins.
Target A4At600Dpi() {
  const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(12, 12, 12, 12), QPageLayout::Point);
  const QSize size = layout.paintRectPixels(600).size();
  return {"a4_600dpi", size.width(), size.height(), 600};
}

// Each target's sheet, drawn once for the tests of a suite.
using Drawings = std::map<std::string, test::Drawing>;

class SheetPixels : public testing::TestWithParam<Target> {
 protected:
  static Drawings& Drawn() {
    static Drawings drawn;
    return drawn;
  }
  static void TearDownTestSuite() { Drawn().clear(); }

  void SetUp() override {
    set_ = sample::FixedProblemSet(1);
    options_.AddLineIndex = 2;
    options_.LongHandColor = kLongHand;
    options_.ShortHandColor = kShortHand;
    const Target& t = GetParam();
    auto [drawing, fresh] = Drawn().try_emplace(t.name);
    if (fresh) {
      QImage image = Blank(t.width, t.height, kUntouched, t.dpi);
      QPainter painter(&image);
      QtCanvas canvas(painter);
      MakePrint(canvas, t.width, t.height, 0, SheetInputs{options_, set_, 42});
      drawing->second = {image, PrintScale};
    }
    image_ = drawing->second.image;
    PrintScale = drawing->second.scale;
  }

  // A logical point of the sheet in device pixels.
  QPoint Device(double x, double y) const { return {Scaled(x), Scaled(y)}; }
  QRgb Pixel(QPoint p) const { return image_.pixel(p); }

  // The point at `degrees` (0 at 3 o'clock, clockwise) and `radius` device
  // pixels from the centre of clock k.
  QPoint OnClock(int k, double degrees, double radius) const {
    const QPoint c = Device(53 + 106 * (k % 3), 100 + 130 * (k / 3));
    const double a = degrees * std::numbers::pi / 180;
    return c + QPoint(static_cast<int>(std::lround(std::cos(a) * radius)),
                      static_cast<int>(std::lround(std::sin(a) * radius)));
  }

  WorksheetOptions options_;
  ProblemSet set_;
  QImage image_;
};

TEST_P(SheetPixels, SheetIsPaintedWhiteAndNothingBeyondIt) {
  const int right = Scaled(320);
  const int bottom = Scaled(441);
  ASSERT_LE(right, image_.width());
  ASSERT_LE(bottom, image_.height());
  long untouchedInside = 0, touchedOutside = 0;
  for (int y = 0; y < image_.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    for (int x = 0; x < image_.width(); ++x) {
      const bool untouched = row[x] == kUntouched.rgb();
      // The background rectangle leaves out its right and bottom edge.
      if (x < right - 1 && y < bottom - 1) untouchedInside += untouched;
      if (x >= right || y >= bottom) touchedOutside += !untouched;
    }
  }
  EXPECT_EQ(untouchedInside, 0);
  EXPECT_EQ(touchedOutside, 0);
  for (QPoint empty : {Device(315, 5), Device(5, 435), Device(106, 172), Device(212, 300)}) {
    EXPECT_EQ(Pixel(empty), qRgb(255, 255, 255)) << empty.x() << "," << empty.y();
  }
}

TEST_P(SheetPixels, TitleTextIsDarkAtItsPlace) {
  struct Item {
    const char* name;
    double x, y, height, widthInEms;
  };
  for (const Item& item : {Item{"ピコラン", 14, 10, 6, 4}, Item{"問題No.42", 64, 10, 6, 4},
                           Item{"question", 14, 38, 10, 8}}) {
    const QPoint from = Device(item.x, item.y);
    const QPoint to = Device(item.x + item.height * item.widthInEms, item.y + item.height);
    int darkest = 255;
    for (int y = from.y(); y < to.y(); ++y) {
      for (int x = from.x(); x < to.x(); ++x)
        darkest = std::min(darkest, qGray(image_.pixel(x, y)));
    }
    // Six pixels high on the preview, the smoothed strokes are grey.
    EXPECT_LT(darkest, 128) << item.name;
  }
  // Nothing dark right above the title line.
  for (int x = Scaled(14); x < Scaled(100); ++x) {
    EXPECT_EQ(image_.pixel(x, Scaled(9) - 1), qRgb(255, 255, 255)) << x;
  }
}

TEST_P(SheetPixels, MinuteHandsInTheLongHandColour) {
  const int numeralRing = Scaled(45) - Scaled(8);
  for (int k = 0; k < 9; ++k) {
    const int minute = sample::kSampleTimes[k].minute;
    const int degrees = ((minute <= 15 ? minute + 60 : minute) - 15) * 6;
    const QPoint axis = OnClock(k, degrees, 0.4 * numeralRing);
    int found = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        found += image_.pixel(axis + QPoint(dx, dy)) == qRgb(30, 144, 255);
      }
    }
    EXPECT_GT(found, 0) << "clock " << k;
    if (Scaled(1) > 5) {
      EXPECT_EQ(found, 9) << "clock " << k << ": a wide hand";
    }
  }
}

TEST_P(SheetPixels, DialOutlineOnTheOuterCircle) {
  const int s = Scaled(45);
  const int pen = std::max(1, Scaled(0.5));
  for (int k = 0; k < 9; ++k) {
    // 345 degrees lies between two ticks, and no minute number stands near.
    bool outline = false;
    for (int r = s - pen - 1; r <= s + pen / 2; ++r) {
      outline |= test::IsDark(Pixel(OnClock(k, 345, r)));
    }
    EXPECT_TRUE(outline) << "clock " << k;
    EXPECT_EQ(Pixel(OnClock(k, 345, s + pen + 2)), qRgb(255, 255, 255)) << "clock " << k;
    EXPECT_EQ(Pixel(OnClock(k, 345, s - Scaled(2.5))), qRgb(255, 255, 255))
        << "clock " << k << ": between the circles";
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, SheetPixels,
                         testing::Values(Target{"preview_320x441", 320, 441, 96},
                                         Target{"wider_at_scale_1", 360, 441, 96},
                                         Target{"taller_at_scale_1", 320, 500, 96}, A4At600Dpi()),
                         [](const auto& row) { return std::string(row.param.name); });

// The sixty dashed guide lines of a dial ("線", no hands): their gaps make
// white rings at any size, round the centre and half way out, and where the
// lines are a few pixels apart a circle through their first dash crosses
// each of them once: sixty radial lines, not rings or squares.
class GuideLines : public testing::TestWithParam<Target> {
 protected:
  // Kept for the whole run: the suites GuideLines and SeparateGuideLines
  // look at the same pages.
  static Drawings& Drawn() {
    static Drawings drawn;
    return drawn;
  }

  void SetUp() override {
    const Target& t = GetParam();
    auto [drawing, fresh] = Drawn().try_emplace(t.name);
    if (fresh) {
      WorksheetOptions options;
      options.AddLineIndex = 1;
      options.HandIndex = 1;
      const ProblemSet set = sample::FixedProblemSet(1);
      QImage image = Blank(t.width, t.height, Qt::white, t.dpi);
      QPainter painter(&image);
      QtCanvas canvas(painter);
      MakePrint(canvas, t.width, t.height, 0, SheetInputs{options, set, 1});
      drawing->second = {image, PrintScale};
    }
    image_ = drawing->second.image;
    PrintScale = drawing->second.scale;
  }

  // Whether each step around a circle about clock 4's centre meets a dark
  // pixel. A step that moves diagonally also looks at the pixel it cuts
  // across, so it cannot slip between the corners of a one-pixel line.
  std::vector<bool> DarkOnCircle(double radius) const {
    const QPointF centre(Scaled(159), Scaled(230));
    std::vector<bool> dark;
    QPoint previous = (centre + QPointF(radius, 0)).toPoint();
    constexpr int kSteps = 7200;
    for (int i = 1; i <= kSteps; ++i) {
      const double a = 2 * std::numbers::pi * i / kSteps;
      const QPoint p = (centre + radius * QPointF(std::cos(a), std::sin(a))).toPoint();
      bool hit = test::IsDark(image_.pixel(p));
      if (p.x() != previous.x() && p.y() != previous.y()) {
        hit = hit || test::IsDark(image_.pixel(p.x(), previous.y()));
      }
      dark.push_back(hit);
      previous = p;
    }
    return dark;
  }

  // Guide lines end on the inner circle.
  double LineLength() const { return Scaled(45) - Scaled(5); }

  QImage image_;
};

TEST_P(GuideLines, GapsMakeWhiteRings) {
  for (double radius : {0.15, 0.55}) {
    const std::vector<bool> gap = DarkOnCircle(radius * LineLength());
    EXPECT_EQ(std::count(gap.begin(), gap.end(), true), 0) << radius;
  }
}

// On a 320 x 441 preview the lines meet near the centre; from twice that
// size on they stand apart.
using SeparateGuideLines = GuideLines;

TEST_P(SeparateGuideLines, ReadAsSixtyRadialLines) {
  const std::vector<bool> dark = DarkOnCircle(0.42 * LineLength());
  int lines = 0;
  for (std::size_t i = 0; i < dark.size(); ++i) lines += dark[i] && !dark[(i + 1) % dark.size()];
  EXPECT_EQ(lines, 60);
}

INSTANTIATE_TEST_SUITE_P(Targets, GuideLines,
                         testing::Values(Target{"preview_320x441", 320, 441, 96},
                                         Target{"preview_at_ratio_2", 640, 882, 96}, A4At600Dpi()),
                         [](const auto& row) { return std::string(row.param.name); });
INSTANTIATE_TEST_SUITE_P(Targets, SeparateGuideLines,
                         testing::Values(Target{"preview_at_ratio_2", 640, 882, 96}, A4At600Dpi()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pikoran
