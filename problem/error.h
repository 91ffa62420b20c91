// SPDX-License-Identifier: MIT
// The one error type of the program. Every failure, wherever it happens,
// is thrown as an Error carrying the message the user will see; the
// window's error display (or the exporter's main) is the only catcher.
#pragma once

#include <stdexcept>
#include <string>

namespace pikoran {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace pikoran
