// SPDX-License-Identifier: MIT
#include "problem/sjis.h"

namespace pikoran {

std::size_t ShiftJisLength(std::string_view utf8) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t bytes = 1;
    char32_t code = lead;
    if (lead >= 0xF0) {
      bytes = 4;
      code = lead & 0x07;
    } else if (lead >= 0xE0) {
      bytes = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xC0) {
      bytes = 2;
      code = lead & 0x1F;
    }
    for (std::size_t j = 1; j < bytes && i + j < utf8.size(); ++j) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + j]) & 0x3F);
    }
    i += bytes;
    const bool single = code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F);
    length += single ? 1 : 2;
  }
  return length;
}

}  // namespace pikoran
