// SPDX-License-Identifier: MIT
#include "output/page_pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace pikoran {
namespace {

TEST(MakePagesInOrder, HandsPagesOverInOrderWithFewInFlight) {
  constexpr int kPages = 40, kWorkers = 3, kAhead = 5;
  std::atomic<int> taken{0}, mostAhead{0};
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::vector<int> order;
  MakePagesInOrder(
      kPages, kWorkers, kAhead,
      [&](int page, int worker) {
        EXPECT_TRUE(worker >= 0 && worker < kWorkers);
        {
          // The making function runs on several workers at once, so the set needs the lock; the
          // counters are atomic instead.
          std::lock_guard lock(mutex);
          threads.insert(std::this_thread::get_id());
        }
        // With nothing taken yet, page 4 gives 4 - 0 + 1 = 5, just kAhead; page 5 may begin only
        // once page 0 is taken.
        int ahead = page - taken + 1;  // this page and those made before it, not taken yet
        // A failed exchange reloads m, so the loop ends when this value is stored or another
        // worker has stored one at least as large.
        for (int m = mostAhead; ahead > m && !mostAhead.compare_exchange_weak(m, ahead);) {
        }
        // Later pages finish sooner, so they wait for the earlier ones.
        std::this_thread::sleep_for(std::chrono::milliseconds((kPages - page) % 4));
        return QByteArray::number(page);
      },
      [&](int page, const QByteArray& bytes) {
        EXPECT_EQ(bytes, QByteArray::number(page));
        // No lock here: this relies on pages being handed over one at a time.
        order.push_back(page);
        ++taken;
      },
      [] {});
  ASSERT_EQ(order.size(), static_cast<std::size_t>(kPages));
  for (int i = 0; i < kPages; ++i) EXPECT_EQ(order[i], i);
  EXPECT_LE(mostAhead, kAhead);
  EXPECT_GT(threads.size(), 1u);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST(MakePagesInOrder, AFailureStopsTheRunAfterThePagesBeforeIt) {
  std::atomic<int> made{0};
  std::vector<int> order;
  const auto run = [&] {
    MakePagesInOrder(
        1000, 2, 4,
        [&](int page, int) {
          // Counted before the throw, so the failing page is in the total too.
          ++made;
          if (page == 7) throw std::runtime_error("page 7 failed");
          return QByteArray();
        },
        [&](int page, const QByteArray&) { order.push_back(page); }, [] {});
  };
  EXPECT_THROW(run(), std::runtime_error);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  // Pages 0 to 6 are taken and at most 4 more begun, so 11 at most of the 1000.
  EXPECT_LE(made, 7 + 4);  // nothing made past what was in flight

  // A failure on the taking side stops the workers as well.
  made = 0;
  EXPECT_THROW(MakePagesInOrder(
                   1000, 2, 4, [&](int, int) { return ++made, QByteArray(); },
                   [&](int page, const QByteArray&) {
                     if (page == 2) throw std::runtime_error("disk full");
                   },
                   [] {}),
               std::runtime_error);
  // Pages 0 and 1 are taken and page 2 throws while being taken: 3, plus the 4 that may be ahead.
  EXPECT_LE(made, 3 + 4);
}

}  // namespace
}  // namespace pikoran
