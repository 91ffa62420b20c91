// SPDX-License-Identifier: MIT
#include "window/printing/hand_over.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "problem/error.h"
#include "window/error_display.h"

namespace pikoran {

namespace {

// The threads of work still running.
struct Running {
  // Guards count; changed is notified after each change to it.
  std::mutex mutex;
  std::condition_variable changed;
  int count = 0;
};

Running& Threads() {
  // Never destroyed: a thread given up may end after the program's statics.
  static Running* const running = new Running;
  return *running;
}

// Takes +1 before a thread starts and -1 as its last step, or when it could not be started.
void Count(int change) {
  Running& running = Threads();
  {
    std::lock_guard lock(running.mutex);
    running.count += change;
  }
  running.changed.notify_all();
}

// The window the box stands over: the active one, or the program's.
QWidget* BoxParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowType() == Qt::Window) return w;
  }
  return nullptr;
}

}  // namespace

// now_ is declared before progress_ in the class and so is initialised first, which the call to
// now_() here relies on. The limit runs from construction until the first Progressed.
HandOverTask::HandOverTask(std::function<Clock::time_point()> now)
    : now_(std::move(now)), progress_(now_().time_since_epoch().count()) {}

void HandOverTask::Progressed() { progress_.store(now_().time_since_epoch().count()); }

// A failed exchange writes the state found into `running`. So a second Finish, as after Fail,
// still returns true on kDone, while kGivenUp returns false.
bool HandOverTask::Finish() {
  int running = kRunning;
  return state_.compare_exchange_strong(running, kDone) || running == kDone;
}

void HandOverTask::Fail(std::exception_ptr error) {
  // Once the state has left kRunning the window may be reading error_, so a later failure must not
  // overwrite it.
  if (state_.load() != kRunning) return;
  // Stored before Finish publishes kDone, so a window that sees kDone also sees the error.
  error_ = std::move(error);
  Finish();
}

bool HandOverTask::Closing() const { return closing_ && closing_->load(); }

HandOverTask::Clock::duration HandOverTask::SinceProgress() const {
  return now_() - Clock::time_point(Clock::duration(progress_.load()));
}

void RunHandOver(const HandOverLimits& limits, const std::string& givenUp,
                 std::function<void(HandOverTask&)> work,
                 std::shared_ptr<const std::atomic<bool>> closing) {
  // Shared with the thread, since a given-up work goes on using the task after this function has
  // returned or thrown.
  auto task = std::make_shared<HandOverTask>(limits.now);
  task->closing_ = std::move(closing);
  // Counted before the thread exists, so that HandOversRunning cannot miss one that is just
  // starting.
  Count(+1);
  try {
    std::thread([task, work = std::move(work)] {
      try {
        work(*task);
      } catch (...) {
        task->Fail(std::current_exception());
      }
      // Changes nothing if Fail has already ended the task or the window has given up.
      task->Finish();
      Count(-1);
    }).detach();
  } catch (const std::system_error&) {
    Count(-1);
    throw Error("印刷を開始できません");
  }

  bool cancelled = false;
  const auto waitOn = [&] {
    // Progress restarts the limit: with 30 s allowed, a step at 10 s moves the giving up to 40 s.
    return task->state_.load() == HandOverTask::kRunning && !cancelled &&
           task->SinceProgress() < limits.noProgress;
  };
  QEventLoop loop;
  QTimer poll;
  // The work never touches the event loop; this timer notices its end, within about 20 ms, in both
  // waits below.
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!waitOn()) loop.quit();
  });
  poll.start();
  if (waitOn()) {
    // Input waits until the box can take it, or the work is done.
    QTimer::singleShot(limits.boxAfter, &loop, [&loop] { loop.quit(); });
    // Excluded input is held back, not discarded, and is delivered once a loop accepts it again.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  if (waitOn()) {
    // A minimum and maximum of 0 show a busy bar, as the work reports no percentage.
    QProgressDialog box(QString::fromUtf8(kPrintingNowText), QString::fromUtf8(kCancelText), 0, 0,
                        BoxParent());
    box.setWindowTitle(kApplicationTitle);
    box.setWindowModality(Qt::ApplicationModal);
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.setMinimumDuration(0);
    box.setFixedSize(box.sizeHint());
    QObject::connect(&box, &QProgressDialog::canceled, &loop, [&] {
      cancelled = true;
      loop.quit();
    });
    box.show();
    loop.exec();
  }
  // The work and the window may end at once: one of them decides.
  int running = HandOverTask::kRunning;
  // If キャンセル coincides with the work's Finish and Finish was first, the exchange fails and the
  // print counts as done.
  if (task->state_.compare_exchange_strong(running, HandOverTask::kGivenUp)) throw Error(givenUp);
  if (task->error_) std::rethrow_exception(task->error_);
}

int HandOversRunning() {
  Running& running = Threads();
  std::lock_guard lock(running.mutex);
  return running.count;
}

bool WaitForHandOvers(std::chrono::milliseconds time) {
  Running& running = Threads();
  std::unique_lock lock(running.mutex);
  // Returns the predicate's value: true at once when nothing runs, false if threads remain when
  // the time is up.
  return running.changed.wait_for(lock, time, [&] { return running.count == 0; });
}

}  // namespace pikoran
