// SPDX-License-Identifier: MIT
// Which sheets the page makes: the window's options, the sheet type of 問題
// and a class set, checked as the window checks them, and the sheets made
// from a seed as pikoran-sheet makes them.
//
// This is the page's own small copy of what output/sheets.cpp does for the
// desktop programs (which is tied to Qt's page layouts); it gives way to the
// shared sheet/ layer once that exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "problem/duration.h"
#include "problem/problem_set.h"
#include "problem/worksheet_options.h"
#include "render/sheet.h"

namespace pikoran::web {

struct WebJob {
  WorksheetOptions worksheet;
  Layout layout;            // 9, 6 or 4 clocks
  int elapsed = 0;          // 時こくと時間: minutes after (> 0) or before (< 0); 0 none
  DurationRange duration;   // 時間の長さ: the spans; none on other sheets
  bool ampm = false;        // 午前・午後 on elapsed-time and duration sheets
  std::int32_t number = 1;  // the first sheet's number
  int sheets = 1;           // a class set: 1..200 different sheets
  std::uint32_t seed = 0;   // the random source's seed
};

// The window's message for options it would refuse, without the full stop
// its error display adds; empty when the job can be made.
std::string Refusal(const WebJob& job);

struct WebSheet {
  std::int32_t number;
  ProblemSet set;      // the problem sheet's clocks
  ProblemSet results;  // of an elapsed-time sheet: the answer sheet's clocks
  DurationSet pairs;   // of a duration sheet
};

// The job's sheets, drawn from one source seeded with job.seed, in order:
// the same draws as pikoran-sheet --seed makes for the same options.
// Throws Error as the generator does.
std::vector<WebSheet> MakeSheets(const WebJob& job);

// Draws sheet `sheet` of the job (kind 0 the problem sheet, 1 its answer
// sheet) on a target of width x height device pixels.
void DrawSheet(Canvas& canvas, int width, int height, int kind, const WebJob& job,
               const WebSheet& sheet);

}  // namespace pikoran::web
