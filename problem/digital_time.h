// SPDX-License-Identifier: MIT
// The time a digital clock shows.
//
// Digital clocks in the first- and second-grade books show the hour without
// a leading zero and the minutes with two digits: 「3:05」, 「12:40」. On
// the twelve-hour clock the hour is the dial's, 1 to 12; on the 24-hour
// clock (24時間制) the hour of the day, 0 to 23: 午前0時5分 is 「0:05」,
// 午後0時 「12:00」 and 午後1時 「13:00」.
#pragma once

#include <string>
#include <vector>

#include "problem/problem_set.h"

namespace pikoran {

// "H:MM" for an hour and a minute as given (no range check).
std::string DigitalText(int hour, int minute);

// The digital time of problem k of `set`: on a set of the whole day
// (AmpmList) on the 24-hour clock, else on the dial's twelve hours.
// Throws Error for an hour or minute that is not a number.
std::string DigitalTimeOf(const ProblemSet& set, std::size_t k);

// What a digital-clock sheet asks: to read each dial and write its time in
// the digital display (Read), or to draw the hands of the time the display
// shows (Draw); and the digital times, one a clock.
struct DigitalSet {
  bool draw = false;
  std::vector<std::string> TimeList;

  friend bool operator==(const DigitalSet&, const DigitalSet&) = default;
};

// The digital times of every problem of `set`.
std::vector<std::string> DigitalTimes(const ProblemSet& set);

}  // namespace pikoran
