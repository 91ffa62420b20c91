// SPDX-License-Identifier: MIT
// Work with the print server done on a thread of its own, while the window
// waits for it without being held.
//
// A print command hands the server its page (or asks it where to print)
// through RunHandOver, from the window's thread. The work runs on a new
// thread; meanwhile the window's thread keeps dispatching events, so the
// window repaints and its timers run. For the first half second the user's
// input waits (a quick job feels like one click); after it, a modal box
// "印刷しています…" with キャンセル stands over the window, which then
// takes no other command. The wait ends when the work is done, when the
// user presses キャンセル, or when the work has made no progress for a
// limit: then the window gives up and goes on at once, and the work
// learns it from its task (libcups calls made with the task's patience
// end within about a second) and finishes in the background, taking back
// what it left on the server.
#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace pikoran {

struct HandOverLimits {
  std::chrono::milliseconds boxAfter{500};      // the box shows after this
  std::chrono::milliseconds noProgress{30000};  // work silent this long is given up
  // The clock noProgress is measured by: the steady clock, or in tests one
  // they move on themselves (called from the window's thread and the
  // work's, so it must be safe to call from both at once).
  std::function<std::chrono::steady_clock::time_point()> now = [] {
    return std::chrono::steady_clock::now();
  };
};

// What the work and the waiting window share.
class HandOverTask {
 public:
  using Clock = std::chrono::steady_clock;

  // `now` tells the time the limit is measured in.
  explicit HandOverTask(std::function<Clock::time_point()> now);
  // The work went a step further: the limit starts again.
  void Progressed();
  // Whether the window still waits for the work.
  bool Wanted() const { return state_.load() == kRunning; }
  // The work is done: the window takes its result. False when the window
  // has given up first: what the work did is then the work's to take back.
  bool Finish();
  // The work failed with `error`, which the window takes now; the work may
  // go on in the background (to take back what it left on the server).
  void Fail(std::exception_ptr error);
  // Whether the program is ending: work in the background stops waiting.
  bool Closing() const;

 private:
  friend void RunHandOver(const HandOverLimits&, const std::string&,
                          std::function<void(HandOverTask&)>,
                          std::shared_ptr<const std::atomic<bool>>);
  enum State { kRunning, kDone, kGivenUp };
  Clock::duration SinceProgress() const;

  const std::function<Clock::time_point()> now_;
  std::atomic<int> state_{kRunning};
  std::atomic<Clock::rep> progress_;  // steady clock ticks
  std::exception_ptr error_;          // written before the work is done, read after
  std::shared_ptr<const std::atomic<bool>> closing_;
};

// Runs `work` on a thread of its own and returns once it is done,
// rethrowing what it threw on the window's thread. Throws Error(`givenUp`)
// when the window gives up waiting (キャンセル, or no progress for
// limits.noProgress). `closing` turns true when the program ends; work
// still running then should end soon.
void RunHandOver(const HandOverLimits& limits, const std::string& givenUp,
                 std::function<void(HandOverTask&)> work,
                 std::shared_ptr<const std::atomic<bool>> closing);

// The threads of work still running, given up or not.
int HandOversRunning();

// Waits up to `time` for the threads of work to end; whether none is left.
bool WaitForHandOvers(std::chrono::milliseconds time);

// The text of the box, and of its button.
inline constexpr const char* kPrintingNowText = "印刷しています…";
inline constexpr const char* kCancelText = "キャンセル";

}  // namespace pikoran
