// SPDX-License-Identifier: MIT
// A canvas for tests that records every call as a typed operation.
//
// Each drawing operation carries a snapshot of the canvas state it was drawn
// with, so a test can ask "which pen drew this tick" without replaying the
// setters. The test font gives every distinct text its own width (and a
// different one at another height), so a position computed from the width
// of the wrong text, or measured at the wrong height, shows. A test of where
// text reaches can ask for a fixed-pitch font of real proportions instead.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "problem/sjis.h"
#include "render/canvas.h"

namespace pikoran::test {

struct CanvasState {
  Color penColor = kBlack;
  PenStyle penStyle = PenStyle::Solid;
  int penWidth = 1;
  Color brushColor = kWhite;
  BrushStyle brushStyle = BrushStyle::Solid;
  std::string fontName;
  int fontHeight = 0;
  Color fontColor = kBlack;

  friend bool operator==(const CanvasState&, const CanvasState&) = default;
};

struct PenColorSet {
  Color color;
  friend bool operator==(const PenColorSet&, const PenColorSet&) = default;
};
struct PenStyleSet {
  PenStyle style;
  friend bool operator==(const PenStyleSet&, const PenStyleSet&) = default;
};
struct PenWidthSet {
  int width;
  friend bool operator==(const PenWidthSet&, const PenWidthSet&) = default;
};
struct BrushColorSet {
  Color color;
  friend bool operator==(const BrushColorSet&, const BrushColorSet&) = default;
};
struct BrushStyleSet {
  BrushStyle style;
  friend bool operator==(const BrushStyleSet&, const BrushStyleSet&) = default;
};
struct FontNameSet {
  std::string face;
  friend bool operator==(const FontNameSet&, const FontNameSet&) = default;
};
struct FontHeightSet {
  int height;
  friend bool operator==(const FontHeightSet&, const FontHeightSet&) = default;
};
struct FontColorSet {
  Color color;
  friend bool operator==(const FontColorSet&, const FontColorSet&) = default;
};
struct EllipseOp {
  int x1, y1, x2, y2;
  CanvasState state;
  friend bool operator==(const EllipseOp&, const EllipseOp&) = default;
};
struct MoveToOp {
  Point to;
  friend bool operator==(const MoveToOp&, const MoveToOp&) = default;
};
// LineTo, with the pen position it started from.
struct LineOp {
  Point from, to;
  CanvasState state;
  friend bool operator==(const LineOp&, const LineOp&) = default;
};
struct PolygonOp {
  std::vector<Point> points;
  CanvasState state;
  friend bool operator==(const PolygonOp&, const PolygonOp&) = default;
};
struct RectangleOp {
  int x1, y1, x2, y2;
  CanvasState state;
  friend bool operator==(const RectangleOp&, const RectangleOp&) = default;
};
struct TextOutOp {
  int x, y;
  std::string text;
  CanvasState state;
  friend bool operator==(const TextOutOp&, const TextOutOp&) = default;
};
struct TextWidthOp {
  std::string text;
  int width;
  CanvasState state;
  friend bool operator==(const TextWidthOp&, const TextWidthOp&) = default;
};

using Op = std::variant<PenColorSet, PenStyleSet, PenWidthSet, BrushColorSet, BrushStyleSet,
                        FontNameSet, FontHeightSet, FontColorSet, EllipseOp, MoveToOp, LineOp,
                        PolygonOp, RectangleOp, TextOutOp, TextWidthOp>;

// The test font: a width of its own for every text and height (a hash spread
// over thousands of values), unless a test fixes one with SetWidth.
inline int TestFontWidth(const std::string& text, int height) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char byte : text) {
    hash ^= byte;
    hash *= 16777619u;
  }
  return 1 + height + static_cast<int>(hash % 9973u);
}

class RecordingCanvas final : public Canvas {
 public:
  void SetPenColor(Color color) override { Set(state_.penColor, color, PenColorSet{color}); }
  void SetPenStyle(PenStyle style) override { Set(state_.penStyle, style, PenStyleSet{style}); }
  void SetPenWidth(int width) override { Set(state_.penWidth, width, PenWidthSet{width}); }
  void SetBrushColor(Color color) override { Set(state_.brushColor, color, BrushColorSet{color}); }
  void SetBrushStyle(BrushStyle style) override {
    Set(state_.brushStyle, style, BrushStyleSet{style});
  }
  void SetFontName(const std::string& face) override {
    Set(state_.fontName, face, FontNameSet{face});
  }
  void SetFontHeight(int height) override { Set(state_.fontHeight, height, FontHeightSet{height}); }
  int FontHeight() const override { return state_.fontHeight; }
  void SetFontColor(Color color) override { Set(state_.fontColor, color, FontColorSet{color}); }

  void Ellipse(int x1, int y1, int x2, int y2) override {
    ops_.push_back(EllipseOp{x1, y1, x2, y2, state_});
  }
  void MoveTo(int x, int y) override {
    position_ = {x, y};
    ops_.push_back(MoveToOp{position_});
  }
  void LineTo(int x, int y) override {
    ops_.push_back(LineOp{position_, {x, y}, state_});
    position_ = {x, y};
  }
  void Polygon(std::span<const Point> points) override {
    ops_.push_back(PolygonOp{{points.begin(), points.end()}, state_});
  }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    ops_.push_back(RectangleOp{x1, y1, x2, y2, state_});
  }
  void TextOut(int x, int y, const std::string& utf8) override {
    ops_.push_back(TextOutOp{x, y, utf8, state_});
  }
  int TextWidth(const std::string& utf8) override {
    const int width = WidthOf(utf8, state_.fontHeight);
    ops_.push_back(TextWidthOp{utf8, width, state_});
    return width;
  }

  // Makes `text` measure `width` pixels at every height.
  void SetWidth(const std::string& text, int width) { fixedWidths_[text] = width; }
  // Measures every text as a fixed-pitch face does: half the font height for
  // each Shift_JIS byte, a little wider than the IPA faces are.
  void UseFixedPitch() { fixedPitch_ = true; }
  int WidthOf(const std::string& text, int height) const {
    if (fixedPitch_) return static_cast<int>(ShiftJisLength(text)) * height / 2;
    const auto fixed = fixedWidths_.find(text);
    return fixed != fixedWidths_.end() ? fixed->second : TestFontWidth(text, height);
  }

  const std::vector<Op>& ops() const { return ops_; }
  const CanvasState& state() const { return state_; }
  void ClearOps() { ops_.clear(); }

  // The operations of one type, in the order they were made.
  template <typename T>
  std::vector<T> All() const {
    std::vector<T> found;
    for (const Op& op : ops_) {
      if (const T* typed = std::get_if<T>(&op)) found.push_back(*typed);
    }
    return found;
  }

 private:
  template <typename Field, typename Value, typename Record>
  void Set(Field& field, const Value& value, Record record) {
    field = value;
    ops_.push_back(std::move(record));
  }

  CanvasState state_;
  Point position_{0, 0};
  std::vector<Op> ops_;
  std::map<std::string, int> fixedWidths_;
  bool fixedPitch_ = false;
};

}  // namespace pikoran::test
