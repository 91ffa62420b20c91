// SPDX-License-Identifier: MIT
#include "exporter/interrupt.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <thread>
#include <utility>

namespace pikoran {

void WatchInterrupts(std::function<void()> onInterrupt) {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(s, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) {
      sigaddset(&signals, s);
    }
  }
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread([signals, onInterrupt = std::move(onInterrupt)] {
    int signal = 0;
    while (sigwait(&signals, &signal) != 0) {
    }
    onInterrupt();
    // Die of the signal itself, as an uncaught one would: unblocked in this
    // thread only, with its default action.
    std::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    pthread_kill(pthread_self(), signal);
    _exit(128 + signal);
  }).detach();
}

}  // namespace pikoran
