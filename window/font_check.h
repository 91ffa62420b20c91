// SPDX-License-Identifier: MIT
// What the window says at start when the sheet's fonts are missing.
#pragma once

#include <string>
#include <vector>

#include "qtcanvas/fonts.h"

namespace pikoran {

// The error box's message for the faces in `missing` (see
// MissingSheetFonts), empty when none is missing. The font and package
// names stand in Latin letters: without a Japanese font the rest of the
// text may show as boxes.
std::string MissingFontsMessage(const std::vector<MissingFont>& missing);

}  // namespace pikoran
