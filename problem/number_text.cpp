// SPDX-License-Identifier: MIT
#include "problem/number_text.h"

#include <cstdint>

#include "problem/error.h"

namespace pikoran {

std::string IntToStr(std::int32_t value) { return std::to_string(value); }

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  const auto fail = [&]() -> Error {
    // Every byte of the text goes into the message; a NUL byte, which would
    // end the message wherever it is read as C text, is shown as "\0".
    std::string whole;
    for (const char c : text) whole += c == '\0' ? std::string("\\0") : std::string(1, c);
    return Error("'" + whole + "' は整数ではありません");
  };

  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }

  if (i == text.size()) throw fail();

  // The magnitude may reach 2^31 for the most negative value; anything
  // past that is out of range, so stop accumulating there.
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit =
        base == 16 ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) throw fail();
    magnitude = magnitude * base + digit;
    if (magnitude > kLimit) throw fail();
  }

  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX || value < INT32_MIN) throw fail();
  return static_cast<std::int32_t>(value);
}

std::int32_t WrappingIncrement(std::int32_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}

}  // namespace pikoran
