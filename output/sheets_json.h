// SPDX-License-Identifier: MIT
// The problem sets of a run as one JSON document.
#pragma once

#include <string>
#include <vector>

#include "output/sheets.h"

namespace pikoran {

// {"sheets": [{"number": N, "problems": [{"hour", "minute", "answer",
// "blank"}, ...]}, ...]} in UTF-8, one entry a sheet, one problem a clock.
// An elapsed-time sheet adds "elapsed" (its span in minutes, negative
// before) and to each problem its "result": hour, minute and written
// answer. A duration sheet has "duration": {"min", "max"} instead, and each
// of its problems "start" and "end" (each as "result"), "minutes", the
// written "answer" and the "blank" frame. On sheets of the whole day every
// time adds "ampm" ("午前" or "午後") and its "hour" is 0..11, as written.
// Every sheet carries the "question" it asks.
// Keys stand in alphabetical order within each object.
std::string SheetsJson(const std::vector<NumberedSheet>& sheets, const std::string& question);

}  // namespace pikoran
