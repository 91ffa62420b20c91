// SPDX-License-Identifier: MIT
#include "render/frames.h"

#include <algorithm>

namespace pikoran {
namespace {

// The room a UTF-8 sequence at `text[i]` takes as a space, or 0 for any
// other character; `length` gets its byte length.
int SpaceRoom(const std::string& text, std::size_t i, std::size_t& length) {
  const auto c = static_cast<unsigned char>(text[i]);
  length = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
  if (c == ' ') return 1;
  if (text.compare(i, 3, "\u3000") == 0) return 2;
  return 0;
}

bool IsParenthesis(const std::string& text, std::size_t i) {
  return text[i] == '(' || text[i] == ')' || text.compare(i, 3, "（") == 0 ||
         text.compare(i, 3, "）") == 0;
}

// The gap between two parts, for boxes `height` high.
int Gap(int height) { return std::max(1, height / 6); }

// The words beside the boxes stand a little lower than the boxes, as in
// the children's workbooks, and leave the boxes the room.
int WordHeight(int height) { return std::max(1, height * 4 / 5); }

}  // namespace

std::vector<FramePart> FrameParts(const std::string& frame) {
  std::vector<FramePart> parts;
  int spaces = 0;
  std::string word;
  const auto flush = [&] {
    if (!word.empty()) {
      if (spaces > 0) parts.push_back({true, spaces, {}});
      parts.push_back({false, 0, word});
      word.clear();
      spaces = 0;
    }
  };
  for (std::size_t i = 0; i < frame.size();) {
    std::size_t length = 1;
    const int room = SpaceRoom(frame, i, length);
    if (room > 0 || IsParenthesis(frame, i)) {
      flush();
      spaces += room;
    } else {
      if (word.empty() && spaces > 0) {
        parts.push_back({true, spaces, {}});
        spaces = 0;
      }
      word.append(frame, i, length);
    }
    i += length;
  }
  flush();
  // Spaces after the last word pad the text; a frame of spaces alone is a box.
  if (parts.empty() && spaces > 0) parts.push_back({true, spaces, {}});
  return parts;
}

int BoxWidth(int spaces, int height) {
  if (spaces <= 4) return height * 5 / 4;
  if (spaces <= 9) return height * 9 / 4;
  return height * 7 / 2;
}

int FrameWidth(Canvas& canvas, int height, const std::string& frame) {
  const std::vector<FramePart> parts = FrameParts(frame);
  canvas.SetFontHeight(WordHeight(height));
  int width = 0;
  for (const FramePart& part : parts) {
    width += part.box ? BoxWidth(part.spaces, height) : canvas.TextWidth(part.word);
  }
  if (!parts.empty()) width += Gap(height) * static_cast<int>(parts.size() - 1);
  return width;
}

void DrawFrame(Canvas& canvas, int x, int top, int height, int maxWidth, int penWidth,
               const std::string& frame, const std::vector<std::string>& fills) {
  const int natural = FrameWidth(canvas, height, frame);
  if (natural > maxWidth && natural > 0) {
    height = std::max(1, static_cast<int>(static_cast<long long>(height) * maxWidth / natural));
  }
  const int width = FrameWidth(canvas, height, frame);
  canvas.SetPenColor(kBlack);
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetPenWidth(penWidth);
  canvas.SetBrushStyle(BrushStyle::Clear);
  int left = x - width / 2;
  std::size_t box = 0;
  for (const FramePart& part : FrameParts(frame)) {
    if (part.box) {
      const int w = BoxWidth(part.spaces, height);
      canvas.Rectangle(left, top, left + w, top + height);
      if (box < fills.size()) {
        const int fillHeight = std::max(1, height * 3 / 4);
        canvas.SetFontHeight(fillHeight);
        canvas.TextOut(left + (w - canvas.TextWidth(fills[box])) / 2,
                       top + (height - fillHeight) / 2, fills[box]);
        canvas.SetFontHeight(WordHeight(height));
      }
      ++box;
      left += w;
    } else {
      // On the boxes' baseline: the words' cell ends with the boxes.
      canvas.TextOut(left, top + height - WordHeight(height), part.word);
      left += canvas.TextWidth(part.word);
    }
    left += Gap(height);
  }
  canvas.SetBrushStyle(BrushStyle::Solid);
}

}  // namespace pikoran
