// SPDX-License-Identifier: MIT
#include "problem/digital_time.h"

#include "problem/day_time.h"
#include "problem/number_text.h"

namespace pikoran {

// Turns a problem's decimal-text hour and minute into a clock string: DigitalTimes runs
// DigitalTimeOf over the problems, and DigitalText pads the minutes.
std::string DigitalText(int hour, int minute) {
  return std::to_string(hour) + (minute < 10 ? ":0" : ":") + std::to_string(minute);
}

std::string DigitalTimeOf(const ProblemSet& set, std::size_t k) {
  // A set with an empty AmpmList never enters here and keeps the dial's 1 to 12.
  if (k < set.AmpmList.size()) {
    const int day = DayMinuteOf(set, k);
    // 午後1時5分 is minute 785: 785 / 60 is 13 and 785 % 60 is 5, so "13:05".
    return DigitalText(day / 60, day % 60);
  }
  return DigitalText(StrToInt(set.HourList.at(k)), StrToInt(set.MinuteList.at(k)));
}

std::vector<std::string> DigitalTimes(const ProblemSet& set) {
  std::vector<std::string> times;
  for (std::size_t k = 0; k < set.HourList.size(); ++k) times.push_back(DigitalTimeOf(set, k));
  return times;
}

}  // namespace pikoran
