// SPDX-License-Identifier: MIT
#include "problem/elapsed.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "problem/day_time.h"
#include "problem/error.h"
#include "problem/make_data.h"
#include "problem/number_text.h"

namespace pikoran {

// Makes the answers of elapsed-time sheets by adding one signed span to each given time, words the
// question, and replaces repeated times. MakeElapsed sends dial times through AddMinutes and times
// of the whole day through AddDayMinutes, then puts the frame of each result under the given time.
// AddMinutes counts 12 as hour 0 and wraps twice to stay positive: 12:05 - 10 is 5 - 10 = -5,
// which becomes 715, or 11:55. MakeTimesDistinct asks TimesAllowed before it redraws, as its loop
// could not end with too few times to choose from.
DialTime AddMinutes(int hour, int minute, int span) {
  constexpr int kDial = 12 * 60;
  const int from = (hour % 12) * 60 + minute;
  const int to = ((from + span) % kDial + kDial) % kDial;
  return {to / 60 == 0 ? 12 : to / 60, to % 60};
}

ElapsedSheets MakeElapsed(const ProblemSet& given, int span, int characterIndex) {
  ElapsedSheets sheets;
  sheets.problem = given;
  // The copied frames fit the given times; they are dropped so that the loop can add one for each
  // result in the same order.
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
    // The child writes the result, so the frame must be the result's: in kana 3:25 + 5 needs ぷん
    // for 30, not the ふん of 25.
    sheets.problem.BlankList.push_back(sheets.answer.BlankList.back());
  }
  return sheets;
}

std::string ElapsedQuestion(int span, int characterIndex) {
  // The size and the sign are handled apart: -65 gives 1 and 5 here, and the sign only chooses
  // between 前 and 後.
  const int hours = std::abs(span) / 60;
  const int minutes = std::abs(span) % 60;
  const bool kana = characterIndex == 2;
  std::string length;
  if (hours > 0) length += IntToStr(hours) + (kana ? "じかん" : "時間");
  if (minutes > 0) length += IntToStr(minutes) + (kana ? KanaMinuteCounter(minutes) : "分");
  if (kana) return length + (span < 0 ? " まえ" : " あと") + "の じこくを かきましょう。";
  return length + (span < 0 ? "前" : "後") + "の時こくを書きましょう。";
}

namespace {

// The minutes an interval allows, as MakeData draws them.
int MinutesAllowed(int minuteIndex, bool withZero) {
  // These counts must agree with the values DrawMinute can return. Leaving out zero removes one
  // value: steps of 15 give 4 minutes with it, and 15, 30 and 45 without.
  switch (minuteIndex) {
    case 0:
      return 60;
    case 1:
      return 1;
    case 2:
      return withZero ? 12 : 11;
    case 3:
      return withZero ? 6 : 5;
    case 4:
      return withZero ? 4 : 3;
    case 5:
      return withZero ? 3 : 2;
    case 6:
      return withZero ? 2 : 1;
    default:
      return 0;
  }
}

// One minute drawn as the interval draws each of its minutes; the
// five-minute steps as one uniform draw of their own.
int DrawMinute(int minuteIndex, bool withZero, RandomSource& random) {
  // Without zero the draw is one value shorter and shifted up by one, so Random(3) + 1 gives 1 to
  // 3 and the minutes 15, 30 and 45.
  switch (minuteIndex) {
    case 0:
      return random.Random(60);
    case 2:
      return withZero ? random.Random(12) * 5 : (random.Random(11) + 1) * 5;
    case 3:
      return withZero ? random.Random(6) * 10 : (random.Random(5) + 1) * 10;
    case 4:
      return withZero ? random.Random(4) * 15 : (random.Random(3) + 1) * 15;
    case 5:
      return withZero ? random.Random(3) * 20 : (random.Random(2) + 1) * 20;
    case 6:
      return withZero ? random.Random(2) * 30 : 30;
    // Index 1 also ends here, as its only minute is 0.
    default:
      return 0;
  }
}

}  // namespace

int TimesAllowed(const WorksheetOptions& o) {
  // "任意間隔" and "０分間隔" ignore the zero-minute choice, as MakeData does.
  const bool withZero = o.ZeroCheckIndex == 0 || o.MinuteIndex <= 1;
  const int hours = o.HourIndex == 0 ? 12 : (o.HourIndex >= 1 && o.HourIndex <= 12 ? 1 : 0);
  // A fixed hour with steps of 15 and no zero allows 1 * 3 = 3 times, too few for a set of nine.
  return hours * MinutesAllowed(o.MinuteIndex, withZero);
}

bool HasRepeatedTimes(const ProblemSet& set) {
  const std::size_t count = std::min(set.HourList.size(), set.MinuteList.size());
  for (std::size_t k = 0; k < count; ++k) {
    for (std::size_t j = 0; j < k; ++j) {
      if (set.HourList[j] == set.HourList[k] && set.MinuteList[j] == set.MinuteList[k]) return true;
    }
  }
  return false;
}

void MakeTimesDistinct(ProblemSet& set, const WorksheetOptions& options, RandomSource& random) {
  const std::size_t count = std::min(set.HourList.size(), set.MinuteList.size());
  if (static_cast<std::size_t>(TimesAllowed(options)) < count) {
    throw Error("時刻の範囲の設定では、ちがう時こくが" + IntToStr(static_cast<int>(count)) +
                "こ作れません");
  }
  const bool withZero = options.ZeroCheckIndex == 0 || options.MinuteIndex <= 1;
  // Looks only at earlier problems, so the first of two equal times keeps its minute and the later
  // one changes. Going upward, a time once settled is not touched again.
  const auto repeats = [&](std::size_t k) {
    for (std::size_t j = 0; j < k; ++j) {
      if (set.HourList[j] == set.HourList[k] && set.MinuteList[j] == set.MinuteList[k]) return true;
    }
    return false;
  };
  for (std::size_t k = 0; k < count; ++k) {
    if (!repeats(k)) continue;
    while (repeats(k)) {
      // Only the minute is drawn; the hour stays, so a fixed hour still holds.
      set.MinuteList[k] = IntToStr(DrawMinute(options.MinuteIndex, withZero, random));
    }
    // A set made with a CharacterIndex outside 0..2 has no captions, and then there is nothing to
    // replace.
    if (k < set.AnsList.size() && k < set.BlankList.size()) {
      Captions c = MakeCaptions(set.HourList[k], set.MinuteList[k], options.CharacterIndex);
      set.AnsList[k] = std::move(c.answer);
      set.BlankList[k] = std::move(c.blank);
    }
  }
}

}  // namespace pikoran
