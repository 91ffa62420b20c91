// SPDX-License-Identifier: MIT
#include "render/clock_face.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "render/scale.h"
#include "sheet/kinds.h"

namespace pikoran {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Hours and minutes come from text the user can't type wrongly today, but an
// absurd value must still give an angle without undefined overflow: angles
// are computed in 64 bits and wrapped to 32 bits, as the 32-bit integer
// arithmetic of the original design does.
int Wrap32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

struct Direction {
  long double cos;
  long double sin;
};

Direction ComputeDirection(int degrees) {
  const long double radians = static_cast<long double>(degrees) * kPi / 180.0L;
  return {std::cos(radians), std::sin(radians)};
}

// A face needs some 250 dial points, nearly all at whole degrees from 0 to
// 719; the extended-precision sine and cosine of those are computed once.
Direction DirectionOf(int degrees) {
  static const auto table = [] {
    std::array<Direction, 720> directions{};
    for (int d = 0; d < 720; ++d) directions[d] = ComputeDirection(d);
    return directions;
  }();
  if (degrees >= 0 && degrees < 720) return table[degrees];
  return ComputeDirection(degrees);
}

// The 60 ring positions k = 1..60 at 6k degrees; index 0 is unused.
using Ring = std::array<Point, 61>;

void FillRing(Ring& ring, Point centre, int radius) {
  for (int k = 1; k <= 60; ++k) ring[k] = DialPoint(centre, 6 * k, radius);
}

// Ring position of minute m (1..60, 60 standing for 0): k = 45 is 12 o'clock.
int MinutePosition(int m) { return m <= 15 ? m + 45 : m - 15; }

// A minute number centred on its ring point by half of `width` and half the
// font height `h`.
void CentredNumber(Canvas& canvas, const Ring& ring, int minute, int width, int h) {
  const Point p = ring[MinutePosition(minute)];
  canvas.TextOut(p.x - width / 2, p.y - h / 2, std::to_string(minute));
}

void PartialMinuteNumbers(Canvas& canvas, Ring& ring, Point centre, int radius, int height) {
  canvas.SetFontHeight(height);
  const int h = canvas.FontHeight();
  FillRing(ring, centre, radius);
  int w = 0;
  for (int n = 1; n <= 10; ++n) {
    w = canvas.TextWidth(std::to_string(n));
    CentredNumber(canvas, ring, n, w, h);
  }
  // The fifth minutes reuse the width measured for "10".
  for (int n = 15; n <= 55; n += 5) CentredNumber(canvas, ring, n, w, h);
}

void AllMinuteNumbers(Canvas& canvas, Ring& ring, Point centre, int radius, int height) {
  canvas.SetFontHeight(height);
  const int h = canvas.FontHeight();
  FillRing(ring, centre, radius);
  for (int n = 1; n <= 60; ++n) {
    CentredNumber(canvas, ring, n, canvas.TextWidth(std::to_string(n)), h);
  }
}

// How a numeral stands against its ring point: horizontally by a fraction of
// the width of "1" or "11", vertically by sixths of the font height H.
enum class Across { LeftOfW1, HalfW1, AtPoint, QuarterW11, HalfW11 };

struct Numeral {
  const char* text;
  int k;
  Across across;
  int sixths;  // the text's top is (sixths * H) div 6 above the ring point
};

constexpr std::array<Numeral, 12> kNumerals = {{
    {"1", 50, Across::LeftOfW1, 1},
    {"2", 55, Across::LeftOfW1, 2},
    {"3", 60, Across::LeftOfW1, 3},
    {"4", 5, Across::LeftOfW1, 4},
    {"5", 10, Across::LeftOfW1, 5},
    {"6", 15, Across::HalfW1, 6},
    {"9", 30, Across::AtPoint, 3},
    {"8", 25, Across::AtPoint, 4},
    {"7", 20, Across::AtPoint, 5},
    {"11", 40, Across::QuarterW11, 1},
    {"10", 35, Across::AtPoint, 2},
    {"12", 45, Across::HalfW11, 0},
}};

void HourNumerals(Canvas& canvas, Ring& ring, Point centre, int radius, int height) {
  FillRing(ring, centre, radius);
  canvas.SetFontHeight(height);
  const int H = canvas.FontHeight();
  int w1 = 0;
  int w11 = 0;
  for (const Numeral& n : kNumerals) {
    const std::string text = n.text;
    // Only "1" and "11" are measured, each right before it is drawn; their
    // widths stand for the one- and two-digit numerals.
    if (text == "1") w1 = canvas.TextWidth(text);
    if (text == "11") w11 = canvas.TextWidth(text);
    const Point p = ring[n.k];
    int x = p.x;
    switch (n.across) {
      case Across::LeftOfW1:
        x -= w1;
        break;
      case Across::HalfW1:
        x -= w1 / 2;
        break;
      case Across::AtPoint:
        break;
      case Across::QuarterW11:
        x -= w11 / 4;
        break;
      case Across::HalfW11:
        x -= w11 / 2;
        break;
    }
    // The product comes before the division: (4 * H) div 6, not 2 * (H div 3).
    canvas.TextOut(x, p.y - (n.sixths * H) / 6, text);
  }
}

// A hand: a kite from the centre, two side vertices `spread` degrees either
// side of `angle` at radius `side`, and the tip at radius `tip`.
std::array<Point, 4> Hand(Point centre, int angle, int spread, long double side, long double tip) {
  return {centre, DialPoint(centre, Wrap32(std::int64_t{angle} - spread), side),
          DialPoint(centre, angle, tip),
          DialPoint(centre, Wrap32(std::int64_t{angle} + spread), side)};
}

}  // namespace

Point DialPoint(Point centre, int degrees, long double radius) {
  const Direction d = DirectionOf(degrees);
  return {centre.x + static_cast<int>(std::lrint(d.cos * radius)),
          centre.y + static_cast<int>(std::lrint(d.sin * radius))};
}

void DrawClock(Canvas& canvas, int X, int Y, int R, int Hour, int Minute, int HintType, int Kind,
               const WorksheetOptions& options, double size) {
  // Every length of the face but its centre and radius grows with `size`;
  // at size 1 the product is the length itself, exactly.
  const auto L = [size](double length) { return Scaled(length * size); };
  const Point c{Scaled(X), Scaled(Y)};
  const int s = Scaled(R);
  const int s2 = L(2);
  const int s4 = L(4);
  const int s5 = L(5);
  const int s8 = L(8);
  const Hints hints = HintsOf(HintType);
  const bool hintLines = DrawsLines(hints);
  Ring ring{};

  // Set-up: outlines only, thin pen.
  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.SetPenWidth(L(0.5));

  // Dial: outer and inner circle.
  canvas.Ellipse(c.x - s, c.y - s, c.x + s, c.y + s);
  canvas.Ellipse(c.x - s + s5, c.y - s + s5, c.x + s - s5, c.y + s - s5);

  // Ticks from the inner to the outer circle, starting just below 3 o'clock
  // and going clockwise; each followed by its dashed hint line.
  for (int k = 1; k <= 60; ++k) {
    ring[k] = DialPoint(c, 6 * k, s - s5);
    canvas.SetPenWidth(k % 5 == 0 ? L(1) : L(0.5));
    canvas.MoveTo(ring[k].x, ring[k].y);
    const Point outer = DialPoint(c, 6 * k, s);
    canvas.LineTo(outer.x, outer.y);
    if (hintLines) {
      canvas.SetPenWidth(L(0.1));
      canvas.SetPenStyle(PenStyle::Dash);
      canvas.MoveTo(c.x, c.y);
      canvas.LineTo(ring[k].x, ring[k].y);
      canvas.SetPenStyle(PenStyle::Solid);
    }
  }

  // Minute numbers on a ring outside the outer circle.
  if (DrawsSomeNumbers(hints)) PartialMinuteNumbers(canvas, ring, c, s + s4, L(4));
  if (DrawsAllNumbers(hints)) AllMinuteNumbers(canvas, ring, c, s + s4, L(4));

  HourNumerals(canvas, ring, c, s - s8, L(12));

  // Hands. The hour hand moves a degree every two minutes; the radii are
  // divided in long double after the integer product, never truncated.
  canvas.SetPenWidth(L(0.5));
  canvas.SetBrushStyle(BrushStyle::Solid);
  const int numeralRadius = s - s8;
  const std::int64_t hour = Hour <= 3 ? std::int64_t{Hour} + 12 : Hour;
  const int hourAngle = Wrap32((hour - 3) * 30 + Minute / 2);
  const auto hourHand = Hand(c, hourAngle, 32, numeralRadius / 6.0L,
                             static_cast<long double>(6 * numeralRadius) / 9.0L);
  const bool problemSheet = IsProblemPage(Kind);
  const bool answerSheet = IsAnswerPage(Kind);
  const HandDisplay hands = HandsOf(options.HandIndex);
  if (answerSheet || (problemSheet && ShowsShortHand(hands))) {
    canvas.SetBrushColor(options.ShortHandColor);
    canvas.Polygon(hourHand);
  }
  const std::int64_t minute = Minute <= 15 ? std::int64_t{Minute} + 60 : Minute;
  const int minuteAngle = Wrap32((minute - 15) * 6);
  const auto minuteHand = Hand(c, minuteAngle, 26, numeralRadius / 6.0L,
                               static_cast<long double>(7 * numeralRadius) / 8.0L);
  if (answerSheet || (problemSheet && ShowsLongHand(hands))) {
    canvas.SetBrushColor(options.LongHandColor);
    canvas.Polygon(minuteHand);
  }

  // The white cap over the centre, always; it leaves the brush solid white
  // for the caption the sheet writes next.
  canvas.SetBrushColor(kWhite);
  canvas.Ellipse(c.x - s2, c.y - s2, c.x + s2, c.y + s2);
}

}  // namespace pikoran
