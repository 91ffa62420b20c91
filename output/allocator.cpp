// SPDX-License-Identifier: MIT
#include "output/allocator.h"

#include <malloc.h>
#include <sys/resource.h>

namespace pikoran {

namespace {

// The limit on the address space in KiB; -1 when there is none.
long AddressSpaceLimitKiB() {
  struct rlimit addresses;
  if (getrlimit(RLIMIT_AS, &addresses) != 0 || addresses.rlim_cur == RLIM_INFINITY) return -1;
  return static_cast<long>(addresses.rlim_cur / 1024);
}

}  // namespace

void TuneAllocatorForPages() {
  // Under a limit the spare addresses would be missed elsewhere.
  if (AddressSpaceLimitKiB() >= 0) return;
  // The heap grows by this much more than it must, and keeps this much
  // when memory is freed at its top. A build whose allocator is not glibc's
  // (the sanitizers') ignores it.
  constexpr int kSpareAtTop = 64 << 20;
  static_cast<void>(mallopt(M_TOP_PAD, kSpareAtTop));
}

std::string AddressSpaceRefusal(std::string_view program, long neededKiB) {
  const long limit = AddressSpaceLimitKiB();
  if (limit < 0 || limit >= neededKiB) return {};
  return std::string(program) + ": ulimit -v of " + std::to_string(limit) + " KiB is below the " +
         std::to_string(neededKiB) + " KiB a run needs";
}

}  // namespace pikoran
