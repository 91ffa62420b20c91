// SPDX-License-Identifier: MIT
// Shift_JIS lengths of UTF-8 text.
//
// Text is held as UTF-8; the lengths the worksheet relies on (15-byte
// captions, for instance) are Shift_JIS byte counts: 1 for ASCII and
// half-width katakana, 2 for every other character. Malformed UTF-8 counts
// 2 for each broken piece, as the replacement character shown for it.
#pragma once

#include <cstddef>
#include <string_view>

namespace pikoran {

std::size_t ShiftJisLength(std::string_view utf8);

}  // namespace pikoran
