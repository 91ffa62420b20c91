// SPDX-License-Identifier: MIT
// Word problems: the sentences of every story for one set of times, in
// kanji and in hiragana; the kanji a second grader knows and no other;
// sheets over many seeds within their ranges, no story twice, every answer
// the arithmetic of its times.
#include "problem/story.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "problem/error.h"
#include "problem/random_source.h"

namespace pikoran {
namespace {

// The code points of a UTF-8 text.
std::vector<char32_t> CodePoints(const std::string& text) {
  // Decodes by lead byte and expects well-formed UTF-8, as the sentences and literals here are; a
  // sequence cut short at the end would be read past.
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length: below 0x80 it is a character by itself, then two, three and
    // four bytes.
    const int length = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    // The mask drops the length bits of the lead byte. For the three-byte 時 (E6 99 82) it is 0x0f
    // and leaves 6; the continuation bytes add six bits each, giving 0x199 and then U+6642.
    char32_t point = length == 1 ? c : c & (0xff >> (length + 1));
    for (int k = 1; k < length; ++k) point = (point << 6) | (text[i + k] & 0x3f);
    points.push_back(point);
    // Steps over the whole character, so the next round begins on a lead byte again.
    i += static_cast<std::size_t>(length);
  }
  return points;
}

// The main block of CJK ideographs. Hiragana and katakana lie below it and full-width brackets
// above, so neither counts as kanji.
bool IsKanji(char32_t c) { return c >= 0x4e00 && c <= 0x9fff; }

// One expected problem. The numbers are those that fill the gaps of the frame from left to right,
// and the answer is the same values written with their units.
struct SentenceCase {
  const char* name;
  int templateIndex;
  StoryAsk ask;
  int characters;
  const char* text;
  const char* frame;
  std::vector<int> numbers;
  const char* answer;
};

class Sentences : public testing::TestWithParam<SentenceCase> {};

// One set of times throughout: 8時10分 and 25分 (to 8時35分), or 1時間10分
// where a case asks for hours.
TEST_P(Sentences, TextFrameAndAnswer) {
  const SentenceCase& c = GetParam();
  // The row's name decides the span, so a row with hours in its name gets 70 minutes and ends at
  // 9:20. Renaming a row can change what it tests.
  const int span = std::string(c.name).find("hours") != std::string::npos ? 70 : 25;
  // The start is passed for each ask, also for Before, where the sentence states the end and the
  // start is the answer.
  const StoryProblem p = MakeStoryProblem(c.templateIndex, c.ask, {8, 10}, span, c.characters);
  EXPECT_EQ(p.text, c.text);
  EXPECT_EQ(p.frame, c.frame);
  EXPECT_EQ(p.numbers, c.numbers);
  EXPECT_EQ(p.answer, c.answer);
}

using enum StoryAsk;
// The rows vary story, ask and characters. A frame has the units of its answer: 35 minutes reads
// ふん and 10 reads ぷん, so the two hiragana frames differ. How-long questions under an hour have one
// gap, and 70 minutes makes two, 1 and 10. The question changes with them, from 何分 to 何時間何分.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sentences,
    testing::Values(
        SentenceCase{
            "school_after",
            0,
            After,
            1,
            "8時10分に 家を 出ました。学校まで 25分 かかりました。何時何分に つきましたか。",
            "(　　)時(　　)分",
            {8, 35},
            "8時35分"},
        SentenceCase{"school_before",
                     0,
                     Before,
                     1,
                     "家から 学校まで 25分 かかります。8時35分に 学校に つくには、何時何分に 家を "
                     "出れば よいですか。",
                     "(　　)時(　　)分",
                     {8, 10},
                     "8時10分"},
        SentenceCase{"school_how_long",
                     0,
                     HowLong,
                     1,
                     "8時10分に 家を 出て、8時35分に 学校に つきました。何分 かかりましたか。",
                     "(　　)分",
                     {25},
                     "25分"},
        SentenceCase{
            "school_how_long_hours",
            0,
            HowLong,
            1,
            "8時10分に 家を 出て、9時20分に 学校に つきました。何時間何分 かかりましたか。",
            "(　　)時間(　　)分",
            {1, 10},
            "1時間10分"},
        SentenceCase{"school_after_kana",
                     0,
                     After,
                     2,
                     "8じ10ぷんに いえを でました。がっこうまで 25ふん かかりました。なんじ "
                     "なんぷんに つきましたか。",
                     "(　　)じ(　　)ふん",
                     {8, 35},
                     "8じ35ふん"},
        SentenceCase{"park_after",
                     1,
                     After,
                     1,
                     "8時10分から 公園で 25分 あそびました。あそびおわったのは 何時何分ですか。",
                     "(　　)時(　　)分",
                     {8, 35},
                     "8時35分"},
        SentenceCase{"park_how_long_kana",
                     1,
                     HowLong,
                     2,
                     "8じ10ぷんから 8じ35ふんまで こうえんで あそびました。なんぷん "
                     "あそびましたか。",
                     "(　　)ふん",
                     {25},
                     "25ふん"},
        SentenceCase{"movie_how_long_hours",
                     2,
                     HowLong,
                     1,
                     "えいがは 8時10分に はじまって、9時20分に おわりました。えいがの 長さは "
                     "何時間何分ですか。",
                     "(　　)時間(　　)分",
                     {1, 10},
                     "1時間10分"},
        SentenceCase{"movie_before_kana_hours",
                     2,
                     Before,
                     2,
                     "1じかん10ぷんの えいがが 9じ20ぷんに おわりました。えいがは なんじ "
                     "なんぷんに はじまりましたか。",
                     "(　　)じ(　　)ぷん",
                     {8, 10},
                     "8じ10ぷん"},
        SentenceCase{"train_before",
                     3,
                     Before,
                     1,
                     "電車に 25分 のって、8時35分に えきに つきました。何時何分に 電車に "
                     "のりましたか。",
                     "(　　)時(　　)分",
                     {8, 10},
                     "8時10分"},
        SentenceCase{"train_after_kana",
                     3,
                     After,
                     2,
                     "8じ10ぷんに でんしゃに のりました。25ふん のって、えきに つきました。なんじ "
                     "なんぷんに つきましたか。",
                     "(　　)じ(　　)ふん",
                     {8, 35},
                     "8じ35ふん"},
        SentenceCase{"homework_before",
                     4,
                     Before,
                     1,
                     "しゅくだいは 25分 かかります。8時35分に おわらせるには、何時何分に "
                     "はじめれば よいですか。",
                     "(　　)時(　　)分",
                     {8, 10},
                     "8時10分"},
        SentenceCase{"bus_how_long",
                     5,
                     HowLong,
                     1,
                     "8時10分に バスに のって、8時35分に おばあさんの 家に つきました。何分 "
                     "かかりましたか。",
                     "(　　)分",
                     {25},
                     "25分"},
        SentenceCase{"bus_before_kana",
                     5,
                     Before,
                     2,
                     "バスで おばあさんの いえまで 25ふん かかります。8じ35ふんに つくには、なんじ "
                     "なんぷんの バスに のれば よいですか。",
                     "(　　)じ(　　)ぷん",
                     {8, 10},
                     "8じ10ぷん"},
        SentenceCase{
            "book_after",
            6,
            After,
            1,
            "8時10分から 本を 読みはじめて、25分 読みました。読みおわったのは 何時何分ですか。",
            "(　　)時(　　)分",
            {8, 35},
            "8時35分"},
        SentenceCase{"book_how_long_kana",
                     6,
                     HowLong,
                     2,
                     "8じ10ぷんから 8じ35ふんまで ほんを よみました。なんぷん よみましたか。",
                     "(　　)ふん",
                     {25},
                     "25ふん"},
        SentenceCase{"piano_how_long_hours",
                     7,
                     HowLong,
                     1,
                     "8時10分から 9時20分まで ピアノの れんしゅうを しました。何時間何分 "
                     "れんしゅうしましたか。",
                     "(　　)時間(　　)分",
                     {1, 10},
                     "1時間10分"},
        SentenceCase{"piano_after_kana",
                     7,
                     After,
                     2,
                     "8じ10ぷんから ピアノの れんしゅうを 25ふん しました。れんしゅうが "
                     "おわったのは なんじ なんぷんですか。",
                     "(　　)じ(　　)ふん",
                     {8, 35},
                     "8じ35ふん"}),
    [](const testing::TestParamInfo<SentenceCase>& param) { return param.param.name; });

// Times in words: on the hour without minutes; ふん or ぷん as read (4ぷん).
TEST(StoryTimeText, HoursAndMinutes) {
  EXPECT_EQ(StoryTimeText({8, 10}, 1), "8時10分");
  // Index 0 writes kanji just as 1 does; the minutes are left out, not written as 0分.
  EXPECT_EQ(StoryTimeText({8, 0}, 0), "8時");
  // The minute's last digit picks the counter: 4 reads ぷん and the 5 of 25 below reads ふん.
  EXPECT_EQ(StoryTimeText({12, 4}, 2), "12じ4ぷん");
  EXPECT_EQ(StoryTimeText({3, 25}, 2), "3じ25ふん");
  EXPECT_EQ(StoryTimeText({3, 0}, 2), "3じ");
}

// Across 12 o'clock on the dial, both ways.
TEST(MakeStoryProblem, AcrossTwelve) {
  // 12:50 plus 20 minutes is 1:10 on the dial, not 13:10.
  const StoryProblem after = MakeStoryProblem(0, StoryAsk::After, {12, 50}, 20, 1);
  EXPECT_EQ(after.answer, "1時10分");
  EXPECT_EQ(after.numbers, (std::vector<int>{1, 10}));
  // The start given here is what the child must find: 11:55 plus 30 minutes puts 12:25 in the
  // sentence.
  const StoryProblem before = MakeStoryProblem(4, StoryAsk::Before, {11, 55}, 30, 1);
  EXPECT_NE(before.text.find("12時25分に おわらせる"), std::string::npos) << before.text;
  EXPECT_EQ(before.answer, "11時55分");
  // Valid stories run from 0 to kStoryTemplates - 1, so the count itself is the first index to be
  // refused.
  EXPECT_THROW(MakeStoryProblem(kStoryTemplates, StoryAsk::After, {1, 0}, 5, 1), Error);
}

// Every sentence of every story and ask: the kanji form uses only kanji a
// second grader reads, the hiragana form none; each tells the times it
// gives and never the answer it asks for.
TEST(StoryTemplates, KanjiOfTheGradeAndNoAnswerGivenAway) {
  // A story that needs another kanji must either write it in kana or have it added here.
  const std::u32string known = U"家出学校時分間何電車本読公園長";
  for (int t = 0; t < kStoryTemplates; ++t) {
    for (const StoryAsk ask : {After, Before, HowLong}) {
      // 25 and 70 minutes lie on either side of an hour, so both wordings of a span are read.
      for (const int span : {25, 70}) {
        for (const int c : {1, 2}) {
          // From 3:40 the spans end at 4:05 and 4:50. Both cross the hour, so the start and the
          // end differ in hour as well as in minutes.
          const StoryProblem p = MakeStoryProblem(t, ask, {3, 40}, span, c);
          for (const char32_t ch : CodePoints(p.text)) {
            if (!IsKanji(ch)) continue;
            // For the hiragana form the first condition is already false, so any kanji in it
            // fails, known or not.
            EXPECT_TRUE(c == 1 && known.find(ch) != std::u32string::npos)
                << p.text << " has U+" << std::hex << static_cast<unsigned>(ch);
          }
          // Searching for the complete answer is enough: the hour or a number may appear in the
          // sentence, but not the time or span asked for.
          EXPECT_EQ(p.text.find(p.answer), std::string::npos) << p.text;
          // No opening brace may be left in a finished sentence.
          EXPECT_EQ(p.text.find('{'), std::string::npos) << p.text;
          const std::string start = StoryTimeText(p.start, c);
          const std::string end = StoryTimeText(p.end, c);
          // Before asks for the start, so that sentence need not contain it. HowLong meets this
          // condition and the next one, since it must tell both times.
          if (ask != Before) {
            EXPECT_NE(p.text.find(start), std::string::npos) << p.text;
          }
          // After asks for the end, the one time its sentence leaves out.
          if (ask != After) {
            EXPECT_NE(p.text.find(end), std::string::npos) << p.text;
          }
        }
      }
    }
  }
}

// Minutes since 12 o'clock on the dial, from 0 to 719. Hour 12 counts as 0, so 12:25 is 25 and
// 11:55 is 715.
int DialMinutes(StoryTime t) { return (t.hour % 12) * 60 + t.minute; }

// Sheets over many seeds: the count asked for, each story once, spans of
// the range on the five-minute grid, the given time by the time options,
// and every answer the arithmetic of its times.
TEST(MakeStories, ManySeedsWithinRangesNoRepeatAnswersByArithmetic) {
  struct Case {
    StoryPlan plan;
    WorksheetOptions options;
  };
  WorksheetOptions fixedHour;
  fixedHour.HourIndex = 7;
  fixedHour.MinuteIndex = 2;  // every 5 minutes
  WorksheetOptions tens;
  tens.MinuteIndex = 3;
  tens.ZeroCheckIndex = 1;  // 10, 20, ... 50
  tens.CharacterIndex = 2;
  // The range 3 to 12 holds two spans on the five-minute grid, 5 and 10, so its four stories must
  // share them. The range 60 to 180 always needs hours.
  const std::vector<Case> cases{{{kDefaultStoryRange, 5}, WorksheetOptions{}},
                                {{{60, 180}, 6}, fixedHour},
                                {{{3, 12}, 4}, tens}};
  // Filled across all cases and seeds, as a single small sheet need not contain each kind of
  // question.
  std::set<StoryAsk> asks;
  for (const Case& c : cases) {
    const std::vector<int> spans = StorySpans(c.plan.range);
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
      SeededRandom random(seed);
      const StorySet set = MakeStories(c.plan, c.options, random);
      ASSERT_EQ(set.problems.size(), static_cast<std::size_t>(c.plan.count));
      // Begun anew for each sheet: a story may return on another sheet, but not on the same one.
      std::set<int> stories;
      for (const StoryProblem& p : set.problems) {
        // insert reports false when the story is already there.
        EXPECT_TRUE(stories.insert(p.templateIndex).second) << seed;
        asks.insert(p.ask);
        EXPECT_GE(p.span, c.plan.range.min);
        EXPECT_LE(p.span, c.plan.range.max);
        EXPECT_EQ(p.span % 5, 0);
        // Adding on the dial wraps at 720: 11:55 plus 30 gives 745, which is 25 and so 12:25.
        EXPECT_EQ((DialMinutes(p.start) + p.span) % 720, DialMinutes(p.end)) << p.text;
        // The time options apply to the time the sentence states. For Before that is the end; the
        // start follows from the arithmetic and may fall on another hour or minute.
        const StoryTime given = p.ask == StoryAsk::Before ? p.end : p.start;
        // Hour index 0 leaves the hour free, so there is nothing to compare.
        if (c.options.HourIndex != 0) {
          EXPECT_EQ(given.hour, c.options.HourIndex) << p.text;
        }
        // Steps of ten must leave no remainder. For the other plans the divisor is 1, which any
        // minute passes.
        EXPECT_EQ(given.minute % (c.options.MinuteIndex == 3 ? 10 : 1), 0) << p.text;
        // This binds the stated time only; the time asked for may still fall on the hour.
        if (c.options.ZeroCheckIndex == 1) {
          EXPECT_NE(given.minute, 0) << p.text;
        }
        // The numbers must be the time or span the sentence asks for, not the ones it tells.
        switch (p.ask) {
          case StoryAsk::After:
            EXPECT_EQ(p.numbers, (std::vector<int>{p.end.hour, p.end.minute}));
            break;
          case StoryAsk::Before:
            EXPECT_EQ(p.numbers, (std::vector<int>{p.start.hour, p.start.minute}));
            break;
          case StoryAsk::HowLong:
            // Below an hour there is one gap, for minutes alone. From 60 on there are two: 125
            // gives 2 and 5, and 60 itself gives 1 and 0.
            EXPECT_EQ(p.numbers, p.span < 60 ? (std::vector<int>{p.span})
                                             : (std::vector<int>{p.span / 60, p.span % 60}));
            break;
        }
      }
    }
    EXPECT_EQ(spans.front() % 5, 0);
  }
  // After, Before and HowLong must all have been drawn somewhere in the 900 sheets.
  EXPECT_EQ(asks.size(), 3u);
}

TEST(MakeStories, RefusesAPlanWithoutSpansOrCount) {
  SeededRandom random(1);
  // The range 1 to 4 contains no multiple of five, so there is no span to draw.
  EXPECT_THROW(MakeStories({{1, 4}, 5}, {}, random), Error);
  // Counts of 4, 5 and 6 work above; 3 and 7 are the nearest values on either side and are
  // refused.
  EXPECT_THROW(MakeStories({kDefaultStoryRange, 3}, {}, random), Error);
  EXPECT_THROW(MakeStories({kDefaultStoryRange, 7}, {}, random), Error);
}

}  // namespace
}  // namespace pikoran
