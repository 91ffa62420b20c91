// SPDX-License-Identifier: MIT
// Frames a child writes in, drawn as boxes.
//
// The sheets keep each answer frame as text (BlankList, a duration's
// blank): parentheses round room made of spaces, with the words the child
// does not write, "(   時    分  )", "(　　)時間(　　)分". On the nine-clock
// sheet that text is the frame. Where a sheet gives the frames more room
// (six or four clocks, the pairs of a duration sheet) each run of spaces
// becomes a box as high as the words beside it, so that the child writes
// in boxes at least a centimetre high instead of between parentheses.
#pragma once

#include <string>
#include <vector>

#include "render/canvas.h"

namespace pikoran {

// One part of a frame: a box with the room of `spaces` half-width spaces
// (an ideographic space counts two), or a word.
struct FramePart {
  bool box = false;
  int spaces = 0;
  std::string word;
  friend bool operator==(const FramePart&, const FramePart&) = default;
};

// The parts of a frame's text, in order: the parentheses go, each run of
// spaces before or between words is a box, the words stand as they are;
// the spaces after the last word only pad the text and go too. A frame of
// spaces alone is one box.
std::vector<FramePart> FrameParts(const std::string& frame);

// The width of a box with the room of `spaces` in boxes `height` high: two
// digits for a short run, a half and an hour (午後11) for a middle one, a
// whole time for a long one.
int BoxWidth(int spaces, int height);

// Draws `frame` as boxes and words, centred on x, its top at `top`, boxes
// `height` device pixels high (the words four fifths as high, at the
// boxes' foot, in the current font face), all shrunk evenly where they
// would be wider than `maxWidth`.
// With `fills` the boxes hold those texts in turn (an answer sheet's
// numbers), centred, three quarters of the boxes' height.
// Draws with a black solid pen `penWidth` wide and a clear brush, and
// leaves the brush solid (of the colour it had) and the font height at the
// words'.
void DrawFrame(Canvas& canvas, int x, int top, int height, int maxWidth, int penWidth,
               const std::string& frame, const std::vector<std::string>& fills = {});

// The width DrawFrame gives `frame` at `height`, before any shrinking.
int FrameWidth(Canvas& canvas, int height, const std::string& frame);

}  // namespace pikoran
