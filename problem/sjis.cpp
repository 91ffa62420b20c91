// SPDX-License-Identifier: MIT
#include "problem/sjis.h"

namespace pikoran {

std::size_t ShiftJisLength(std::string_view utf8) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = byte(i);
    std::size_t expected = 0;  // continuation bytes the lead announces
    char32_t code = lead;
    if (lead >= 0xC2 && lead <= 0xDF) {
      expected = 1;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      expected = 2;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      expected = 3;
      code = lead & 0x07;
    }
    std::size_t got = 0;
    while (got < expected && i + 1 + got < utf8.size() && (byte(i + 1 + got) & 0xC0) == 0x80) {
      code = (code << 6) | (byte(i + 1 + got) & 0x3F);
      ++got;
    }
    i += 1 + got;
    // Malformed text (a stray continuation byte, a byte no character starts
    // with, a character cut short) counts as one character for each broken
    // piece, two bytes wide, as the replacement character a decoder shows
    // for it; the characters after it keep their own lengths.
    const bool broken = lead >= 0x80 && (expected == 0 || got < expected);
    const bool single = !broken && (code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F));
    length += single ? 1 : 2;
  }
  return length;
}

}  // namespace pikoran
