// SPDX-License-Identifier: MIT
#include "problem/day_time.h"

#include <string>
#include <utility>

#include "problem/number_text.h"

namespace pikoran {

// Turns minutes counted from midnight into Japanese captions with a morning or afternoon prefix,
// and stores them as problems in the parallel lists of a ProblemSet. SpreadOverDay rebuilds a set
// of dial times through AppendDayProblem, which takes its texts from DayCaptions; DayMinuteOf
// reads a stored entry back into minutes.
std::string AmpmOf(int dayMinute) { return dayMinute < kDayMinutes / 2 ? "午前" : "午後"; }

// Noon gives 0, not 12: 720 / 60 % 12.
int WrittenHour(int dayMinute) { return dayMinute / 60 % 12; }

// The remainder of a negative sum is negative, so a day is added and reduced again: 10 - 30 gives
// -20, then 1420 (23:40).
int AddDayMinutes(int dayMinute, int span) {
  return ((dayMinute + span) % kDayMinutes + kDayMinutes) % kDayMinutes;
}

Captions DayCaptions(int dayMinute, int characterIndex, AnswerForms forms) {
  const std::string half = AmpmOf(dayMinute);
  const std::string hour = IntToStr(WrittenHour(dayMinute));
  const int minute = dayMinute % 60;
  const std::string written = minute == 0 ? "" : IntToStr(minute);
  // Must precede the special forms, which would otherwise caption an unknown index.
  if (characterIndex < 0 || characterIndex > 2) return {};
  const bool kana = characterIndex == 2;
  if (forms.noon && dayMinute == kDayMinutes / 2) {
    return {kana ? "しょうご" : "正午", "(               )"};
  }
  if (forms.half && minute == 30) {
    if (kana) return {half + hour + "じはん", "(         じ    )"};
    return {half + hour + "時半", characterIndex == 0 ? "(               )" : "(         時    )"};
  }
  switch (characterIndex) {
    case 0:
    case 1: {
      Captions c{half + hour + "時" + (minute == 0 ? "" : written + "分"), {}};
      if (characterIndex == 0) {
        c.blank = "(               )";
      } else {
        c.blank = minute == 0 ? "(         時    )" : "(       時    分)";
      }
      return c;
    }
    case 2: {
      if (minute == 0) return {half + hour + "じ", "(         じ    )"};
      const std::string counter = KanaMinuteCounter(minute);
      return {half + hour + "じ" + written + counter, "(       じ   " + counter + ")"};
    }
    default:
      return {};
  }
}

// Each list grows by one, so an index names the same problem in all of them.
void AppendDayProblem(ProblemSet& set, int dayMinute, int characterIndex) {
  Captions c = DayCaptions(dayMinute, characterIndex);
  set.HourList.push_back(IntToStr(WrittenHour(dayMinute)));
  set.MinuteList.push_back(IntToStr(dayMinute % 60));
  set.AnsList.push_back(std::move(c.answer));
  set.BlankList.push_back(std::move(c.blank));
  set.AmpmList.push_back(AmpmOf(dayMinute));
}

int DayMinuteOf(const ProblemSet& set, std::size_t k) {
  const int afternoon = set.AmpmList.at(k) == "午後" ? kDayMinutes / 2 : 0;
  // A written 12 counts as 0; afternoon, 1 and 5 give 720 + 60 + 5 = 785.
  return afternoon + StrToInt(set.HourList.at(k)) % 12 * 60 + StrToInt(set.MinuteList.at(k));
}

void SpreadOverDay(ProblemSet& set, RandomSource& random, int characterIndex) {
  const ProblemSet dial = std::move(set);
  set.Clear();
  for (std::size_t k = 0; k < dial.HourList.size() && k < dial.MinuteList.size(); ++k) {
    // Multiplied before halving: a draw of 1 gives 720.
    const int half = random.Random(2) * kDayMinutes / 2;
    AppendDayProblem(set,
                     half + StrToInt(dial.HourList[k]) % 12 * 60 + StrToInt(dial.MinuteList[k]),
                     characterIndex);
  }
}

}  // namespace pikoran
