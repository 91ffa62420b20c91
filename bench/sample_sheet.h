// A fixed problem set for benchmarks and sample images: nine times that
// show the hands in different places, with kanji captions.
#pragma once

#include <array>
#include <utility>

#include "make_data.h"
#include "problem_set.h"

namespace pikoran::sample {

inline ProblemSet FixedProblemSet() {
  constexpr std::array<std::pair<const char*, const char*>, 9> kTimes = {{{"12", "0"},
                                                                          {"3", "15"},
                                                                          {"1", "59"},
                                                                          {"6", "30"},
                                                                          {"9", "45"},
                                                                          {"10", "10"},
                                                                          {"4", "20"},
                                                                          {"7", "38"},
                                                                          {"11", "52"}}};
  ProblemSet set;
  for (const auto& [hour, minute] : kTimes) AppendProblem(set, hour, minute, 1);
  return set;
}

}  // namespace pikoran::sample
