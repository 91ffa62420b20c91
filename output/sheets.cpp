// SPDX-License-Identifier: MIT
#include "output/sheets.h"

#include <optional>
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
      // The hour counts through the whole day here, so 13:05 is passed on as 13 * 60 + 5 = 785.
      AppendDayProblem(set, t.hour * 60 + t.minute, characterIndex);
    } else {
      AppendProblem(set, IntToStr(t.hour), IntToStr(t.minute), characterIndex);
    }
  }
  return set;
}

// A chosen time in minutes of the day (ampm) or of the dial.
int MinutesOf(ChosenTime t, bool ampm) { return (ampm ? t.hour : t.hour % 12) * 60 + t.minute; }

// Without ampm the hour 12 counts as 0, so a chosen 12:30 becomes minute 30 of the dial.
DurationSet ChosenPairs(const SheetJob& job) {
  DurationSet set;
  for (const ChosenPair& p : job.pairs) {
    AppendPair(set, MinutesOf(p.start, job.ampm), MinutesOf(p.end, job.ampm), job.ampm,
               AsksHours(job.duration), job.worksheet.CharacterIndex);
  }
  return set;
}

std::vector<NumberedSheet> MakeDurationSheets(const SheetJob& job, RandomSource& random) {
  std::vector<NumberedSheet> sheets;
  std::optional<DurationPool> pool;
  // Built once, before the loop, so that all sheets draw from the same pool. With chosen pairs it
  // stays empty and each sheet repeats those pairs.
  if (job.pairs.empty()) pool.emplace(job.worksheet, job.duration, job.ampm);
  std::int32_t number = job.number;
  for (int i = 0; i < job.sheets; ++i) {
    sheets.push_back(
        DurationSheetOf(pool ? pool->Draw(random) : ChosenPairs(job), number, job.duration));
    // A plain increment past the largest int32 would be undefined behaviour.
    number = WrappingIncrement(number);
  }
  return sheets;
}

}  // namespace

// With elapsed 0 the set is kept as given and the results stay empty.
NumberedSheet SheetOf(ProblemSet set, std::int32_t number, int elapsed, int characterIndex) {
  NumberedSheet sheet{number, std::move(set), 0, {}, {}, {}};
  if (elapsed != 0) {
    // Reads sheet.set because `set` has been moved from by now.
    ElapsedSheets sheets = MakeElapsed(sheet.set, elapsed, characterIndex);
    sheet.set = std::move(sheets.problem);
    sheet.results = std::move(sheets.answer);
    sheet.elapsed = elapsed;
  }
  return sheet;
}

NumberedSheet DurationSheetOf(DurationSet pairs, std::int32_t number, DurationRange range) {
  return {number, {}, 0, {}, range, std::move(pairs)};
}

std::vector<NumberedSheet> MakeSheets(const SheetJob& job, RandomSource& random) {
  // A duration range takes precedence: job.times and job.elapsed are not looked at on that path.
  if (job.duration.On()) return MakeDurationSheets(job, random);
  std::vector<NumberedSheet> sheets;
  std::int32_t number = job.number;
  const int characters = job.worksheet.CharacterIndex;
  for (int i = 0; i < job.sheets; ++i) {
    ProblemSet set;
    if (job.times.empty()) {
      MakeData(job.worksheet, random, set);
      // Cut to the cells of the layout first, so that only the problems kept are spread over the
      // day.
      set.KeepFirst(static_cast<std::size_t>(job.layout.Cells()));
      if (job.ampm) SpreadOverDay(set, random, characters);
    } else {
      // Chosen times draw nothing from `random` and are not cut to the layout.
      set = ChosenSet(job.times, job.ampm, characters);
    }
    sheets.push_back(SheetOf(std::move(set), number, job.elapsed, characters));
    number = WrappingIncrement(number);
  }
  return sheets;
}

}  // namespace pikoran
