// SPDX-License-Identifier: MIT
#include "output/page_pipeline.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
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
    for (;;) {
      int page = 0;
      {
        std::unique_lock lock(shared.mutex);
        shared.changed.wait(lock, [&] {
          return shared.stop || shared.nextToMake >= pages ||
                 shared.nextToMake < shared.nextToTake + ahead;
        });
        if (shared.stop || shared.nextToMake >= pages) return;
        page = shared.nextToMake++;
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
      }
      shared.changed.notify_all();
    }
  };

  Workers threads(shared);
  for (int i = 0; i < std::clamp(workers, 1, std::max(pages, 1)); ++i) threads.Start(work, i);

  using Clock = std::chrono::steady_clock;
  constexpr auto kWaitEvery = std::chrono::milliseconds(250);
  Clock::time_point waited = Clock::now();
  for (int page = 0; page < pages; ++page) {
    Slot taken;
    {
      std::unique_lock lock(shared.mutex);
      while (!slotOf(page).ready) {
        shared.changed.wait_until(lock, waited + kWaitEvery);
        if (Clock::now() >= waited + kWaitEvery) {
          lock.unlock();
          wait();
          lock.lock();
          waited = Clock::now();
        }
      }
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
