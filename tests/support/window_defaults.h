// SPDX-License-Identifier: MIT
// The options a sheet has when nothing was chosen: the window's controls at
// start, and the exporter without options. Written out here, not taken from
// the code's own defaults, so that a changed default shows.
#pragma once

#include "problem/worksheet_options.h"

namespace pikoran::test {

inline WorksheetOptions WindowDefaults() {
  return {.HourIndex = 0,
          .MinuteIndex = 0,
          .ZeroCheckIndex = 0,
          .HandIndex = 0,
          .AddLineIndex = 0,
          .CharacterIndex = 0,
          .LongHandColor = {255, 0, 0},
          .ShortHandColor = {0, 0, 0},
          .Qsentence = "いま何時ですか？"};
}

}  // namespace pikoran::test
