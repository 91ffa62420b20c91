// SPDX-License-Identifier: MIT
// The --help text of pikoran-sheet. The manual page is made from it.
#pragma once

#include <string>

namespace pikoran {

std::string ExportUsage();

}  // namespace pikoran
