// SPDX-License-Identifier: MIT
#include "output/allocator.h"

#include <malloc.h>

namespace pikoran {

void TuneAllocatorForPages() {
  // The heap grows by this much more than it must, and keeps this much
  // when memory is freed at its top. A build whose allocator is not glibc's
  // (the sanitizers') ignores it.
  constexpr int kSpareAtTop = 64 << 20;
  static_cast<void>(mallopt(M_TOP_PAD, kSpareAtTop));
}

}  // namespace pikoran
