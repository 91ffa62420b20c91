// SPDX-License-Identifier: MIT
#include "render/story_sheet.h"

#include <algorithm>

#include "problem/number_text.h"
#include "render/frames.h"
#include "render/scale.h"
#include "render/sheet.h"
#include "sheet/kinds.h"

namespace pikoran {
namespace {

// Lays out and draws numbered word problems in equal bands, one under another. StoryGridOf fixes
// the bands in logical units; DrawStories scales them, picks one text height by trial, then draws
// with the lines and label width of the last trial. WrapPhrases measures with the canvas's current
// font, so the font height has to be set before it runs.
constexpr int kSideMargin = 14;  // as the title's left margin
constexpr int kBottomMargin = 6;
constexpr double kGap = 4;  // between the number and the sentence, the lines and the frame
constexpr double kFrameLine = 0.5;
constexpr int kSmallestText = 7;  // the sentences shrink no further

std::string Label(std::size_t k) { return "(" + std::to_string(k + 1) + ")"; }

// The height of a line of text `height` high.
int LineHeight(int height) { return height + std::max(1, height / 4); }

}  // namespace

StoryGrid StoryGridOf(int count, int SheetWidth, int SheetHeight) {
  StoryGrid grid{};
  // At least one row, so an empty sheet does not divide by zero below.
  grid.rows = std::max(count, 1);
  grid.top = GridTop;
  // The division truncates: six problems on a sheet 441 high get (441 - 55 - 6) / 6 = 63 each, and
  // the 2 units left over stay below the last band.
  grid.pitchY = (SheetHeight - GridTop - kBottomMargin) / grid.rows;
  grid.left = kSideMargin;
  grid.right = SheetWidth - kSideMargin;
  grid.frameHeight = kFrameHeight;
  grid.textHeight = kStoryTextHeight;
  return grid;
}

std::vector<std::string> WrapPhrases(Canvas& canvas, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t space = text.find(' ', from);
    if (space == std::string::npos) space = text.size();
    const std::string phrase = text.substr(from, space - from);
    from = space + 1;
    // Repeated, leading and trailing spaces give empty phrases, which are dropped; an empty text
    // gives no lines.
    if (phrase.empty()) continue;
    const std::string longer = line.empty() ? phrase : line + " " + phrase;
    // The first phrase of a line is taken whatever its width, so no empty line is pushed.
    if (!line.empty() && canvas.TextWidth(longer) > width) {
      lines.push_back(line);
      line = phrase;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void DrawStories(Canvas& canvas, int Kind, const StorySet& stories, const StoryGrid& grid) {
  const int gap = Scaled(kGap);
  const int left = Scaled(grid.left);
  const int right = Scaled(grid.right);
  const int frameHeight = Scaled(grid.frameHeight);
  const int pen = std::max(1, Scaled(kFrameLine));

  // One text height for the whole sheet: the largest at which every
  // problem's lines and frame fit its band.
  int height = Scaled(grid.textHeight);
  const int smallest = std::min(height, Scaled(kSmallestText));
  int labelWidth = 0;
  std::vector<std::vector<std::string>> lines;
  for (;;) {
    canvas.SetFontHeight(height);
    labelWidth = 0;
    for (std::size_t k = 0; k < stories.problems.size(); ++k) {
      labelWidth = std::max(labelWidth, canvas.TextWidth(Label(k)));
    }
    const int textWidth = right - (left + labelWidth + gap);
    lines.clear();
    bool fits = true;
    for (std::size_t k = 0; k < stories.problems.size(); ++k) {
      lines.push_back(WrapPhrases(canvas, stories.problems[k].text, textWidth));
      const double row = static_cast<double>(k);
      // The difference of two scaled edges, computed as bandTop is below, so rounding cannot make
      // the test disagree with the drawing.
      const int band =
          Scaled(grid.top + grid.pitchY * (row + 1)) - Scaled(grid.top + grid.pitchY * row);
      const int need =
          static_cast<int>(lines.back().size()) * LineHeight(height) + gap + frameHeight + gap;
      for (const std::string& line : lines.back()) {
        if (canvas.TextWidth(line) > textWidth) fits = false;
      }
      if (need > band) fits = false;
    }
    // At the smallest height the loop ends even if something still does not fit.
    if (fits || height <= smallest) break;
    // Truncation lowers the height each time: 12, 10, 9, 8, 7 at scale 1.
    height = std::max(smallest, height * 9 / 10);
  }

  canvas.SetPenColor(kBlack);
  canvas.SetPenStyle(PenStyle::Solid);
  canvas.SetBrushStyle(BrushStyle::Clear);
  const int textX = left + labelWidth + gap;
  for (std::size_t k = 0; k < stories.problems.size(); ++k) {
    const StoryProblem& p = stories.problems[k];
    const int bandTop = Scaled(grid.top + grid.pitchY * static_cast<double>(k));
    canvas.SetFontHeight(height);
    canvas.TextOut(left, bandTop, Label(k));
    int y = bandTop;
    for (const std::string& line : lines[k]) {
      canvas.TextOut(textX, y, line);
      y += LineHeight(height);
    }
    std::vector<std::string> fills;
    if (IsAnswerPage(Kind)) {
      for (const int n : p.numbers) fills.push_back(IntToStr(n));
    }
    const int frameWidth = std::min(FrameWidth(canvas, frameHeight, p.frame), right - textX);
    DrawFrame(canvas, right - frameWidth / 2 - pen, y + gap, frameHeight, right - textX - 2 * pen,
              pen, p.frame, fills);
    canvas.SetBrushStyle(BrushStyle::Clear);
  }
}

}  // namespace pikoran
