// SPDX-License-Identifier: MIT
// Waiting for work with the print server without holding the window: the
// work's result, the box and its キャンセル, the limit, events meanwhile.
#include "window/printing/hand_over.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "problem/error.h"

namespace pikoran {
namespace {

using namespace std::chrono_literals;

auto NotClosing() { return std::make_shared<const std::atomic<bool>>(false); }

// Waits, on the work's thread, until `done` says so or ten seconds pass.
template <typename Done>
bool WaitFor(Done done) {
  for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(10ms);
  return done();
}

// The message RunHandOver ended with; empty when it returned.
std::string Outcome(const HandOverLimits& limits, std::function<void(HandOverTask&)> work) {
  try {
    RunHandOver(limits, "gave up", std::move(work), NotClosing());
  } catch (const Error& e) {
    return e.what();
  }
  return {};
}

// Counts the progress boxes shown while it lives.
class BoxWatch : public QObject {
 public:
  BoxWatch() { qApp->installEventFilter(this); }
  ~BoxWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(object)) ++shown;
    return false;
  }
  int shown = 0;
};

struct QuickCase {
  const char* name;
  const char* error;  // what the work throws; nullptr: it returns
};

TEST(HandOver, QuickWorkGivesItsResultWithoutABox) {
  for (const QuickCase& c :
       {QuickCase{"returns", nullptr}, QuickCase{"throws", "拒否されました"}}) {
    SCOPED_TRACE(c.name);
    BoxWatch boxes;
    const std::string outcome = Outcome({10s, 60s}, [&c](HandOverTask&) {
      if (c.error) throw Error(c.error);
    });
    EXPECT_EQ(outcome, c.error ? c.error : "");
    EXPECT_EQ(boxes.shown, 0);
  }
}

// The window goes on handling events while the work waits: the work here
// waits for timer ticks the window's thread must deliver.
TEST(HandOver, TheWindowHandlesEventsMeanwhile) {
  std::atomic<int> ticks{0};
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(10);
  const std::string outcome = Outcome({10s, 60s}, [&ticks](HandOverTask&) {
    if (!WaitFor([&ticks] { return ticks >= 5; })) throw Error("the window was held");
  });
  EXPECT_EQ(outcome, "");
}

TEST(HandOver, TheBoxShowsAfterAWhileAndItsCancelGivesUp) {
  std::atomic<bool> sawGivenUp{false}, finished{true};
  QString title, label, button;
  auto* watch = new QTimer;
  QObject::connect(watch, &QTimer::timeout, [&, watch] {
    auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    watch->stop();
    watch->deleteLater();
    title = box->windowTitle();
    label = box->labelText();
    QPushButton* cancel = box->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    button = cancel->text();
    cancel->click();
  });
  watch->start(10);
  const std::string outcome = Outcome({50ms, 60s}, [&](HandOverTask& task) {
    sawGivenUp = WaitFor([&task] { return !task.Wanted(); });
    finished = task.Finish();
  });
  EXPECT_EQ(outcome, "gave up");
  EXPECT_EQ(title, QStringLiteral("ピコラン"));
  EXPECT_EQ(label, QStringLiteral("印刷しています…"));
  EXPECT_EQ(button, QStringLiteral("キャンセル"));
  ASSERT_TRUE(WaitForHandOvers(10s));
  EXPECT_TRUE(sawGivenUp);
  EXPECT_FALSE(finished) << "the work took the window's result after it gave up";
}

// A clock the work moves on by hand, so that the limit is reached without
// waiting for it. It counts how often it is read, to tell when the window
// has looked at the time since the last move.
class TestClock {
 public:
  std::function<HandOverTask::Clock::time_point()> Now() const {
    return [state = state_] {
      const auto time =
          HandOverTask::Clock::time_point(HandOverTask::Clock::duration(state->elapsed.load()));
      ++state->reads;
      return time;
    };
  }
  void Advance(HandOverTask::Clock::duration time) { state_->elapsed += time.count(); }
  // Waits, on the work's thread, until the window has read the time since
  // the last move and gone on waiting; false once it has given `task` up.
  bool WindowWaitsOn(const HandOverTask& task) const {
    const int seen = state_->reads.load();
    // The first read may have begun before the move, the second reads the
    // time as it is now, and a third comes only from a window still waiting.
    const auto read = [&] { return state_->reads.load() >= seen + 3; };
    WaitFor([&] { return read() || !task.Wanted(); });
    return read() && task.Wanted();
  }

 private:
  struct State {
    std::atomic<HandOverTask::Clock::rep> elapsed{0};
    std::atomic<int> reads{0};
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The window's limit as it is, on the test's clock: waited for up to the
// last millisecond, given up at it, without the box.
TEST(HandOver, WorkWithoutProgressIsGivenUpAtTheLimit) {
  BoxWatch boxes;
  TestClock clock;
  HandOverLimits limits;
  limits.boxAfter = 10s;
  limits.now = clock.Now();
  std::atomic<bool> waitedToTheLimit{false}, sawGivenUp{false};
  const std::string outcome = Outcome(limits, [&](HandOverTask& task) {
    clock.Advance(limits.noProgress - 1ms);
    waitedToTheLimit = clock.WindowWaitsOn(task);
    clock.Advance(1ms);
    sawGivenUp = WaitFor([&task] { return !task.Wanted(); });
  });
  EXPECT_EQ(outcome, "gave up");
  ASSERT_TRUE(WaitForHandOvers(10s));
  EXPECT_TRUE(waitedToTheLimit);
  EXPECT_TRUE(sawGivenUp);
  EXPECT_EQ(boxes.shown, 0);
}

// Work that keeps going a step further is waited for well past the limit.
TEST(HandOver, ProgressStartsTheLimitAgain) {
  TestClock clock;
  HandOverLimits limits{10s, 2s, clock.Now()};
  std::atomic<bool> waited{true};
  const std::string outcome = Outcome(limits, [&](HandOverTask& task) {
    for (int step = 0; step < 4; ++step) {
      clock.Advance(1500ms);
      task.Progressed();
      waited = waited && clock.WindowWaitsOn(task);
    }
  });
  EXPECT_EQ(outcome, "");
  EXPECT_TRUE(waited);
}

}  // namespace
}  // namespace pikoran

// A program of its own, without the rest of the window, so that the
// ThreadSanitizer build runs it too: a QApplication is all it needs.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
