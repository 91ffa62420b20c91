// SPDX-License-Identifier: MIT
// Duration problems: how long is it from one clock to another (何分間,
// 何時間何分)?
//
// A problem is a pair of clocks, the start (はじめ) and the end (おわり), and
// the span between them, always counted forward from the start. Times are
// given as minutes: of the twelve-hour dial (0..719, 0 standing for 12:00)
// on an ordinary sheet, or of the whole day (0..1439, see day_time.h) on a
// sheet of 午前・午後.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "problem/make_data.h"
#include "problem/problem_set.h"
#include "problem/random_source.h"
#include "problem/worksheet_options.h"

namespace pikoran {

// The spans a duration sheet may ask for, in minutes: 1 <= min <= max <=
// 720. A max of 0 is no duration sheet.
struct DurationRange {
  int min = 0;
  int max = 0;

  bool On() const { return max > 0; }
  friend constexpr bool operator==(DurationRange, DurationRange) = default;
};

// The pairs of clocks on one duration sheet.
inline constexpr int kPairsPerSheet = 6;

// The longest span a pair can show: on the dial alone a span of twelve
// hours would show the same time twice (and could as well be none), so it
// stays below; with 午前・午後 twelve hours can be told.
inline int LongestSpan(bool ampm) { return ampm ? 720 : 719; }

// Whether a sheet of `range` asks for hours and minutes (何時間何分): when
// its spans may reach an hour. Otherwise it asks for minutes (何分間).
inline bool AsksHours(DurationRange range) { return range.max >= 60; }

// "はじめの時こくから おわりの時こくまで 何分間ですか。", or "…何時間何分ですか。"
// when the sheet asks for hours; with the hiragana captions (characterIndex
// 2) "はじめの じこくから おわりの じこくまで なんぷんかん ですか。" or
// "… なんじかん なんぷん ですか。".
std::string DurationQuestion(DurationRange range, int characterIndex = 0);

// The span `minutes` (1..720) written out, and the frame the child writes
// it into, as the sheet asks (`hours`), in the characters of
// `characterIndex` (0 none and 1 kanji alike, 2 kana):
// - minutes: "25分間" in "(　　　)分間"; "25ふんかん" in "(　　　)ふんかん";
// - hours: "1時間10分", "2時間", "40分" in "(　　)時間(　　)分";
//   "1じかん10ぷん", "2じかん" in "(　　)じかん(　　)ぷん".
// The kana counter word (ふん or ぷん, in the frame too) is the answer's,
// by the rule of the nine-clock sheet's captions.
Captions SpanCaptions(int minutes, bool hours, int characterIndex);

// The span from `start` to `end`, forward round the dial (ampm false) or
// the day (ampm true): 11:50 to 12:35 is 45; 午後11時50分 to 午前0時10分
// is 20. Equal times give 0.
int SpanBetween(int start, int end, bool ampm);

// The pairs of one sheet: entry k of every list belongs to problem k, on
// the sheet in row k / 2, column k % 2.
struct DurationSet {
  ProblemSet start;                    // the はじめ clocks, each time with its own captions
  ProblemSet end;                      // the おわり clocks
  std::vector<int> SpanList;           // minutes from start to end
  std::vector<std::string> AnsList;    // the span written out
  std::vector<std::string> BlankList;  // the frame under the pair

  friend bool operator==(const DurationSet&, const DurationSet&) = default;
};

// Appends the pair `start` to `end` (minutes of the dial, or of the day
// with ampm) with its span and their captions.
void AppendPair(DurationSet& set, int start, int end, bool ampm, bool hours, int characterIndex);

// Every pair that the time options allow for a range, and random sheets of
// them. The start obeys the hour, the minute interval and minute 0 as
// MakeData would; the end obeys them as far as the range lets it, in this
// order of preference, the first that gives a whole sheet of different
// pairs:
//   1. the end obeys all three (a fixed hour holds both clocks);
//   2. the end obeys the interval and minute 0, in any hour;
//   3. the end obeys the interval, minute 0 allowed.
// Spans run from range.min to range.max, at most LongestSpan(ampm).
class DurationPool {
 public:
  DurationPool(const WorksheetOptions& options, DurationRange range, bool ampm);

  // How many different pairs the sheets choose from: fewer than
  // kPairsPerSheet when no rule gives a whole sheet.
  std::int64_t Pairs() const { return total_; }

  // A sheet of kPairsPerSheet different pairs, each drawn with equal chance
  // from all of them (one draw of Random a pair, again for a pair already
  // on the sheet), with captions in the options' characters. Throws Error
  // when there are fewer pairs than a sheet needs.
  DurationSet Draw(RandomSource& random) const;

 private:
  bool EndAllowed(int end) const;
  int CountSpans(int start) const;

  WorksheetOptions options_;
  DurationRange range_;
  bool ampm_;
  int rule_ = 1;
  int longest_;
  std::vector<int> starts_;      // the starts that have a span
  std::vector<int> cumulative_;  // pairs of the starts up to and including each
  std::int64_t total_ = 0;
};

}  // namespace pikoran
