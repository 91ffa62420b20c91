// SPDX-License-Identifier: MIT
#include "problem/duration.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "problem/day_time.h"
#include "problem/error.h"
#include "problem/number_text.h"

namespace pikoran {

namespace {

// Builds duration sheets by counting first and drawing second. The DurationPool constructor counts
// the pairs of start and span under each end rule in turn and stops at the first that fills a
// sheet; Draw then turns random numbers below that count into different pairs. AppendPair makes
// each pair two clocks, a span and its captions. Draw finds a pair by walking the spans again with
// EndAllowed, so the rule and lists left by the constructor must stay as they were when counted.
constexpr int kDialMinutes = 12 * 60;

// The step of the minutes an interval choice (MinuteIndex) allows.
int MinuteStep(int minuteIndex) {
  switch (minuteIndex) {
    case 1:
      return 60;
    case 2:
      return 5;
    case 3:
      return 10;
    case 4:
      return 15;
    case 5:
      return 20;
    case 6:
      return 30;
    default:
      return 1;
  }
}

// Whether a time's minute lies on the options' grid; minute 0 counts only
// when `zeroRule` is asked and the options leave it out (which "any" and
// "０分間隔" ignore, as MakeData does).
bool OnGrid(int time, const WorksheetOptions& o, bool zeroRule) {
  const int minute = time % 60;
  if (minute % MinuteStep(o.MinuteIndex) != 0) return false;
  const bool zeroLeftOut = zeroRule && o.ZeroCheckIndex == 1 && o.MinuteIndex >= 2;
  return !(zeroLeftOut && minute == 0);
}

bool InHour(int time, const WorksheetOptions& o) {
  // Both sides are taken modulo 12, so HourIndex 12 matches hour 0, and on the whole day HourIndex
  // 3 matches both 3 and 15.
  return o.HourIndex == 0 || time / 60 % 12 == o.HourIndex % 12;
}

void AppendTime(ProblemSet& set, int time, bool ampm, int characterIndex) {
  if (ampm) {
    AppendDayProblem(set, time, characterIndex);
    return;
  }
  // The first hour of the dial is written 12, so minute 35 becomes 12:35.
  const int hour = time / 60 == 0 ? 12 : time / 60;
  AppendProblem(set, IntToStr(hour), IntToStr(time % 60), characterIndex);
}

}  // namespace

std::string DurationQuestion(DurationRange range, int characterIndex) {
  if (characterIndex == 2) {
    return std::string("はじめの じこくから おわりの じこくまで ") +
           (AsksHours(range) ? "なんじかん なんぷん" : "なんぷんかん") + " ですか。";
  }
  return std::string("はじめの時こくから おわりの時こくまで ") +
         (AsksHours(range) ? "何時間何分" : "何分間") + "ですか。";
}

Captions SpanCaptions(int minutes, bool hours, int characterIndex) {
  const bool kana = characterIndex == 2;
  if (!hours) {
    // The counter follows the whole number of minutes: 25 ends in 5 and gives ふんかん, 30 gives ぷんかん.
    const std::string unit = kana ? KanaMinuteCounter(minutes) + "かん" : "分間";
    return {IntToStr(minutes) + unit, "(\u3000\u3000\u3000)" + unit};
  }
  const int h = minutes / 60;
  const int m = minutes % 60;
  const std::string hourWord = kana ? "じかん" : "時間";
  const std::string minuteWord = kana ? KanaMinuteCounter(m) : "分";
  std::string answer;
  // A part that is zero is left out of the answer, so 120 is "2時間" and 40 is "40分"; the frame
  // below keeps both words and so does not give this away.
  if (h > 0) answer += IntToStr(h) + hourWord;
  if (m > 0) answer += IntToStr(m) + minuteWord;
  return {answer, "(\u3000\u3000)" + hourWord + "(\u3000\u3000)" + minuteWord};
}

int SpanBetween(int start, int end, bool ampm) {
  const int period = ampm ? kDayMinutes : kDialMinutes;
  // In C++ the remainder of a negative number is negative, hence the second step: on the dial
  // 11:50 to 12:35 is 35 - 710 = -675, and -675 + 720 = 45. The last % brings a difference that
  // was not negative back below the period.
  return ((end - start) % period + period) % period;
}

void AppendPair(DurationSet& set, int start, int end, bool ampm, bool hours, int characterIndex) {
  AppendTime(set.start, start, ampm, characterIndex);
  AppendTime(set.end, end, ampm, characterIndex);
  const int span = SpanBetween(start, end, ampm);
  Captions c = SpanCaptions(span, hours, characterIndex);
  set.SpanList.push_back(span);
  set.AnsList.push_back(std::move(c.answer));
  set.BlankList.push_back(std::move(c.blank));
}

DurationPool::DurationPool(const WorksheetOptions& options, DurationRange range, bool ampm)
    : options_(options),
      range_(range),
      ampm_(ampm),
      longest_(std::min(range.max, LongestSpan(ampm))) {
  const int period = ampm ? kDayMinutes : kDialMinutes;
  std::int64_t most = 0;
  int mostRule = 1;
  // The loop variable is the member itself because CountSpans reads it through EndAllowed. The
  // lists are emptied for each rule, so they hold the starts of the last rule tried.
  for (rule_ = 1; rule_ <= 3; ++rule_) {
    starts_.clear();
    cumulative_.clear();
    total_ = 0;
    for (int start = 0; start < period; ++start) {
      if (!OnGrid(start, options_, true) || !InHour(start, options_)) continue;
      const int spans = CountSpans(start);
      if (spans == 0) continue;
      total_ += spans;
      starts_.push_back(start);
      // Running totals let Draw find a start by binary search: starts with 3, 2 and 4 spans store
      // 3, 5 and 9.
      cumulative_.push_back(static_cast<int>(total_));
    }
    if (total_ >= kPairsPerSheet) return;
    // Only a strictly larger count replaces the earlier one, so on a tie the stricter rule is
    // kept.
    if (total_ > most) most = total_, mostRule = rule_;
  }
  // No rule gives a whole sheet: keep the count of the richest for the
  // message; Draw refuses.
  rule_ = mostRule;
  total_ = most;
}

bool DurationPool::EndAllowed(int end) const {
  switch (rule_) {
    case 1:
      return OnGrid(end, options_, true) && InHour(end, options_);
    case 2:
      return OnGrid(end, options_, true);
    default:
      return OnGrid(end, options_, false);
  }
}

int DurationPool::CountSpans(int start) const {
  int count = 0;
  const int period = ampm_ ? kDayMinutes : kDialMinutes;
  // If range_.min is above longest_, as 720 is on the dial, the loop does not run and the start
  // counts as having no span.
  for (int span = range_.min; span <= longest_; ++span) {
    count += EndAllowed((start + span) % period);
  }
  return count;
}

DurationSet DurationPool::Draw(RandomSource& random) const {
  if (total_ < kPairsPerSheet) {
    throw Error("時間の長さが " + IntToStr(range_.min) + "〜" + IntToStr(range_.max) +
                " 分になる時計の組が " + IntToStr(kPairsPerSheet) + " 組作れません");
  }
  const int period = ampm_ ? kDayMinutes : kDialMinutes;
  std::vector<std::pair<int, int>> chosen;  // start and span
  // The check above guarantees enough different pairs for this loop to finish; a pair already
  // chosen only costs another draw.
  while (chosen.size() < static_cast<std::size_t>(kPairsPerSheet)) {
    const int pick = random.Random(static_cast<int>(total_));
    // The start whose pairs hold `pick`, and the pick's place among them.
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), pick);
    const std::size_t i = static_cast<std::size_t>(std::distance(cumulative_.begin(), it));
    // With totals 3, 5 and 9, pick 3 falls to the second start at place 0, and pick 8 to the third
    // at place 3.
    int place = pick - (i == 0 ? 0 : cumulative_[i - 1]);
    const int start = starts_[i];
    int span = range_.min;
    for (;; ++span) {
      // place goes down only at an allowed end, because && skips the right side otherwise. It
      // started below this start's count of spans, so the loop ends within longest_.
      if (EndAllowed((start + span) % period) && place-- == 0) break;
    }
    const std::pair<int, int> pair{start, span};
    if (std::find(chosen.begin(), chosen.end(), pair) == chosen.end()) chosen.push_back(pair);
  }
  DurationSet set;
  for (const auto& [start, span] : chosen) {
    AppendPair(set, start, (start + span) % period, ampm_, AsksHours(range_),
               options_.CharacterIndex);
  }
  return set;
}

}  // namespace pikoran
