// SPDX-License-Identifier: MIT
// The progress line of a long run, on standard error.
//
// It shows only when asked to (standard error is a terminal and --quiet was
// not given), and only once the run has taken more than a second:
// "12/200 pages, about 25 s left", rewritten in place with a carriage
// return at most five times a second, and wiped by Finish(). The time left
// is the time so far per page done, times the pages still to do.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace pikoran {

class Progress {
 public:
  using Clock = std::chrono::steady_clock;
  // Where the line goes and what time it is; standard error and the steady
  // clock unless a test puts others.
  struct Terminal {
    std::function<void(std::string_view)> write;
    std::function<Clock::time_point()> now;
  };

  Progress(int pages, bool show);
  Progress(int pages, bool show, Terminal terminal);
  // Wipes the line, so that a message after a failure starts on a clean one.
  ~Progress() { Finish(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // Hears of every Update, shown or not, on the thread that calls Update;
  // it may throw to stop the run (a window's progress box and its cancel
  // button).
  using Listener = std::function<void(int done)>;
  void SetListener(Listener listener) { listener_ = std::move(listener); }

  // `done` pages are written; also called while waiting for the next one.
  void Update(int done);
  // Wipes the line, if it was shown.
  void Finish();

  // Whether a line stands on the terminal now, unfinished (from any thread).
  static bool LineShown();

 private:
  int pages_;
  bool show_;
  Terminal terminal_;
  Listener listener_;
  Clock::time_point start_;
  Clock::time_point drawn_{};
  std::size_t width_ = 0;  // of the line last drawn; 0: none on screen
};

}  // namespace pikoran
