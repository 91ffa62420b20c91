// SPDX-License-Identifier: MIT
// The C library's memory allocator, set up for programs that write pages.
//
// Qt's PDF writer (the exporter's PDF files, and the window's printing and
// saving, which go through it too) takes buffers of tens of MiB to
// compress each page and gives them back when the page is done. glibc
// then hands that memory back to the kernel, and the next page takes it
// again and pays a page fault for every 4 KiB it touches: about a fifth of
// a PDF run. TuneAllocatorForPages keeps 64 MiB spare at the top of the
// heap instead, so that every page reuses the memory of the one before; the
// resident memory grows only by what a page actually touches.
//
// Call it first thing in main(), before any other thread starts.
#pragma once

namespace pikoran {

void TuneAllocatorForPages();

}  // namespace pikoran
