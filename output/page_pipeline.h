// SPDX-License-Identifier: MIT
// Makes the pages of a run on worker threads and hands them over in page
// order.
//
// make(i, w) runs on worker thread w (0 <= w < workers) and returns page
// i's bytes, so that a worker may keep what it needs from page to page
// (fewer workers run when the system lets fewer threads start; with
// `workers` 0, or when none can start, every page is made on the calling
// thread, as worker 0);
// take(i, bytes) runs on the calling thread for i = 0, 1, 2, ... in order.
// At most `ahead` pages are being made or waiting to be taken at any time,
// so memory stays bounded by the pages in flight whatever their number.
// The first page is taken once every worker has made its first one (up to
// `ahead`): what a thread's first drawing sets up for itself is done before
// take() writes anything.
// While it waits for the next page the calling thread runs wait() about
// four times a second. An exception from make (the first in page order) or
// from take stops the workers and is rethrown once they have all ended.
#pragma once

#include <QByteArray>
#include <functional>

namespace pikoran {

void MakePagesInOrder(int pages, int workers, int ahead,
                      const std::function<QByteArray(int page, int worker)>& make,
                      const std::function<void(int, const QByteArray&)>& take,
                      const std::function<void()>& wait);

}  // namespace pikoran
