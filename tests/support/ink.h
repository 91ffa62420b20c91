// SPDX-License-Identifier: MIT
// Where recorded drawing operations put ink: boxes of device pixels, for
// tests of what stands inside what and what meets what.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <variant>

#include "tests/support/recording_canvas.h"

namespace pikoran::test {

// A box of device pixels, right and bottom exclusive.
struct Box {
  double left, top, right, bottom;

  void Add(const Box& b) {
    left = std::min(left, b.left);
    top = std::min(top, b.top);
    right = std::max(right, b.right);
    bottom = std::max(bottom, b.bottom);
  }
  bool Inside(const Box& outer) const {
    return left >= outer.left && top >= outer.top && right <= outer.right && bottom <= outer.bottom;
  }
  bool Meets(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  // Grown by `d` on every side: ink may round half a pixel either way.
  Box Grown(double d) const { return {left - d, top - d, right + d, bottom + d}; }
};

inline std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

inline constexpr Box kNoInk{1e9, 1e9, -1e9, -1e9};

// The sheet on an A4 page, 190 x 277 mm, at 600 dpi in device pixels.
inline constexpr int kA4Width = 4488;
inline constexpr int kA4Height = 6543;
inline constexpr double kPixelsPerMm = 600 / 25.4;

// Where a rectangle's outline puts ink: half its pen's width beyond its
// corners.
inline Box RectangleInk(const RectangleOp& r) {
  const double half = r.state.penWidth / 2.0;
  return {r.x1 - half, r.y1 - half, r.x2 + half, r.y2 + half};
}

// Where one operation puts ink: a line or an outline reaches half its pen's
// width beyond its points; text fills its cell as the canvas measures it.
inline Box InkOf(const Op& op, const RecordingCanvas& canvas) {
  Box box = kNoInk;
  const auto points = [&](std::initializer_list<Point> ps, int pen) {
    for (const Point p : ps) box.Add({double(p.x), double(p.y), p.x + 1.0, p.y + 1.0});
    const double half = pen / 2.0;
    box = {box.left - half, box.top - half, box.right + half, box.bottom + half};
  };
  if (const auto* e = std::get_if<EllipseOp>(&op)) {
    points({{e->x1, e->y1}, {e->x2 - 1, e->y2 - 1}}, e->state.penWidth);
  } else if (const auto* l = std::get_if<LineOp>(&op)) {
    points({l->from, l->to}, l->state.penWidth);
  } else if (const auto* p = std::get_if<PolygonOp>(&op)) {
    for (const Point q : p->points) points({q}, 0);
    points({}, p->state.penWidth);
  } else if (const auto* r = std::get_if<RectangleOp>(&op)) {
    points({{r->x1, r->y1}, {r->x2 - 1, r->y2 - 1}}, r->state.penWidth);
  } else if (const auto* t = std::get_if<TextOutOp>(&op)) {
    const int h = t->state.fontHeight;
    box = {double(t->x), double(t->y), double(t->x + canvas.WidthOf(t->text, h)), double(t->y + h)};
  }
  return box;
}

}  // namespace pikoran::test
