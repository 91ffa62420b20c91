// SPDX-License-Identifier: MIT
// The drawing surface the sheet and the clock faces are drawn on.
//
// Units: every coordinate, length and height is in whole device pixels of the
// target (the preview box, an image, the printable area of a page), origin at
// the top left, y growing downwards. The sheet's logical units are turned into
// device pixels by the callers (see scale.h) before they reach the canvas.
//
// State: a new canvas starts with a black solid pen of width 1, a solid white
// brush and a black font. Setters change the state for every operation that
// follows; nothing is restored automatically.
//
// What each operation must do (the Qt canvas and the test recorder honour it):
// - Pen width 0 is the thinnest line the device has (one pixel); wider pens
//   have round caps and joins; a dashed pen stays dashed at any width.
// - Ellipse and Rectangle take a bounding box whose right and bottom edges are
//   exclusive; both are outlined with the pen and, with a solid brush, filled
//   with the brush colour. With a clear brush only the outline is drawn.
// - Polygon closes the figure, outlines it with the pen and fills it with the
//   brush.
// - A positive font height is the height of the character cell (ascent plus
//   descent), not the em size; FontHeight() reads back what was set.
// - TextOut puts the top-left corner of the text's cell at (x, y) and draws in
//   the font colour, never the pen colour. With a solid brush the cell is
//   first filled with the brush colour; with a clear brush the background
//   stays.
// - TextWidth is the advance width of the text with the current font, in
//   pixels of this device.
// Text is UTF-8.
#pragma once

#include <span>
#include <string>

#include "problem/color.h"

namespace pikoran {

enum class PenStyle { Solid, Dash, Dot };
enum class BrushStyle { Solid, Clear };

struct Point {
  int x;
  int y;

  friend constexpr bool operator==(Point, Point) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetPenColor(Color color) = 0;
  virtual void SetPenStyle(PenStyle style) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual void SetBrushColor(Color color) = 0;
  virtual void SetBrushStyle(BrushStyle style) = 0;
  virtual void SetFontName(const std::string& face) = 0;
  virtual void SetFontHeight(int height) = 0;
  virtual int FontHeight() const = 0;
  virtual void SetFontColor(Color color) = 0;

  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void Polygon(std::span<const Point> points) = 0;
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void TextOut(int x, int y, const std::string& utf8) = 0;
  virtual int TextWidth(const std::string& utf8) = 0;
};

}  // namespace pikoran
