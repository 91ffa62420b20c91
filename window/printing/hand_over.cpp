// SPDX-License-Identifier: MIT
#include "window/printing/hand_over.h"

#include <pthread.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

#include "problem/error.h"
#include "window/error_display.h"

namespace pikoran {

namespace {

// The threads of work still running.
struct Running {
  std::mutex mutex;
  std::condition_variable changed;
  int count = 0;
};

Running& Threads() {
  // Never destroyed: a thread given up may end after the program's statics.
  static Running* const running = new Running;
  return *running;
}

void Count(int change) {
  Running& running = Threads();
  {
    std::lock_guard lock(running.mutex);
    running.count += change;
  }
  running.changed.notify_all();
}

// The signal that asked the program to end; 0 while none did.
std::atomic<int> endSignal{0};
// Hand-overs the window is waiting for (nested, at most one in practice).
int waitedFor = 0;

// The window the box stands over: the active one, or the program's.
QWidget* BoxParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowType() == Qt::Window) return w;
  }
  return nullptr;
}

}  // namespace

HandOverTask::HandOverTask(std::function<Clock::time_point()> now)
    : now_(std::move(now)), progress_(now_().time_since_epoch().count()) {}

void HandOverTask::Progressed() { progress_.store(now_().time_since_epoch().count()); }

bool HandOverTask::Finish() {
  int running = kRunning;
  return state_.compare_exchange_strong(running, kDone) || running == kDone;
}

void HandOverTask::Fail(std::exception_ptr error) {
  if (state_.load() != kRunning) return;
  error_ = std::move(error);
  Finish();
}

bool HandOverTask::Conclude(std::exception_ptr result) {
  // Only the work moves the state to kDone or kSettled, so error_ is not
  // being read while it is written here.
  const int now = state_.load();
  if (now != kRunning && now != kGivenUp) return false;
  error_ = std::move(result);
  int running = kRunning;
  if (state_.compare_exchange_strong(running, kDone)) return true;
  int givenUp = kGivenUp;
  return state_.compare_exchange_strong(givenUp, kSettled);
}

bool HandOverTask::Closing() const { return closing_ && closing_->load(); }

HandOverTask::Clock::duration HandOverTask::SinceProgress() const {
  return now_() - Clock::time_point(Clock::duration(progress_.load()));
}

void RunHandOver(const HandOverLimits& limits, const std::string& givenUpMessage,
                 std::function<void(HandOverTask&)> work,
                 std::shared_ptr<const std::atomic<bool>> closing) {
  // The program is ending: nothing new goes to the server.
  if (endSignal.load() != 0) throw HandOverAbandoned(givenUpMessage);
  auto task = std::make_shared<HandOverTask>(limits.now);
  task->closing_ = std::move(closing);
  Count(+1);
  try {
    std::thread([task, work = std::move(work)] {
      try {
        work(*task);
      } catch (...) {
        task->Fail(std::current_exception());
      }
      task->Finish();
      task->ended_.store(true);
      Count(-1);
    }).detach();
  } catch (const std::system_error&) {
    Count(-1);
    throw Error("印刷を開始できません");
  }

  ++waitedFor;
  struct Waited {
    ~Waited() { --waitedFor; }
  } waited;
  bool cancelled = false;
  const auto waitOn = [&] {
    return task->state_.load() == HandOverTask::kRunning && !cancelled && endSignal.load() == 0 &&
           task->SinceProgress() < limits.noProgress;
  };
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(20);
  std::function<bool()> waiting = waitOn;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!waiting()) loop.quit();
  });
  poll.start();
  if (waitOn()) {
    // Input waits until the box can take it, or the work is done.
    QTimer::singleShot(limits.boxAfter, &loop, [&loop] { loop.quit(); });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  std::unique_ptr<QProgressDialog> box;
  if (waitOn()) {
    box = std::make_unique<QProgressDialog>(QString::fromUtf8(kPrintingNowText),
                                            QString::fromUtf8(kCancelText), 0, 0, BoxParent());
    box->setWindowTitle(kApplicationTitle);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAutoClose(false);
    box->setAutoReset(false);
    box->setMinimumDuration(0);
    box->setFixedSize(box->sizeHint());
    QObject::connect(box.get(), &QProgressDialog::canceled, &loop, [&] {
      cancelled = true;
      loop.quit();
    });
    box->show();
    loop.exec();
  }
  // The work and the window may end at once: one of them decides.
  const int signal = endSignal.load();
  if (cancelled || signal != 0) task->cancelled_.store(true);
  std::exception_ptr outcome;
  int running = HandOverTask::kRunning;
  if (task->state_.compare_exchange_strong(running, HandOverTask::kGivenUp)) {
    // The work may still say what became of its job: a little longer, the
    // box (if any) saying so and no longer offering キャンセル.
    const auto end = std::chrono::steady_clock::now() + limits.verdict;
    waiting = [&] {
      return task->state_.load() == HandOverTask::kGivenUp && !task->ended_.load() &&
             std::chrono::steady_clock::now() < end;
    };
    if (waiting()) {
      if (box) {
        box->setCancelButton(nullptr);
        box->setLabelText(QString::fromUtf8(kCheckingText));
        box->setFixedSize(box->sizeHint());
      }
      loop.exec(box ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    int givenUp = HandOverTask::kGivenUp;
    if (task->state_.compare_exchange_strong(givenUp, HandOverTask::kAbandoned)) {
      outcome = std::make_exception_ptr(HandOverAbandoned(givenUpMessage));
    } else {
      outcome = task->error_;
    }
  } else {
    outcome = task->error_;
  }
  if (signal != 0) {
    // Ending for a signal: the outcome on standard error, then the end of
    // the event loop (the handler's own error box then does not wait).
    std::string line = "pikoran: ";
    try {
      if (outcome) std::rethrow_exception(outcome);
      line += "印刷しました";
    } catch (const std::exception& e) {
      line += e.what();
    }
    line += "\n";
    std::fputs(line.c_str(), stderr);
    QCoreApplication::exit(128 + signal);
  }
  if (outcome) std::rethrow_exception(outcome);
}

int HandOversRunning() {
  Running& running = Threads();
  std::lock_guard lock(running.mutex);
  return running.count;
}

void EndOnSignal(int signal) {
  int none = 0;
  if (!endSignal.compare_exchange_strong(none, signal)) return;
  // A hand-over waited for sees it within a poll and ends the loop itself.
  if (waitedFor == 0) QCoreApplication::exit(128 + signal);
}

int EndSignal() { return endSignal.load(); }

void EndOnSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, s);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  // Programs started from here get these signals as usual.
  static_cast<void>(pthread_atfork(nullptr, nullptr, [] {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&blocked, s);
    pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
  }));
  std::thread([ending] {
    int signal = 0;
    while (sigwait(&ending, &signal) != 0) {
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [signal] { EndOnSignal(signal); }, Qt::QueuedConnection);
    // A second signal: the program ends at once, as it would by default.
    while (sigwait(&ending, &signal) != 0) {
    }
    std::_Exit(128 + signal);
  }).detach();
}

bool WaitForHandOvers(std::chrono::milliseconds time) {
  Running& running = Threads();
  std::unique_lock lock(running.mutex);
  return running.changed.wait_for(lock, time, [&] { return running.count == 0; });
}

}  // namespace pikoran
