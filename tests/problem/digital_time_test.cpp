// SPDX-License-Identifier: MIT
// The time a digital clock shows, on the dial's twelve hours and on the
// 24-hour clock: the hour without a leading zero, the minutes with two
// digits, 午前0時 as 0, 午後0時 as 12 and the afternoon as 13 to 23.
#include "problem/digital_time.h"

#include <gtest/gtest.h>

#include "problem/day_time.h"
#include "problem/error.h"
#include "problem/make_data.h"

namespace pikoran {
namespace {

TEST(DigitalTime, TwelveHourTimesAsTheDialShowsThem) {
  const struct {
    const char* hour;
    const char* minute;
    const char* text;
  } cases[] = {{"3", "5", "3:05"},    {"3", "0", "3:00"},  {"12", "0", "12:00"},
               {"12", "59", "12:59"}, {"1", "10", "1:10"}, {"10", "4", "10:04"},
               {"11", "30", "11:30"}, {"9", "59", "9:59"}};
  for (const auto& c : cases) {
    ProblemSet set;
    AppendProblem(set, c.hour, c.minute, 1);
    EXPECT_EQ(DigitalTimeOf(set, 0), c.text) << c.hour << ":" << c.minute;
  }
}

TEST(DigitalTime, TwentyFourHourTimesOfTheWholeDay) {
  const struct {
    int dayMinute;
    const char* half;
    const char* text;
  } cases[] = {
      {0, "午前", "0:00"},
      {5, "午前", "0:05"},
      {59, "午前", "0:59"},
      {60, "午前", "1:00"},
      {11 * 60 + 59, "午前", "11:59"},
      {12 * 60, "午後", "12:00"},  // 午後0時: noon
      {12 * 60 + 59, "午後", "12:59"},
      {13 * 60, "午後", "13:00"},
      {15 * 60 + 5, "午後", "15:05"},
      {23 * 60 + 59, "午後", "23:59"},
  };
  for (const auto& c : cases) {
    ProblemSet set;
    AppendDayProblem(set, c.dayMinute, 1);
    EXPECT_EQ(set.AmpmList[0], c.half) << c.dayMinute;
    EXPECT_EQ(DigitalTimeOf(set, 0), c.text) << c.dayMinute;
  }
  // Every minute of the afternoon from 午後1時 on is 13:00 to 23:59.
  ProblemSet afternoon;
  for (int m = 13 * 60; m < kDayMinutes; ++m) AppendDayProblem(afternoon, m, 2);
  const std::vector<std::string> times = DigitalTimes(afternoon);
  ASSERT_EQ(times.size(), static_cast<std::size_t>(11 * 60));
  for (int m = 13 * 60; m < kDayMinutes; ++m) {
    EXPECT_EQ(times[static_cast<std::size_t>(m - 13 * 60)], DigitalText(m / 60, m % 60));
  }
  EXPECT_EQ(times.front(), "13:00");
  EXPECT_EQ(times.back(), "23:59");
}

TEST(DigitalTime, AnHourThatIsNoNumberThrows) {
  ProblemSet set;
  set.HourList = {"x"};
  set.MinuteList = {"5"};
  EXPECT_THROW(DigitalTimeOf(set, 0), Error);
}

}  // namespace
}  // namespace pikoran
