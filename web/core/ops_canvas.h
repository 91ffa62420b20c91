// SPDX-License-Identifier: MIT
// The page's canvas: it records the drawing as a list of numbers that the
// page replays on an HTML canvas (the preview) or turns into SVG (printed
// pages). Text widths come from the browser, measured with the sheet's
// fonts, through `measure`.
//
// The list is a run of operations, each an opcode followed by its
// arguments (all 32-bit integers, in device pixels; colours as 0xRRGGBB;
// texts and face names as indices into texts()):
//   PenColor c | PenStyle s | PenWidth w | BrushColor c | BrushStyle s |
//   FontName i | FontHeight h | FontColor c | Ellipse x1 y1 x2 y2 |
//   Line x1 y1 x2 y2 | Polygon n x1 y1 .. xn yn | Rectangle x1 y1 x2 y2 |
//   Text x y i
// Styles are the numbers of PenStyle and BrushStyle (render/canvas.h).
// MoveTo is folded into the lines that start where it left the pen.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "render/canvas.h"

namespace pikoran::web {

enum class Opcode : std::int32_t {
  PenColor,
  PenStyle,
  PenWidth,
  BrushColor,
  BrushStyle,
  FontName,
  FontHeight,
  FontColor,
  Ellipse,
  Line,
  Polygon,
  Rectangle,
  Text,
};

// Width in pixels of `text` in `face` with a cell `height` pixels high.
using Measure = std::function<int(const std::string& face, int height, const std::string& text)>;

class OpsCanvas final : public Canvas {
 public:
  explicit OpsCanvas(Measure measure) : measure_(std::move(measure)) {}

  void SetPenColor(Color color) override { Emit(Opcode::PenColor, Rgb(color)); }
  void SetPenStyle(PenStyle style) override { Emit(Opcode::PenStyle, static_cast<int>(style)); }
  void SetPenWidth(int width) override { Emit(Opcode::PenWidth, width); }
  void SetBrushColor(Color color) override { Emit(Opcode::BrushColor, Rgb(color)); }
  void SetBrushStyle(BrushStyle style) override {
    Emit(Opcode::BrushStyle, static_cast<int>(style));
  }
  void SetFontName(const std::string& face) override;
  void SetFontHeight(int height) override;
  int FontHeight() const override { return fontHeight_; }
  void SetFontColor(Color color) override { Emit(Opcode::FontColor, Rgb(color)); }

  void Ellipse(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override { position_ = {x, y}; }
  void LineTo(int x, int y) override;
  void Polygon(std::span<const Point> points) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& utf8) override;
  int TextWidth(const std::string& utf8) override;

  const std::vector<std::int32_t>& ops() const { return ops_; }
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  static std::int32_t Rgb(Color c) { return (c.r << 16) | (c.g << 8) | c.b; }
  void Emit(Opcode op, std::int32_t a) {
    ops_.push_back(static_cast<std::int32_t>(op));
    ops_.push_back(a);
  }
  std::int32_t TextIndex(const std::string& text);

  Measure measure_;
  std::vector<std::int32_t> ops_;
  std::vector<std::string> texts_;
  std::map<std::string, std::int32_t> indices_;
  // Widths measured so far, by face, height and text: a sheet measures the
  // same numbers on every clock.
  std::map<std::string, int> widths_;
  std::string face_;
  int fontHeight_ = 0;
  Point position_{0, 0};
};

}  // namespace pikoran::web
