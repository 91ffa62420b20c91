// SPDX-License-Identifier: MIT
// Frames a child writes in: the parts of each frame text, and boxes at
// least 10 mm high (15 mm for 大きな字) on an A4 page wherever a sheet has
// room for them.
#include "render/frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problem/day_time.h"
#include "problem/duration.h"
#include "problem/make_data.h"
#include "render/scale.h"
#include "render/sheet.h"
#include "tests/support/ink.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/spaces.h"

namespace pikoran {
namespace {

using test::RecordingCanvas;
using test::Spaces;

FramePart Blanks(int spaces) { return {true, spaces, {}}; }
FramePart Word(const char* word) { return {false, 0, word}; }

TEST(FrameParts, EveryKindOfFrame) {
  struct Case {
    const char* frame;
    std::vector<FramePart> parts;
  };
  const Case cases[] = {
      {"(␣␣␣時␣␣␣␣分␣␣)", {Blanks(3), Word("時"), Blanks(4), Word("分")}},
      {"(␣␣␣␣␣␣␣時␣␣␣␣)", {Blanks(7), Word("時")}},
      {"(␣␣␣じ␣␣␣ぷん␣)", {Blanks(3), Word("じ"), Blanks(3), Word("ぷん")}},
      {"(␣␣␣␣␣␣␣␣␣␣␣␣␣)", {Blanks(13)}},
      {"(␣␣␣␣␣␣␣時␣␣␣␣分)", {Blanks(7), Word("時"), Blanks(4), Word("分")}},
      {"(␣␣␣␣␣␣␣␣␣␣␣␣␣␣␣)", {Blanks(15)}},
      {"(\u3000\u3000)時間(\u3000\u3000)分", {Blanks(4), Word("時間"), Blanks(4), Word("分")}},
      {"(\u3000\u3000\u3000)分間", {Blanks(6), Word("分間")}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(FrameParts(Spaces(c.frame)), c.parts);
  }
}

// Drawn: a box for each run of room, the words between, left to right,
// centred, all shrunk evenly into a narrow room.
TEST(DrawFrame, BoxesAndWordsCentredAndShrunkToTheRoom) {
  const std::string frame = Spaces("(␣␣␣時␣␣␣␣分␣␣)");
  for (const int room : {1000, 60}) {
    SCOPED_TRACE(room);
    RecordingCanvas canvas;
    canvas.UseFixedPitch();
    DrawFrame(canvas, 500, 100, 40, room, 2, frame);
    const auto boxes = canvas.All<test::RectangleOp>();
    const auto words = canvas.All<test::TextOutOp>();
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].text, "時");
    EXPECT_EQ(words[1].text, "分");
    const int height = boxes[0].y2 - boxes[0].y1;
    EXPECT_EQ(height, room == 1000 ? 40 : 40 * 60 / FrameWidth(canvas, 40, frame));
    EXPECT_LT(boxes[0].x2, words[0].x);
    EXPECT_LT(words[0].x, boxes[1].x1);
    EXPECT_LT(boxes[1].x2, words[1].x);
    // The words stand on the boxes' foot.
    EXPECT_EQ(words[0].y + words[0].state.fontHeight, boxes[0].y2);
    const int right = words[1].x + canvas.WidthOf("分", words[1].state.fontHeight);
    EXPECT_LE(right - boxes[0].x1, room);
    EXPECT_NEAR((boxes[0].x1 + right) / 2.0, 500, 2);
  }
}

// On an A4 page at 600 dpi (190 x 277 mm inside 10 mm margins), the boxes
// a child writes in: every one at least the height asked for inside its
// pen, on the six- and four-clock sheets, elapsed-time and duration
// sheets, in every caption form.
TEST(DrawFrame, TenMillimetresOnAFourPage) {
  constexpr int kWidth = 4488, kHeight = 6543;  // 190 x 277 mm at 600 dpi
  constexpr double kMillimetre = 600 / 25.4;
  struct Case {
    const char* name;
    Layout layout;
    bool pairs;
    bool ampm;
    bool big;
    double millimetres;
  };
  const Case cases[] = {
      {"six", {2, 3}, false, false, false, 10},
      {"six of the day", {2, 3}, false, true, false, 10},
      {"four", {2, 2}, false, false, false, 10},
      {"four of the day", {2, 2}, false, true, false, 10},
      {"four in big letters", {2, 2}, false, false, true, 15},
      {"pairs", {}, true, false, false, 10},
      {"pairs of the day", {}, true, true, false, 10},
  };
  for (const Case& c : cases) {
    for (int characters = 0; characters <= 2; ++characters) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(characters));
      ProblemSet set;
      DurationSet pairs;
      for (int k = 0; k < 6; ++k) {
        const int minute = (c.ampm ? 12 * 60 : 0) + k * 131 % 720;
        if (c.ampm) {
          AppendDayProblem(set, minute, characters);
        } else {
          AppendProblem(set, std::to_string(minute / 60 == 0 ? 12 : minute / 60),
                        std::to_string(minute % 60), characters);
        }
        AppendPair(pairs, minute % 720, (minute + 95 + 20 * k) % 720, c.ampm, true, characters);
      }
      WorksheetOptions options;
      options.CharacterIndex = characters;
      SheetInputs inputs{options, set, 1};
      inputs.layout = c.pairs ? Layout{} : c.layout;
      inputs.pairs = c.pairs ? &pairs : nullptr;
      inputs.bigFrames = c.big;
      RecordingCanvas canvas;
      canvas.UseFixedPitch();  // a little wider than the real faces
      MakePrint(canvas, kWidth, kHeight, 0, inputs);
      const auto boxes = canvas.All<test::RectangleOp>();
      ASSERT_GT(boxes.size(), 1u);  // the sheet's outline, then the frames' boxes
      for (std::size_t b = 1; b < boxes.size(); ++b) {
        const test::RectangleOp& box = boxes[b];
        const double inside = (box.y2 - box.y1 - box.state.penWidth) / kMillimetre;
        EXPECT_GE(inside, c.millimetres) << "box " << b;
        EXPECT_LE(box.y2, kHeight);
        EXPECT_GE(box.x1, 0);
        EXPECT_LE(box.x2, kWidth);
      }
    }
  }
}

}  // namespace
}  // namespace pikoran
