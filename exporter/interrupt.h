// SPDX-License-Identifier: MIT
// Ending a run on SIGINT, SIGTERM or SIGHUP without leaving files behind.
//
// WatchInterrupts() must run first in main, before any other thread starts:
// it blocks those signals in the calling thread, so that every thread
// started later (Qt's, the page workers) inherits the block, and starts one
// thread that waits for them. When one arrives, that thread runs
// `onInterrupt` (ordinary code, not a signal handler) and then ends the
// process by the same signal, so that a shell sees status 128 + its number:
// 130 for SIGINT, 143 for SIGTERM. A signal that was ignored when the
// program started (nohup, a background job) stays ignored.
#pragma once

#include <functional>

namespace pikoran {

void WatchInterrupts(std::function<void()> onInterrupt);

}  // namespace pikoran
