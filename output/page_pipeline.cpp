// SPDX-License-Identifier: MIT
#include "output/page_pipeline.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace pikoran {

namespace {

struct Slot {
  bool ready = false;
  QByteArray bytes;
  std::exception_ptr error;
};

// What the workers and the taking thread share.
struct Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Slot> shelf;  // page i in shelf[i % ahead]
  int nextToMake = 0;
  int nextToTake = 0;
  bool go = false;     // the workers are all started
  int firstPages = 0;  // pages 0, 1, ... that are the first of workers 0, 1, ...
  int firstPagesMade = 0;
  bool stop = false;
};

// Stops the workers and waits for them, however the taking loop ends.
class Workers {
 public:
  explicit Workers(Shared& shared) : shared_(shared) {}
  ~Workers() {
    {
      std::lock_guard lock(shared_.mutex);
      shared_.stop = true;
    }
    shared_.changed.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  template <typename F>
  void Start(F&& work, int worker) {
    threads_.emplace_back(std::forward<F>(work), worker);
  }

 private:
  Shared& shared_;
  std::vector<std::thread> threads_;
};

}  // namespace

void MakePagesInOrder(int pages, int workers, int ahead,
                      const std::function<QByteArray(int page, int worker)>& make,
                      const std::function<void(int, const QByteArray&)>& take,
                      const std::function<void()>& wait) {
  ahead = std::max(ahead, 1);
  Shared shared;
  shared.shelf.resize(static_cast<std::size_t>(ahead));
  const auto slotOf = [&](int page) -> Slot& {
    return shared.shelf[static_cast<std::size_t>(page % ahead)];
  };

  const auto work = [&](int worker) {
    for (bool first = true;; first = false) {
      int page = 0;
      {
        std::unique_lock lock(shared.mutex);
        shared.changed.wait(lock, [&] { return shared.stop || shared.go; });
        if (first && worker < shared.firstPages) {
          page = worker;
        } else {
          shared.changed.wait(lock, [&] {
            return shared.stop || shared.nextToMake >= pages ||
                   shared.nextToMake < shared.nextToTake + ahead;
          });
          if (shared.stop || shared.nextToMake >= pages) return;
          page = shared.nextToMake++;
        }
      }
      Slot made;
      try {
        made.bytes = make(page, worker);
      } catch (...) {
        made.error = std::current_exception();
      }
      made.ready = true;
      {
        std::lock_guard lock(shared.mutex);
        slotOf(page) = std::move(made);
        if (first && page < shared.firstPages) ++shared.firstPagesMade;
      }
      shared.changed.notify_all();
    }
  };

  Workers threads(shared);
  // As many workers as asked for and the system lets start (a process
  // short of memory may get none); without any, the pages are made here,
  // one by one.
  int started = 0;
  for (int i = 0; i < std::min(workers, pages); ++i, ++started) {
    try {
      threads.Start(work, i);
    } catch (const std::system_error&) {
      break;
    }
  }
  if (started == 0) {
    for (int page = 0; page < pages; ++page) take(page, make(page, 0));
    return;
  }
  {
    std::lock_guard lock(shared.mutex);
    shared.firstPages = shared.nextToMake = std::min({started, ahead, pages});
    shared.go = true;
  }
  shared.changed.notify_all();

  using Clock = std::chrono::steady_clock;
  constexpr auto kWaitEvery = std::chrono::milliseconds(250);
  Clock::time_point waited = Clock::now();
  // Waits, holding `lock`, until `ready` says so, running wait() meanwhile.
  const auto waitUntil = [&](std::unique_lock<std::mutex>& lock, const auto& ready) {
    while (!ready()) {
      shared.changed.wait_until(lock, waited + kWaitEvery);
      if (Clock::now() >= waited + kWaitEvery) {
        lock.unlock();
        wait();
        lock.lock();
        waited = Clock::now();
      }
    }
  };
  {
    // A thread's first drawing loads its own fonts, and a process short of
    // memory can die inside fontconfig doing so: every worker does that
    // before the first page is taken, so it happens before any file exists.
    std::unique_lock lock(shared.mutex);
    waitUntil(lock, [&] { return shared.firstPagesMade >= shared.firstPages; });
  }
  for (int page = 0; page < pages; ++page) {
    Slot taken;
    {
      std::unique_lock lock(shared.mutex);
      waitUntil(lock, [&] { return slotOf(page).ready; });
      taken = std::move(slotOf(page));
      slotOf(page) = Slot{};
    }
    if (taken.error) std::rethrow_exception(taken.error);
    take(page, taken.bytes);
    {
      std::lock_guard lock(shared.mutex);
      ++shared.nextToTake;
    }
    shared.changed.notify_all();
  }
}

}  // namespace pikoran
