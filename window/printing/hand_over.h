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
// limit: then the window stops waiting for progress, and the work learns
// it from its task (libcups calls made with the task's patience end within
// about a second). Work that can say what became of its job (printed or
// not, as the server says) concludes with that verdict, which the window
// waits for a little longer (limits.verdict) before it goes on; the work
// then finishes in the background, taking back what it left on the server.
#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "problem/error.h"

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
  // Given up, the window waits this long more for the work's verdict.
  std::chrono::milliseconds verdict{15000};
};

// The window gave up waiting, and the work said nothing of its outcome in
// time.
class HandOverAbandoned : public Error {
 public:
  using Error::Error;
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
  // Whether the window stopped waiting because the user pressed キャンセル
  // (rather than for want of progress). Meaningful once Wanted() is false.
  bool Cancelled() const { return cancelled_.load(); }
  // The work's last word, given while the window still waits: `result`
  // (null: success) is what the window takes, before or after it gave up
  // waiting for progress. False when the window no longer listens.
  bool Conclude(std::exception_ptr result);
  // Whether the program is ending: work in the background stops waiting.
  bool Closing() const;

 private:
  friend void RunHandOver(const HandOverLimits&, const std::string&,
                          std::function<void(HandOverTask&)>,
                          std::shared_ptr<const std::atomic<bool>>);
  // kRunning -> kDone (the window takes error_), or kRunning -> kGivenUp
  // (no progress, or キャンセル) -> kSettled (the window takes error_ as the
  // verdict) or kAbandoned (no verdict in time).
  enum State { kRunning, kDone, kGivenUp, kSettled, kAbandoned };
  Clock::duration SinceProgress() const;

  const std::function<Clock::time_point()> now_;
  std::atomic<int> state_{kRunning};
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> ended_{false};    // the work's thread has returned
  std::atomic<Clock::rep> progress_;  // steady clock ticks
  std::exception_ptr error_;          // written before kDone or kSettled, read after
  std::shared_ptr<const std::atomic<bool>> closing_;
};

// Runs `work` on a thread of its own and returns once it is done,
// rethrowing what it threw on the window's thread. When the window gives up
// waiting (キャンセル, or no progress for limits.noProgress), it returns or
// throws as the work's Conclude says, if that comes within limits.verdict;
// otherwise (or when the work ends without a word) it throws
// HandOverAbandoned(`givenUp`). `closing` turns true when the program ends; work
// still running then should end soon.
void RunHandOver(const HandOverLimits& limits, const std::string& givenUp,
                 std::function<void(HandOverTask&)> work,
                 std::shared_ptr<const std::atomic<bool>> closing);

// The threads of work still running, given up or not.
int HandOversRunning();

// The program is asked to end by `signal` (SIGTERM, SIGINT, SIGHUP): a
// hand-over the window waits for is ended as キャンセル ends it (a job the
// server holds is cancelled there, or counts as printed if it was), its
// outcome goes to standard error, and then the application's event loop
// ends with status 128 + signal; with none, the loop ends at once. A print
// that starts afterwards is not begun. Call it on the window's thread.
void EndOnSignal(int signal);
// The signal EndOnSignal was called with; 0 before.
int EndSignal();

// Makes SIGTERM, SIGINT and SIGHUP call EndOnSignal on the window's thread
// (a second one ends the program at once). Call it first thing in main,
// before any other thread starts: it blocks them in the calling thread,
// which every thread started later inherits.
void EndOnSignals();

// Waits up to `time` for the threads of work to end; whether none is left.
bool WaitForHandOvers(std::chrono::milliseconds time);

// The text of the box, and of its button.
inline constexpr const char* kPrintingNowText = "印刷しています…";
inline constexpr const char* kCancelText = "キャンセル";
// The box's text while the window waits for the server's word on a job.
inline constexpr const char* kCheckingText = "印刷されたかどうか確かめています…";

}  // namespace pikoran
