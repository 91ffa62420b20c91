// SPDX-License-Identifier: MIT
#include "output/progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace pikoran {
namespace {

using namespace std::chrono_literals;

// A terminal that records what is written, on a clock the test moves.
struct FakeTerminal {
  std::string screen;
  Progress::Clock::time_point now{};
  Progress::Terminal terminal() {
    return {[this](std::string_view text) { screen += text; }, [this] { return now; }};
  }
};

TEST(Progress, QuietForTheFirstSecondThenPagesAndTimeLeft) {
  FakeTerminal t;
  Progress progress(200, true, t.terminal());
  t.now += 900ms;
  progress.Update(10);
  EXPECT_EQ(t.screen, "");

  t.now += 100ms;  // 1 s for 10 pages: 190 pages to go take about 19 s
  progress.Update(10);
  EXPECT_EQ(t.screen, "\r10/200 pages, about 19 s left");

  t.now += 100ms;  // too soon to draw again
  progress.Update(11);
  EXPECT_EQ(t.screen, "\r10/200 pages, about 19 s left");

  t.screen.clear();
  t.now += 100ms;  // 1.2 s for 12 pages
  progress.Update(12);
  EXPECT_EQ(t.screen, "\r12/200 pages, about 19 s left");

  t.screen.clear();
  t.now += 8800ms;  // 10 s for 12 pages: the rest take minutes; a shorter line covers the longer
  progress.Update(12);
  EXPECT_EQ(t.screen, "\r12/200 pages, about 3 min left");
  t.screen.clear();
  t.now += 50ms;
  progress.Update(200);  // the last page is always drawn
  EXPECT_EQ(t.screen, "\r200/200 pages" + std::string(17, ' '));
  EXPECT_TRUE(Progress::LineShown());

  t.screen.clear();
  progress.Finish();
  EXPECT_EQ(t.screen, "\r" + std::string(13, ' ') + "\r");
  EXPECT_FALSE(Progress::LineShown());
}

TEST(Progress, NothingWhenNotShownOrQuick) {
  FakeTerminal t;
  Progress hidden(5, false, t.terminal());
  t.now += 10s;
  hidden.Update(3);
  hidden.Finish();

  Progress quick(5, true, t.terminal());
  t.now += 500ms;
  quick.Update(5);
  quick.Finish();
  EXPECT_EQ(t.screen, "");
}

}  // namespace
}  // namespace pikoran
