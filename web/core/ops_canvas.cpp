// SPDX-License-Identifier: MIT
#include "web/core/ops_canvas.h"

namespace pikoran::web {

// Appends each drawing call to one flat integer list and keeps strings in a side table that the
// list refers to by index. The font calls also remember face and height, because TextWidth
// measures with them. The pen position is kept here too, so each line carries its own start.
void OpsCanvas::SetFontName(const std::string& face) {
  face_ = face;
  Emit(Opcode::FontName, TextIndex(face));
}

void OpsCanvas::SetFontHeight(int height) {
  fontHeight_ = height;
  Emit(Opcode::FontHeight, height);
}

void OpsCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  ops_.insert(ops_.end(), {static_cast<std::int32_t>(Opcode::Ellipse), x1, y1, x2, y2});
}

void OpsCanvas::LineTo(int x, int y) {
  ops_.insert(ops_.end(),
              {static_cast<std::int32_t>(Opcode::Line), position_.x, position_.y, x, y});
  // The end is the next start: from (0, 0), LineTo(5, 0) and LineTo(5, 5) record 0 0 5 0, then 5 0
  // 5 5.
  position_ = {x, y};
}

void OpsCanvas::Polygon(std::span<const Point> points) {
  ops_.push_back(static_cast<std::int32_t>(Opcode::Polygon));
  // The count lets a reader find the next opcode after a variable number of points.
  ops_.push_back(static_cast<std::int32_t>(points.size()));
  for (const Point p : points) {
    ops_.push_back(p.x);
    ops_.push_back(p.y);
  }
}

void OpsCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  ops_.insert(ops_.end(), {static_cast<std::int32_t>(Opcode::Rectangle), x1, y1, x2, y2});
}

void OpsCanvas::TextOut(int x, int y, const std::string& utf8) {
  ops_.insert(ops_.end(), {static_cast<std::int32_t>(Opcode::Text), x, y, TextIndex(utf8)});
}

int OpsCanvas::TextWidth(const std::string& utf8) {
  // Without the newlines, height 1 with text "23" and height 12 with text "3" would share a key.
  std::string key = face_;
  key += '\n';
  key += std::to_string(fontHeight_);
  key += '\n';
  key += utf8;
  const auto found = widths_.find(key);
  if (found != widths_.end()) return found->second;
  const int width = measure_(face_, fontHeight_, utf8);
  widths_.emplace(std::move(key), width);
  return width;
}

std::int32_t OpsCanvas::TextIndex(const std::string& text) {
  const auto found = indices_.find(text);
  if (found != indices_.end()) return found->second;
  const auto index = static_cast<std::int32_t>(texts_.size());
  texts_.push_back(text);
  indices_.emplace(text, index);
  return index;
}

}  // namespace pikoran::web
