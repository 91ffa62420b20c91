// SPDX-License-Identifier: MIT
// Caption tables write a half-width space as "␣", so that it can be counted.
#pragma once

#include <string>

namespace pikoran::test {

// `text` with every "␣" turned into one half-width space.
inline std::string Spaces(std::string text) {
  const std::string mark = "␣";
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
    text.replace(at, mark.size(), " ");
  }
  return text;
}

}  // namespace pikoran::test
