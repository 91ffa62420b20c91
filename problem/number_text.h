// SPDX-License-Identifier: MIT
// Number <-> text conversions used across the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pikoran {

// Plain decimal text: "7", "12", "-2".
std::string IntToStr(std::int32_t value);

// Text to a 32-bit integer. Accepts leading ASCII spaces, an optional "+"
// or "-", then either decimal digits or a hexadecimal number introduced by
// "$", "x", "X", "0x" or "0X", with a value inside the 32-bit range.
// Anything else (empty text, trailing characters, full-width digits, a
// value out of range) throws Error("'<text>' は整数ではありません"), with
// every byte of the text and a NUL byte written as "\0".
std::int32_t StrToInt(std::string_view text);

// The 32-bit sum that wraps: 2147483647 + 1 gives -2147483648.
std::int32_t WrappingIncrement(std::int32_t value);

}  // namespace pikoran
