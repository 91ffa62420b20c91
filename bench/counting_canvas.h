// SPDX-License-Identifier: MIT
// A canvas that only counts the calls made on it: the cost of laying out
// a sheet, without drawing it. Every text is 8 pixels per byte wide.
#pragma once

#include <span>
#include <string>

#include "render/canvas.h"

namespace pikoran {

class CountingCanvas final : public Canvas {
 public:
  void SetPenColor(Color) override { ++calls; }
  void SetPenStyle(PenStyle) override { ++calls; }
  void SetPenWidth(int) override { ++calls; }
  void SetBrushColor(Color) override { ++calls; }
  void SetBrushStyle(BrushStyle) override { ++calls; }
  void SetFontName(const std::string&) override { ++calls; }
  void SetFontHeight(int height) override {
    ++calls;
    height_ = height;
  }
  int FontHeight() const override { return height_; }
  void SetFontColor(Color) override { ++calls; }
  void Ellipse(int, int, int, int) override { ++calls; }
  void MoveTo(int, int) override { ++calls; }
  void LineTo(int, int) override { ++calls; }
  void Polygon(std::span<const Point>) override { ++calls; }
  void Rectangle(int, int, int, int) override { ++calls; }
  void TextOut(int, int, const std::string&) override { ++calls; }
  int TextWidth(const std::string& utf8) override {
    ++calls;
    return 8 * static_cast<int>(utf8.size());
  }

  long calls = 0;

 private:
  int height_ = 0;
};

}  // namespace pikoran
