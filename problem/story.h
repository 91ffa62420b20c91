// SPDX-License-Identifier: MIT
// Word problems of time (文章題): short stories of a child's day, each
// giving a time and a span, or two times, and asking the time after
// (「何時何分に つきましたか。」), the time before (「何時何分に 家を 出れば
// よいですか。」) or how long (「何分 かかりましたか。」, 「何時間何分」 from
// an hour on). Grades 2 and 3 ask them in these words.
//
// The sentences come in two forms: with the kanji a second grader knows
// (家, 出, 学校, 時, 分, 間, 何, 電車, 本, 読, 公園, 帰 ...; the rest in kana:
// えいが, えき, あそぶ, のる), or all in hiragana for the hiragana captions.
// Phrases stand apart by a space, as in the children's books, and a
// sentence breaks only there.
#pragma once

#include <string>
#include <vector>

#include "problem/random_source.h"
#include "problem/worksheet_options.h"

namespace pikoran {

// What a problem asks.
enum class StoryAsk {
  After,    // the time at the end of a span from a time
  Before,   // the time at the start of a span that ends at a time
  HowLong,  // the span between two times
};

// The word of an ask as the JSON listing names it: "after", "before", "how-long".
std::string StoryAskWord(StoryAsk ask);

// The stories, each a template of the three asks.
inline constexpr int kStoryTemplates = 8;

// The name of template `index` (0 .. kStoryTemplates - 1) as the JSON
// listing names it: "school", "park", "movie", "train", "homework", "bus",
// "book", "piano".
std::string StoryTemplateWord(int index);

// How many problems a sheet has: 4 to 6, 5 unless chosen.
inline constexpr int kFewestStories = 4;
inline constexpr int kMostStories = 6;
inline constexpr int kDefaultStories = 5;

// The spans of the problems: whole five minutes from min to max, in
// minutes; max 0 means no sheet of word problems.
inline constexpr int kStoryLongest = 180;
struct StoryRange {
  int min = 0;
  int max = 0;
  bool On() const { return max > 0; }
  friend constexpr bool operator==(StoryRange, StoryRange) = default;
};
inline constexpr StoryRange kDefaultStoryRange{5, 90};

// The spans of `range` a problem draws from: its multiples of five.
std::vector<int> StorySpans(StoryRange range);

// What a sheet of word problems asks: the spans (none: no such sheet) and
// how many problems.
struct StoryPlan {
  StoryRange range;
  int count = kDefaultStories;
  bool On() const { return range.On(); }
  friend constexpr bool operator==(StoryPlan, StoryPlan) = default;
};

// A time of the twelve-hour dial: hour 1..12, minute 0..59.
struct StoryTime {
  int hour;
  int minute;
  friend constexpr bool operator==(StoryTime, StoryTime) = default;
};

// One problem: its story, what it asks, the times it tells of (start and
// end, `span` minutes apart on the dial), its sentence, and its answer as
// the frame the child writes in, the numbers that go in the frame's boxes
// and the answer written out.
struct StoryProblem {
  int templateIndex = 0;
  StoryAsk ask = StoryAsk::After;
  StoryTime start{};
  StoryTime end{};
  int span = 0;
  std::string text;          // "8時10分に 家を 出ました。…"
  std::string frame;         // "(　　)時(　　)分", "(　　)分"
  std::vector<int> numbers;  // the boxes' numbers in order: {8, 35}, {25}
  std::string answer;        // "8時35分", "25分", "1時間10分"
  friend bool operator==(const StoryProblem&, const StoryProblem&) = default;
};

struct StorySet {
  std::vector<StoryProblem> problems;
  bool On() const { return !problems.empty(); }
  friend bool operator==(const StorySet&, const StorySet&) = default;
};

// A time in words: "8時10分", "8時" on the hour; in hiragana "8じ10ぷん",
// "8じ" (ふん or ぷん by KanaMinuteCounter).
std::string StoryTimeText(StoryTime time, int characterIndex);

// One problem of template `templateIndex` asking `ask`, about the span of
// `span` minutes from `start` (to its end on the twelve-hour dial: 12時50分
// and 20分 end at 1時10分), in the characters of `characterIndex` (2:
// hiragana, any other: kanji). Throws Error for a template outside the list.
StoryProblem MakeStoryProblem(int templateIndex, StoryAsk ask, StoryTime start, int span,
                              int characterIndex);

// A sheet of `plan.count` problems, each of another template, drawn from
// `random`: the given time of each (the start, or for StoryAsk::Before the
// end) as the time options draw it (MakeData), a span of the range, and
// the asks in turn from a drawn one. Throws Error for a plan without spans
// or a count outside 4 to 6.
StorySet MakeStories(const StoryPlan& plan, const WorksheetOptions& options, RandomSource& random);

// The question of a sheet of word problems: "もんだいを 読んで、こたえを
// 書きましょう。", in hiragana "もんだいを よんで、こたえを かきましょう。".
std::string StoryQuestion(int characterIndex);

}  // namespace pikoran
