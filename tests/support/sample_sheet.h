// SPDX-License-Identifier: MIT
// A fixed problem set for tests, benchmarks and sample images: nine times
// that put the hands in different places (a full hour, quarter past,
// 1:59, half past, ...).
#pragma once

#include <array>

#include "problem/problem_set.h"

namespace pikoran::sample {

struct SampleTime {
  int hour;
  int minute;
};

// The nine times, problem k first.
inline constexpr std::array<SampleTime, 9> kSampleTimes = {
    {{12, 0}, {3, 15}, {1, 59}, {6, 30}, {9, 45}, {10, 10}, {4, 20}, {7, 38}, {11, 52}}};

// The nine times with their captions in the characters of
// `characterIndex` (0 none, 1 kanji, 2 kana).
ProblemSet FixedProblemSet(int characterIndex = 1);

}  // namespace pikoran::sample
