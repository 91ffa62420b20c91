// SPDX-License-Identifier: MIT
// The sheet of word problems: every line and box inside the page and apart
// from each other, the boxes 10 mm high on A4, the answers inside their
// boxes; at the preview's size and on a page, with the longest sentences.
#include "render/story_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problem/random_source.h"
#include "problem/story.h"
#include "render/scale.h"
#include "render/sheet.h"
#include "tests/support/ink.h"
#include "tests/support/recording_canvas.h"

namespace pikoran {
namespace {

using test::Box;
using test::RecordingCanvas;

// The printable area of an A4 page with margins of 10 mm at 600 dpi.
using test::kA4Height;
using test::kA4Width;
using test::kPixelsPerMm;

// Six problems with the longest sentences: each story asking the time
// before a span of hours and minutes, in hiragana.
StorySet Longest() {
  StorySet set;
  for (int t = 0; t < kMostStories; ++t) {
    set.problems.push_back(MakeStoryProblem(t, StoryAsk::Before, {10, 58}, 175, 2));
  }
  return set;
}

StorySet StoriesDrawn(int count, int characters) {
  WorksheetOptions options;
  options.CharacterIndex = characters;
  SeededRandom random(static_cast<std::uint32_t>(count));
  return MakeStories({{5, 150}, count}, options, random);
}

struct StoryLayoutCase {
  const char* name;
  StorySet set;
  int width, height;
  int kind;
};

class StoryLayout : public testing::TestWithParam<StoryLayoutCase> {};

TEST_P(StoryLayout, EveryLineAndBoxInsideThePageAndApart) {
  const StoryLayoutCase& c = GetParam();
  const WorksheetOptions options;
  const ProblemSet unused;
  RecordingCanvas canvas;
  canvas.UseFixedPitch();  // a little wider than the real faces
  SheetInputs inputs{options, unused, 3};
  inputs.story = &c.set;
  MakePrint(canvas, c.width, c.height, c.kind, inputs);

  const Box page{0, 0, static_cast<double>(Scaled(320)), static_cast<double>(Scaled(441))};
  const int bodyTop = Scaled(GridTop);
  std::vector<Box> boxes;
  std::vector<Box> texts;
  std::vector<test::TextOutOp> numbers;
  std::string sentences;
  for (const test::Op& op : canvas.ops()) {
    if (const auto* t = std::get_if<test::TextOutOp>(&op)) {
      if (t->y < bodyTop) continue;  // the title band, as on every sheet
      const Box ink = test::InkOf(op, canvas);
      EXPECT_TRUE(ink.Inside(page)) << t->text << " " << ink;
      if (t->text.find_first_not_of("0123456789") == std::string::npos) {
        numbers.push_back(*t);
      } else {
        texts.push_back(ink);
        sentences += t->text;
      }
    } else if (const auto* r = std::get_if<test::RectangleOp>(&op)) {
      if (r->y1 < bodyTop) continue;
      const double half = r->state.penWidth / 2.0;
      boxes.push_back({r->x1 - half, r->y1 - half, r->x2 + half, r->y2 + half});
      EXPECT_TRUE(boxes.back().Inside(page)) << boxes.back();
    }
  }
  std::size_t blanks = 0;
  for (const StoryProblem& p : c.set.problems) {
    blanks += p.numbers.size();
    // Every phrase of the sentence is drawn (the lines break between them).
    std::size_t from = 0;
    for (std::size_t space = p.text.find(' '); from < p.text.size();
         space = p.text.find(' ', from)) {
      const std::string phrase = p.text.substr(from, space - from);
      EXPECT_NE(sentences.find(phrase), std::string::npos) << phrase;
      if (space == std::string::npos) break;
      from = space + 1;
    }
  }
  ASSERT_EQ(boxes.size(), blanks);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(boxes[i].Meets(boxes[j])) << boxes[i] << " meets " << boxes[j];
    }
    for (const Box& t : texts) EXPECT_FALSE(boxes[i].Meets(t)) << boxes[i] << " meets " << t;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(texts[i].Meets(texts[j])) << texts[i] << " meets " << texts[j];
    }
  }
  ASSERT_EQ(numbers.size(), c.kind == 1 ? blanks : 0u);
  std::size_t n = 0;
  for (const StoryProblem& p : c.set.problems) {
    for (const int number : p.numbers) {
      if (c.kind != 1) continue;
      EXPECT_EQ(numbers[n].text, std::to_string(number));
      EXPECT_TRUE(test::InkOf(numbers[n], canvas).Inside(boxes[n])) << numbers[n].text;
      ++n;
    }
  }
  if (c.width == kA4Width) {
    for (const Box& b : boxes) EXPECT_GE((b.bottom - b.top) / kPixelsPerMm, 10.0) << b;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoryLayout,
    testing::Values(StoryLayoutCase{"preview_4", StoriesDrawn(4, 1), 320, 441, 0},
                    StoryLayoutCase{"preview_5_answers_kana", StoriesDrawn(5, 2), 320, 441, 1},
                    StoryLayoutCase{"a4_6_answers", StoriesDrawn(6, 1), kA4Width, kA4Height, 1},
                    StoryLayoutCase{"a4_longest_kana", Longest(), kA4Width, kA4Height, 1},
                    StoryLayoutCase{"preview_longest_kana", Longest(), 320, 441, 0}),
    [](const testing::TestParamInfo<StoryLayoutCase>& param) { return param.param.name; });

}  // namespace
}  // namespace pikoran
