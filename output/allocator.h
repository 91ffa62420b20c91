// SPDX-License-Identifier: MIT
// The C library's memory allocator, set up for programs that write pages,
// and the least address space a run needs.
//
// Qt's PDF writer (the exporter's PDF files, and the window's printing and
// saving, which go through it too) takes buffers of tens of MiB to
// compress each page and gives them back when the page is done. glibc
// then hands that memory back to the kernel, and the next page takes it
// again and pays a page fault for every 4 KiB it touches: about a fifth of
// a PDF run. TuneAllocatorForPages keeps 64 MiB spare at the top of the
// heap instead, so that every page reuses the memory of the one before; the
// resident memory grows only by what a page actually touches. Under a
// limit on the address space (ulimit -v) those spare addresses would be
// taken from what the run needs: there it changes nothing.
//
// Call it in main() before Qt starts.
#pragma once

#include <string>
#include <string_view>

namespace pikoran {

void TuneAllocatorForPages();

// The least limit on the address space (ulimit -v, in KiB) under which Qt
// and fontconfig start and a run of the exporter or the window can draw a
// sheet. Below it fontconfig and Qt's platform plugin fail without a word
// (a crash), so a smaller limit is refused before they start. Measured on
// Debian 12 with the IPA fonts (tests/e2e/memory-sweep.sh): runs crashed
// up to 186,000 KiB and passed from 188,000 KiB; the figure keeps a margin
// for other font sets and libraries.
inline constexpr long kLeastAddressSpaceKiB = 250000;

// The one line that refuses to run under the calling process's limit on
// the address space when it is below `neededKiB`, as "PROGRAM: ulimit -v of
// N KiB is below the M KiB a run needs"; empty when there is no such limit
// or it is enough.
std::string AddressSpaceRefusal(std::string_view program, long neededKiB = kLeastAddressSpaceKiB);

}  // namespace pikoran
