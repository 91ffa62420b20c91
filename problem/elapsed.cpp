// SPDX-License-Identifier: MIT
#include "problem/elapsed.h"

#include <cstdlib>
#include <string>

#include "problem/day_time.h"
#include "problem/make_data.h"
#include "problem/number_text.h"

namespace pikoran {

DialTime AddMinutes(int hour, int minute, int span) {
  constexpr int kDial = 12 * 60;
  const int from = (hour % 12) * 60 + minute;
  const int to = ((from + span) % kDial + kDial) % kDial;
  return {to / 60 == 0 ? 12 : to / 60, to % 60};
}

ElapsedSheets MakeElapsed(const ProblemSet& given, int span, int characterIndex) {
  ElapsedSheets sheets;
  sheets.problem = given;
  sheets.problem.BlankList.clear();
  const bool wholeDay = !given.AmpmList.empty();
  for (std::size_t k = 0; k < given.HourList.size() && k < given.MinuteList.size(); ++k) {
    if (wholeDay) {
      AppendDayProblem(sheets.answer, AddDayMinutes(DayMinuteOf(given, k), span), characterIndex);
    } else {
      const DialTime result =
          AddMinutes(StrToInt(given.HourList[k]), StrToInt(given.MinuteList[k]), span);
      AppendProblem(sheets.answer, IntToStr(result.hour), IntToStr(result.minute), characterIndex);
    }
    sheets.problem.BlankList.push_back(sheets.answer.BlankList.back());
  }
  return sheets;
}

std::string ElapsedQuestion(int span) {
  const int hours = std::abs(span) / 60;
  const int minutes = std::abs(span) % 60;
  std::string length;
  if (hours > 0) length += IntToStr(hours) + "時間";
  if (minutes > 0) length += IntToStr(minutes) + "分";
  return length + (span < 0 ? "前" : "後") + "の時こくを書きましょう。";
}

}  // namespace pikoran
