// SPDX-License-Identifier: MIT
// The body of a sheet of word problems (文章題): its problems one under
// another below the title band, each numbered "(1)", "(2)", ... at the
// left, its sentence beside the number broken into lines at the spaces
// between phrases, and under it, at the right, the frame the child writes
// the answer in, as boxes (frames.h): "(　　)時(　　)分", "(　　)分". On the
// answer sheet the boxes hold the answer's numbers.
//
// The problems share the height below the title band evenly. The boxes are
// kFrameHeight high (10 mm inside the pen on A4); the sentences are
// kStoryTextHeight high, or smaller where a problem's lines and its frame
// would not fit its share of the height.
#pragma once

#include <string>
#include <vector>

#include "problem/story.h"
#include "render/canvas.h"

namespace pikoran {

// Where the problems stand, in logical units: problem k in a band pitchY
// high, its top at top + pitchY * k, between left and right; frames
// frameHeight high, texts at most textHeight.
struct StoryGrid {
  int rows;
  int top, pitchY;
  int left, right;
  int frameHeight;
  int textHeight;
};

inline constexpr int kStoryTextHeight = 12;

StoryGrid StoryGridOf(int count, int SheetWidth, int SheetHeight);

// The lines of `text` no wider than `width` at the canvas's font: broken at
// its spaces (the space at a break goes); a phrase wider than `width`
// stands on a line of its own.
std::vector<std::string> WrapPhrases(Canvas& canvas, const std::string& text, int width);

// Draws the problems of `stories` on the grid: the frames empty (Kind 0) or
// holding their answers (Kind 1). PrintScale and the font face are the
// caller's; leaves the pen black and solid and the brush clear.
void DrawStories(Canvas& canvas, int Kind, const StorySet& stories, const StoryGrid& grid);

}  // namespace pikoran
