// SPDX-License-Identifier: MIT
#include "sheet/generator.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "problem/day_time.h"
#include "problem/elapsed.h"
#include "problem/make_data.h"
#include "problem/number_text.h"

namespace pikoran {

namespace {

ProblemSet ChosenSet(const std::vector<ChosenTime>& times, bool ampm, int characterIndex) {
  ProblemSet set;
  for (const ChosenTime& t : times) {
    if (ampm) {
      AppendDayProblem(set, t.hour * 60 + t.minute, characterIndex);
    } else {
      AppendProblem(set, IntToStr(t.hour), IntToStr(t.minute), characterIndex);
    }
  }
  return set;
}

// A chosen time in minutes of the day (ampm) or of the dial.
int MinutesOf(ChosenTime t, bool ampm) { return (ampm ? t.hour : t.hour % 12) * 60 + t.minute; }

DurationSet ChosenPairs(const SheetPlan& plan) {
  DurationSet set;
  for (const ChosenPair& p : plan.pairs) {
    AppendPair(set, MinutesOf(p.start, plan.ampm), MinutesOf(p.end, plan.ampm), plan.ampm,
               AsksHours(plan.duration), plan.options.CharacterIndex);
  }
  return set;
}

// What a sheet asks, whatever its number: its times (or pairs) in their
// places. Two sheets of one series are the same when their keys are.
std::string ProblemsKey(const NumberedSheet& sheet) {
  std::string key;
  for (const ProblemSet* set : {&sheet.given, &sheet.pairs.start, &sheet.pairs.end}) {
    for (const auto* list : {&set->HourList, &set->MinuteList, &set->AmpmList}) {
      for (const std::string& item : *list) key += item + ',';
      key += ';';
    }
  }
  for (const int span : sheet.pairs.SpanList) key += std::to_string(span) + ',';
  for (const CalcExercise& e : sheet.calc.exercises) key += e.given + ';';
  for (const StoryProblem& p : sheet.story.problems) key += p.text + ';';
  return key;
}

// The seed of the source that redraws sheet `index` of a series, which
// repeated an earlier one: from its place and its times, so the same
// series redraws the same way, and the series' own source is never drawn
// from for it (the sheets after it stay as they were).
std::uint32_t RedrawSeed(int index, const NumberedSheet& repeated) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  const auto mix = [&h](const std::string& text) {
    for (const unsigned char c : text) {
      h ^= c;
      h *= 16777619u;
    }
    h ^= 0xffu;
    h *= 16777619u;
  };
  mix(std::to_string(index));
  for (const ProblemSet* set : {&repeated.given, &repeated.pairs.start, &repeated.pairs.end}) {
    for (const auto* list : {&set->HourList, &set->MinuteList, &set->AmpmList}) {
      for (const std::string& item : *list) mix(item);
    }
  }
  for (const CalcExercise& e : repeated.calc.exercises) mix(e.given);
  for (const StoryProblem& p : repeated.story.problems) mix(p.text);
  return h;
}

}  // namespace

NumberedSheet SheetOf(ProblemSet set, std::int32_t number, int elapsed, int characterIndex,
                      AnswerForms forms) {
  NumberedSheet sheet;
  sheet.number = number;
  sheet.ampm = !set.AmpmList.empty();
  sheet.characterIndex = characterIndex;
  sheet.forms = forms;
  const bool written = forms != AnswerForms{};
  if (written) WriteCaptions(set, characterIndex, forms);
  sheet.set = set;
  sheet.given = std::move(set);
  if (elapsed != 0) {
    ElapsedSheets sheets = MakeElapsed(sheet.set, elapsed, characterIndex);
    sheet.set = std::move(sheets.problem);
    sheet.results = std::move(sheets.answer);
    sheet.elapsed = elapsed;
    if (written) {
      // The frames under the given clocks are those of their results.
      WriteCaptions(sheet.results, characterIndex, forms);
      sheet.set.BlankList = sheet.results.BlankList;
    }
  }
  return sheet;
}

NumberedSheet DurationSheetOf(DurationSet pairs, std::int32_t number, DurationRange range) {
  NumberedSheet sheet;
  sheet.number = number;
  sheet.duration = range;
  sheet.ampm = !pairs.start.AmpmList.empty();
  sheet.pairs = std::move(pairs);
  return sheet;
}

NumberedSheet WithSpan(const NumberedSheet& sheet, int elapsed) {
  return WithSpan(sheet, elapsed, sheet.forms);
}

NumberedSheet WithSpan(const NumberedSheet& sheet, int elapsed, AnswerForms forms) {
  if (sheet.duration.On() || sheet.calc.On() || sheet.digital != DigitalMode::Off ||
      sheet.story.On()) {
    return sheet;
  }
  ProblemSet given = sheet.given;
  // Times written in other forms are written by their numbers again first.
  if (sheet.forms != AnswerForms{} && forms == AnswerForms{}) {
    WriteCaptions(given, sheet.characterIndex, forms);
  }
  NumberedSheet again = SheetOf(std::move(given), sheet.number, elapsed, sheet.characterIndex, forms);
  again.layout = sheet.layout;
  again.bigFrames = sheet.bigFrames;
  again.ampm = sheet.ampm;
  return again;
}

std::int32_t NumberAfter(std::int32_t number, int steps) {
  for (int i = 0; i < steps; ++i) number = WrappingIncrement(number);
  return number;
}

SheetMaker::SheetMaker(const SheetPlan& plan) : plan_(plan) {
  if (plan_.duration.On() && plan_.pairs.empty()) {
    pool_.emplace(plan_.options, plan_.duration, plan_.ampm);
  }
}

NumberedSheet SheetMaker::Make(std::int32_t number, RandomSource& random) const {
  const int characters = plan_.options.CharacterIndex;
  NumberedSheet sheet;
  if (plan_.calc.On()) {
    sheet.number = number;
    sheet.calc = MakeCalc(plan_.calc, random, characters);
  } else if (plan_.story.On()) {
    sheet.number = number;
    sheet.story = MakeStories(plan_.story, plan_.options, random);
  } else if (plan_.duration.On()) {
    sheet =
        DurationSheetOf(pool_ ? pool_->Draw(random) : ChosenPairs(plan_), number, plan_.duration);
  } else if (plan_.digital != DigitalMode::Off) {
    ProblemSet set;
    const bool day = plan_.hours24;
    if (plan_.times.empty()) {
      MakeData(plan_.options, random, set);
      set.KeepFirst(static_cast<std::size_t>(plan_.layout.Cells()));
      // Six different times where the time options have six.
      if (TimesAllowed(plan_.options) >= plan_.layout.Cells()) {
        MakeTimesDistinct(set, plan_.options, random);
      }
      if (day) SpreadOverDay(set, random, characters);
    } else {
      set = ChosenSet(plan_.times, day, characters);
    }
    sheet = SheetOf(std::move(set), number, 0, characters);
    sheet.digital = plan_.digital;
    sheet.digits = {plan_.digital == DigitalMode::Draw, DigitalTimes(sheet.set)};
  } else {
    ProblemSet set;
    if (plan_.times.empty()) {
      MakeData(plan_.options, random, set);
      set.KeepFirst(static_cast<std::size_t>(plan_.layout.Cells()));
      // A sheet that asks for the time after or before each clock asks it
      // of each time once.
      if (plan_.elapsed != 0) MakeTimesDistinct(set, plan_.options, random);
      if (plan_.ampm) SpreadOverDay(set, random, characters);
    } else {
      set = ChosenSet(plan_.times, plan_.ampm, characters);
    }
    sheet = SheetOf(std::move(set), number, plan_.elapsed, characters, plan_.forms);
  }
  sheet.layout = plan_.layout;
  sheet.bigFrames = plan_.bigFrames;
  sheet.characterIndex = characters;
  sheet.ampm = plan_.ampm || (plan_.digital != DigitalMode::Off && plan_.hours24);
  return sheet;
}

std::vector<NumberedSheet> MakeSeries(const SheetPlan& plan, SheetSeries series,
                                      RandomSource& random, const NumberedSheet* first,
                                      const NumberedSheet* after) {
  const SheetMaker maker(plan);
  // Chosen times or pairs give every sheet the same problems.
  const bool drawn = plan.Type() == SheetType::Duration ? plan.pairs.empty() : plan.times.empty();
  std::vector<NumberedSheet> sheets;
  sheets.reserve(static_cast<std::size_t>(std::max(series.sheets, 0)));
  std::unordered_set<std::string> earlier;  // the keys of the sheets so far
  if (drawn && after != nullptr) earlier.insert(ProblemsKey(*after));
  std::int32_t number = series.number;
  for (int i = 0; i < series.sheets; ++i) {
    if (i == 0 && first != nullptr) {
      NumberedSheet sheet = WithSpan(*first, plan.elapsed, plan.forms);
      sheet.number = number;
      sheet.layout = plan.layout;
      sheet.bigFrames = plan.bigFrames;
      sheets.push_back(std::move(sheet));
    } else {
      NumberedSheet sheet = maker.Make(number, random);
      if (drawn && earlier.count(ProblemsKey(sheet)) != 0) {
        // A sheet the class already has is drawn again, from a source of
        // its own, a bounded number of times; a pool too small for another
        // keeps the repeat.
        SeededRandom again(RedrawSeed(i, sheet));
        for (int tries = 0; tries < kSeriesRedraws; ++tries) {
          NumberedSheet other = maker.Make(number, again);
          if (earlier.count(ProblemsKey(other)) == 0) {
            sheet = std::move(other);
            break;
          }
        }
      }
      sheets.push_back(std::move(sheet));
    }
    if (drawn) earlier.insert(ProblemsKey(sheets.back()));
    number = NumberAfter(number);
  }
  return sheets;
}

}  // namespace pikoran
