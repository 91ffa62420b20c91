// SPDX-License-Identifier: MIT
#include "problem/make_data.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "problem/day_time.h"
#include "problem/number_text.h"

namespace pikoran {

namespace {

// A one-digit number stands right-aligned in two columns.
std::string TwoColumns(const std::string& t) { return t.size() == 2 ? t : " " + t; }

// With index 0 the nine hours differ, since they are the front of a shuffled list of 1 to 12; a
// fixed hour is written nine times and takes no draw.
void AppendHours(int hourIndex, RandomSource& random, std::vector<std::string>& work,
                 std::vector<std::string>& hours) {
  if (hourIndex == 0) {
    for (int i = 1; i <= 12; ++i) work.push_back(IntToStr(i));
    // All twelve swaps are made though only nine entries are read: a later swap can still reach
    // the front, and the number of draws decides which ones the minutes get.
    for (int p = 0; p <= 11; ++p) {
      const int r = random.Random(12);
      std::swap(work[p], work[r]);
    }
    for (int k = 0; k <= 8; ++k) hours.push_back(work[k]);
  } else if (hourIndex >= 1 && hourIndex <= 12) {
    for (int k = 0; k <= 8; ++k) hours.push_back(IntToStr(hourIndex));
  }
}

// Nine distinct multiples of five from a shuffled list of the twelve
// five-minute steps. With zero allowed, the swap at position 0 always moves
// 0 away and nothing reaches position 0 again, so problem 0 never gets 0.
void AppendFiveMinuteSteps(bool withZero, RandomSource& random, std::vector<std::string>& work,
                           std::vector<std::string>& minutes) {
  // The list may still hold the twelve hours of AppendHours, which would otherwise stand in front
  // of the steps and be read as minutes.
  work.clear();
  for (int i = 0; i <= 11; ++i) work.push_back(IntToStr(i));
  // Without zero the shuffle starts at position 1 and r is never 0, so "0" stays at position 0 and
  // reading from position 1 passes it by.
  const int first = withZero ? 0 : 1;
  for (int p = first; p <= 11; ++p) {
    const int r = random.Random(11) + 1;
    std::swap(work[p], work[r]);
  }
  for (int k = 0; k <= 8; ++k) {
    // The list holds step numbers, so an entry of "7" becomes "35".
    minutes.push_back(IntToStr(5 * StrToInt(work[k + first])));
  }
}

void AppendMinutes(int minuteIndex, int zeroCheckIndex, RandomSource& random,
                   std::vector<std::string>& work, std::vector<std::string>& minutes) {
  const bool withZero = zeroCheckIndex == 0;
  // Calls value once for each of the nine problems, so these minutes may repeat, unlike the
  // shuffled five-minute steps.
  const auto each = [&](auto value) {
    for (int k = 0; k <= 8; ++k) minutes.push_back(IntToStr(value()));
  };
  switch (minuteIndex) {
    case 0:
      each([&] { return random.Random(60); });
      break;
    case 1:
      each([] { return 0; });
      break;
    case 2:
      AppendFiveMinuteSteps(withZero, random, work, minutes);
      break;
    case 3:
      each([&] { return withZero ? random.Random(6) * 10 : (random.Random(5) + 1) * 10; });
      break;
    case 4:
      each([&] { return withZero ? random.Random(4) * 15 : (random.Random(3) + 1) * 15; });
      break;
    case 5:
      each([&] { return withZero ? random.Random(3) * 20 : (random.Random(2) + 1) * 20; });
      break;
    case 6:
      // Without zero 30 is the only minute left, and no draw is taken.
      each([&] { return withZero ? random.Random(2) * 30 : 30; });
      break;
    default:
      break;
  }
}

}  // namespace

std::string KanaMinuteCounter(int minutes) {
  // じゅっぷん, いっぷん, さんぷん, よんぷん, ろっぷん, はっぷん; にふん, ごふん,
  // ななふん, きゅうふん: as the textbooks read them.
  const int last = minutes % 10;
  // Only the last digit counts: 25 gives 5 and ふん, 30 gives 0 and ぷん.
  const bool pun = last == 0 || last == 1 || last == 3 || last == 4 || last == 6 || last == 8;
  return pun ? "ぷん" : "ふん";
}

Captions MakeCaptions(const std::string& hour, const std::string& minute, int characterIndex,
                      AnswerForms forms) {
  const std::string H = TwoColumns(hour);
  const std::string M = TwoColumns(minute);
  // The comparison is with the text as IntToStr writes it; "00" would not count as on the hour.
  const bool zero = minute == "0";
  // Half past, in the fifteen columns of the other captions: 時 (じ) where
  // a time on the hour has it, 半 (はん) in the minutes' place.
  if (forms.half && minute == "30") {
    // This must come before the general captions, which would write 30 as a number. Only the kanji
    // and kana frames change, because the frame without words is the same for every time.
    switch (characterIndex) {
      case 0:
        return {"(    " + H + " 時 半 )", "(             )"};
      case 1:
        return {"(    " + H + " 時 半 )", "(       時    )"};
      case 2:
        return {"(   " + H + " じ はん)", "(       じ    )"};
      default:
        return {};
    }
  }

  switch (characterIndex) {
    case 0:
    case 1: {
      Captions c;
      // The padding keeps the columns in line: hour 10 and minute 5 give "( 10 時  5 分 )".
      c.answer = zero ? "(    " + H + " 時    )" : "( " + H + " 時 " + M + " 分 )";
      if (characterIndex == 0) {
        c.blank = "(             )";
      } else {
        c.blank = zero ? "(       時    )" : "(   時    分  )";
      }
      return c;
    }
    case 2: {
      if (zero) return {"(    " + H + " じ    )", "(       じ    )"};
      // The last digit is enough for the counter. It is read straight from the text, so minute
      // must be one or two digits and not empty.
      const char last = minute.size() == 2 ? minute[1] : minute[0];
      const std::string counter = KanaMinuteCounter(last - '0');
      return {"(" + H + " じ " + M + " " + counter + ")", "(   じ   " + counter + " )"};
    }
    default:
      return {};
  }
}

void AppendProblem(ProblemSet& set, const std::string& hour, const std::string& minute,
                   int characterIndex) {
  // The forms are left at their default, so 30 minutes is written as a number here. For an index
  // outside 0..2 empty captions are still added, which keeps the four lists equally long.
  Captions c = MakeCaptions(hour, minute, characterIndex);
  set.HourList.push_back(hour);
  set.MinuteList.push_back(minute);
  set.AnsList.push_back(std::move(c.answer));
  set.BlankList.push_back(std::move(c.blank));
}

void WriteCaptions(ProblemSet& set, int characterIndex, AnswerForms forms) {
  const std::size_t count = std::min(set.HourList.size(), set.MinuteList.size());
  set.AnsList.clear();
  set.BlankList.clear();
  // The old captions are already gone at this point, so an index outside 0..2 leaves both lists
  // empty.
  if (characterIndex < 0 || characterIndex > 2) return;
  for (std::size_t k = 0; k < count; ++k) {
    // Times of the whole day have hours written 0..11 and need their half, so they go through the
    // minute of the day instead of the hour's text.
    Captions c = k < set.AmpmList.size()
                     ? DayCaptions(DayMinuteOf(set, k), characterIndex, forms)
                     : MakeCaptions(set.HourList[k], set.MinuteList[k], characterIndex, forms);
    set.AnsList.push_back(std::move(c.answer));
    set.BlankList.push_back(std::move(c.blank));
  }
}

void MakeData(const WorksheetOptions& options, RandomSource& random, ProblemSet& set) {
  set.Clear();
  std::vector<std::string> work;

  // Hours come before minutes, and the order matters: with HourIndex 0 they use up twelve draws,
  // so exchanging the two steps would give other times from the same source.
  AppendHours(options.HourIndex, random, work, set.HourList);
  AppendMinutes(options.MinuteIndex, options.ZeroCheckIndex, random, work, set.MinuteList);

  // The times are kept without captions.
  if (options.CharacterIndex < 0 || options.CharacterIndex > 2) return;
  // If either index was outside its list that list is empty, the count is 0 and no captions are
  // made, though the other list may hold nine entries.
  const std::size_t count = std::min(set.HourList.size(), set.MinuteList.size());
  for (std::size_t k = 0; k < count; ++k) {
    Captions c = MakeCaptions(set.HourList[k], set.MinuteList[k], options.CharacterIndex);
    set.AnsList.push_back(std::move(c.answer));
    set.BlankList.push_back(std::move(c.blank));
  }
}

}  // namespace pikoran
