// SPDX-License-Identifier: MIT
#include "tests/support/sample_sheet.h"

#include <string>

#include "problem/make_data.h"

namespace pikoran::sample {

// Appends kSampleTimes in order, with hour and minute as plain decimal text without padding: 12:00
// goes in as "12" and "0".
ProblemSet FixedProblemSet(int characterIndex) {
  ProblemSet set;
  for (const SampleTime& t : kSampleTimes) {
    AppendProblem(set, std::to_string(t.hour), std::to_string(t.minute), characterIndex);
  }
  return set;
}

}  // namespace pikoran::sample
