// SPDX-License-Identifier: MIT
#include "problem/story.h"

#include <array>
#include <numeric>
#include <utility>

#include "problem/elapsed.h"
#include "problem/error.h"
#include "problem/make_data.h"
#include "problem/number_text.h"
#include "problem/time_calc.h"

namespace pikoran {

namespace {

// The character choice is two-way here: 2 selects hiragana, and every other value, known or not,
// falls to the kanji wording.
bool Kana(int characterIndex) { return characterIndex == 2; }

// A sentence in its two forms. In the texts {S} is the start time, {E} the
// end time, {D} the span, {T} the words "何時何分" and {Q} "何分" or
// "何時間何分" by the span.
struct Sentence {
  const char* kanji;
  const char* kana;
};

// An After sentence uses {S}, {D} and {T}, a Before sentence {D}, {E} and {T}, and a HowLong
// sentence {S}, {E} and {Q}. Keep to these sets when adding a story: {E} in an After sentence, for
// instance, would print the answer inside the question.
struct Template {
  const char* word;
  Sentence after, before, howLong;
};

// Each story keeps to one scene so that a child reads what happens, not
// how it is put: a start, a span, an end.
constexpr std::array<Template, kStoryTemplates> kTemplates{{
    {"school",
     {"{S}に 家を 出ました。学校まで {D} かかりました。{T}に つきましたか。",
      "{S}に いえを でました。がっこうまで {D} かかりました。{T}に つきましたか。"},
     {"家から 学校まで {D} かかります。{E}に 学校に つくには、{T}に 家を 出れば よいですか。",
      "いえから がっこうまで {D} かかります。{E}に がっこうに つくには、{T}に いえを でれば "
      "よいですか。"},
     {"{S}に 家を 出て、{E}に 学校に つきました。{Q} かかりましたか。",
      "{S}に いえを でて、{E}に がっこうに つきました。{Q} かかりましたか。"}},
    {"park",
     {"{S}から 公園で {D} あそびました。あそびおわったのは {T}ですか。",
      "{S}から こうえんで {D} あそびました。あそびおわったのは {T}ですか。"},
     {"公園で {D} あそんで、{E}に あそびおわりました。あそびはじめたのは {T}ですか。",
      "こうえんで {D} あそんで、{E}に あそびおわりました。あそびはじめたのは {T}ですか。"},
     {"{S}から {E}まで 公園で あそびました。{Q} あそびましたか。",
      "{S}から {E}まで こうえんで あそびました。{Q} あそびましたか。"}},
    {"movie",
     {"えいがは {S}に はじまります。えいがの 長さは {D}です。{T}に おわりますか。",
      "えいがは {S}に はじまります。えいがの ながさは {D}です。{T}に おわりますか。"},
     {"{D}の えいがが {E}に おわりました。えいがは {T}に はじまりましたか。",
      "{D}の えいがが {E}に おわりました。えいがは {T}に はじまりましたか。"},
     {"えいがは {S}に はじまって、{E}に おわりました。えいがの 長さは {Q}ですか。",
      "えいがは {S}に はじまって、{E}に おわりました。えいがの ながさは {Q}ですか。"}},
    {"train",
     {"{S}に 電車に のりました。{D} のって、えきに つきました。{T}に つきましたか。",
      "{S}に でんしゃに のりました。{D} のって、えきに つきました。{T}に つきましたか。"},
     {"電車に {D} のって、{E}に えきに つきました。{T}に 電車に のりましたか。",
      "でんしゃに {D} のって、{E}に えきに つきました。{T}に でんしゃに のりましたか。"},
     {"{S}に 電車に のって、{E}に えきに つきました。電車に {Q} のって いましたか。",
      "{S}に でんしゃに のって、{E}に えきに つきました。でんしゃに {Q} のって いましたか。"}},
    {"homework",
     {"{S}から しゅくだいを しました。{D} かかりました。{T}に おわりましたか。",
      "{S}から しゅくだいを しました。{D} かかりました。{T}に おわりましたか。"},
     {"しゅくだいは {D} かかります。{E}に おわらせるには、{T}に はじめれば よいですか。",
      "しゅくだいは {D} かかります。{E}に おわらせるには、{T}に はじめれば よいですか。"},
     {"{S}に しゅくだいを はじめて、{E}に おわりました。{Q} かかりましたか。",
      "{S}に しゅくだいを はじめて、{E}に おわりました。{Q} かかりましたか。"}},
    {"bus",
     {"{S}に バスに のりました。おばあさんの 家まで {D} かかりました。{T}に つきましたか。",
      "{S}に バスに のりました。おばあさんの いえまで {D} かかりました。{T}に つきましたか。"},
     {"バスで おばあさんの 家まで {D} かかります。{E}に つくには、{T}の バスに のれば "
      "よいですか。",
      "バスで おばあさんの いえまで {D} かかります。{E}に つくには、{T}の バスに のれば "
      "よいですか。"},
     {"{S}に バスに のって、{E}に おばあさんの 家に つきました。{Q} かかりましたか。",
      "{S}に バスに のって、{E}に おばあさんの いえに つきました。{Q} かかりましたか。"}},
    {"book",
     {"{S}から 本を 読みはじめて、{D} 読みました。読みおわったのは {T}ですか。",
      "{S}から ほんを よみはじめて、{D} よみました。よみおわったのは {T}ですか。"},
     {"本を {D} 読んで、{E}に 読みおわりました。{T}に 読みはじめましたか。",
      "ほんを {D} よんで、{E}に よみおわりました。{T}に よみはじめましたか。"},
     {"{S}から {E}まで 本を 読みました。{Q} 読みましたか。",
      "{S}から {E}まで ほんを よみました。{Q} よみましたか。"}},
    {"piano",
     {"{S}から ピアノの れんしゅうを {D} しました。れんしゅうが おわったのは {T}ですか。",
      "{S}から ピアノの れんしゅうを {D} しました。れんしゅうが おわったのは {T}ですか。"},
     {"ピアノの れんしゅうを {D} して、{E}に おわりました。{T}に はじめましたか。",
      "ピアノの れんしゅうを {D} して、{E}に おわりました。{T}に はじめましたか。"},
     {"{S}から {E}まで ピアノの れんしゅうを しました。{Q} れんしゅうしましたか。",
      "{S}から {E}まで ピアノの れんしゅうを しました。{Q} れんしゅうしましたか。"}},
}};

// Fills every occurrence of a placeholder in its own copy of the text. A key that does not occur
// leaves the text as it was, so MakeStoryProblem can run all five placeholders over any sentence.
std::string Replace(std::string text, const std::string& key, const std::string& value) {
  // The search resumes behind the inserted value, so a value that contained the key would not be
  // replaced again without end.
  for (std::size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
  return text;
}

// The frame of a time: hours and minutes, the counter word in kana by the
// answer's minute as the other sheets' frames have it.
std::string TimeFrame(int minute, int c) {
  return Kana(c) ? "(　　)じ(　　)" + KanaMinuteCounter(minute) : "(　　)時(　　)分";
}

// Under an hour the frame has one box, from 60 minutes on it has two, even when the minutes are 0.
// The kana counter goes by the minutes left over: a span of 75 takes the counter for 15.
std::string SpanFrame(int span, int c) {
  const std::string minutes = Kana(c) ? KanaMinuteCounter(span % 60) : "分";
  if (span < 60) return "(　　)" + minutes;
  return std::string(Kana(c) ? "(　　)じかん(　　)" : "(　　)時間(　　)") + minutes;
}

}  // namespace

std::string StoryAskWord(StoryAsk ask) {
  switch (ask) {
    case StoryAsk::After:
      return "after";
    case StoryAsk::Before:
      return "before";
    case StoryAsk::HowLong:
      return "how-long";
  }
  // Reached only by a value that is none of the enumerators, which gives an empty word.
  return {};
}

std::string StoryTemplateWord(int index) {
  // An index outside the list gives an empty word here, while MakeStoryProblem throws for it.
  if (index < 0 || index >= kStoryTemplates) return {};
  return kTemplates[static_cast<std::size_t>(index)].word;
}

// Multiples of five are counted from 5, so a span of 0 never appears even when min is 0. A range
// of 7 to 18 gives 10 and 15; one that holds no multiple of five gives an empty list, which
// MakeStories rejects.
std::vector<int> StorySpans(StoryRange range) {
  std::vector<int> spans;
  for (int span = 5; span <= range.max; span += 5) {
    if (span >= range.min) spans.push_back(span);
  }
  return spans;
}

std::string StoryTimeText(StoryTime time, int c) {
  std::string text = IntToStr(time.hour) + (Kana(c) ? "じ" : "時");
  // On the hour the minutes are dropped, so 8:00 reads "8時", and 8:05 reads "8時5分" without a
  // leading zero.
  if (time.minute != 0) text += IntToStr(time.minute) + MinuteWord(time.minute, c);
  return text;
}

StoryProblem MakeStoryProblem(int templateIndex, StoryAsk ask, StoryTime start, int span, int c) {
  if (templateIndex < 0 || templateIndex >= kStoryTemplates) {
    throw Error("文章題の " + IntToStr(templateIndex) + " ばんめの お話は ありません");
  }
  const Template& t = kTemplates[static_cast<std::size_t>(templateIndex)];
  // The end is worked out from the start whatever is asked, so a caller with a Before problem must
  // pass the start, not the time the story gives.
  const DialTime end = AddMinutes(start.hour, start.minute, span);
  StoryProblem p;
  p.templateIndex = templateIndex;
  p.ask = ask;
  p.start = start;
  p.end = {end.hour, end.minute};
  p.span = span;
  const Sentence& sentence = ask == StoryAsk::After    ? t.after
                             : ask == StoryAsk::Before ? t.before
                                                       : t.howLong;
  std::string text = Kana(c) ? sentence.kana : sentence.kanji;
  text = Replace(text, "{S}", StoryTimeText(p.start, c));
  text = Replace(text, "{E}", StoryTimeText(p.end, c));
  text = Replace(text, "{D}", HoursMinutesText(span, c));
  text = Replace(text, "{T}", Kana(c) ? "なんじ なんぷん" : "何時何分");
  // The limit of 60 is the same as in SpanFrame and in the numbers below, so the question names
  // hours exactly when the frame has a box for them.
  text = Replace(text, "{Q}",
                 span < 60 ? (Kana(c) ? "なんぷん" : "何分")
                           : (Kana(c) ? "なんじかん なんぷん" : "何時間何分"));
  p.text = std::move(text);
  switch (ask) {
    case StoryAsk::After:
    case StoryAsk::Before: {
      const StoryTime asked = ask == StoryAsk::After ? p.end : p.start;
      p.frame = TimeFrame(asked.minute, c);
      // Both boxes get a number even on the hour: for 9:00 the numbers are 9 and 0, while the
      // written answer is just "9時".
      p.numbers = {asked.hour, asked.minute};
      p.answer = StoryTimeText(asked, c);
      break;
    }
    case StoryAsk::HowLong:
      p.frame = SpanFrame(span, c);
      // One number for each box of SpanFrame: 45 gives {45}, 70 gives {1, 10} and 60 gives {1, 0}.
      p.numbers = span < 60 ? std::vector<int>{span} : std::vector<int>{span / 60, span % 60};
      p.answer = HoursMinutesText(span, c);
      break;
  }
  return p;
}

// Draws run in a fixed order: the times, the shuffle, the first ask, then one span per problem.
// Changing that order changes the sheet a given seed produces. The plan is checked before the
// first draw.
StorySet MakeStories(const StoryPlan& plan, const WorksheetOptions& options, RandomSource& random) {
  const std::vector<int> spans = StorySpans(plan.range);
  if (spans.empty()) throw Error("文章題の 時間の 長さが ありません");
  if (plan.count < kFewestStories || plan.count > kMostStories) {
    throw Error("文章題の 数は " + IntToStr(kFewestStories) + "〜" + IntToStr(kMostStories) +
                " にしてください");
  }
  // The given times as the time options draw them.
  ProblemSet times;
  MakeData(options, random, times);
  // The loop below indexes both lists up to plan.count, so a shorter result has to stop here.
  if (times.HourList.size() < static_cast<std::size_t>(plan.count) ||
      times.MinuteList.size() < static_cast<std::size_t>(plan.count)) {
    throw Error("時刻の範囲の設定では 時こくが 作れません");
  }
  std::array<int, kStoryTemplates> order{};
  std::iota(order.begin(), order.end(), 0);
  // A Fisher-Yates shuffle: Random(i + 1) may return i itself, so an entry can stay in place. The
  // first plan.count entries then name different stories, which needs kMostStories to be no larger
  // than kStoryTemplates.
  for (int i = kStoryTemplates - 1; i > 0; --i) {
    std::swap(order[static_cast<std::size_t>(i)],
              order[static_cast<std::size_t>(random.Random(i + 1))]);
  }
  const int firstAsk = random.Random(3);
  StorySet set;
  for (int k = 0; k < plan.count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const StoryTime given{StrToInt(times.HourList[i]), StrToInt(times.MinuteList[i])};
    // Spans are drawn independently, so two problems may share one.
    const int span = spans[static_cast<std::size_t>(random.Random(static_cast<int>(spans.size())))];
    // The cast relies on After, Before and HowLong being 0, 1 and 2. With firstAsk 2, five
    // problems ask HowLong, After, Before, HowLong, After; four problems are enough to cover all
    // three.
    const auto ask = static_cast<StoryAsk>((firstAsk + k) % 3);
    StoryTime start = given;
    // For Before the drawn time is the end, so the start is stepped back by the span: 3:10 with 30
    // minutes starts at 2:40, and MakeStoryProblem adds the 30 again to tell of 3:10.
    if (ask == StoryAsk::Before) {
      const DialTime from = AddMinutes(given.hour, given.minute, -span);
      start = {from.hour, from.minute};
    }
    set.problems.push_back(MakeStoryProblem(order[i], ask, start, span, options.CharacterIndex));
  }
  return set;
}

std::string StoryQuestion(int characterIndex) {
  return Kana(characterIndex) ? "もんだいを よんで、こたえを かきましょう。"
                              : "もんだいを 読んで、こたえを 書きましょう。";
}

}  // namespace pikoran
