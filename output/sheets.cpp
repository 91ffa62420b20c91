// SPDX-License-Identifier: MIT
#include "output/sheets.h"

#include <utility>

#include "problem/elapsed.h"
#include "problem/make_data.h"
#include "problem/number_text.h"

namespace pikoran {

namespace {

ProblemSet ChosenSet(const std::vector<ChosenTime>& times, int characterIndex) {
  ProblemSet set;
  for (const ChosenTime& t : times) {
    AppendProblem(set, IntToStr(t.hour), IntToStr(t.minute), characterIndex);
  }
  return set;
}

}  // namespace

NumberedSheet SheetOf(ProblemSet set, std::int32_t number, int elapsed, int characterIndex) {
  NumberedSheet sheet{number, std::move(set), 0, {}};
  if (elapsed != 0) {
    ElapsedSheets sheets = MakeElapsed(sheet.set, elapsed, characterIndex);
    sheet.set = std::move(sheets.problem);
    sheet.results = std::move(sheets.answer);
    sheet.elapsed = elapsed;
  }
  return sheet;
}

std::vector<NumberedSheet> MakeSheets(const SheetJob& job, RandomSource& random) {
  std::vector<NumberedSheet> sheets;
  std::int32_t number = job.number;
  const int characters = job.worksheet.CharacterIndex;
  for (int i = 0; i < job.sheets; ++i) {
    ProblemSet set;
    if (job.times.empty()) {
      MakeData(job.worksheet, random, set);
      set.KeepFirst(static_cast<std::size_t>(job.layout.Cells()));
    } else {
      set = ChosenSet(job.times, characters);
    }
    sheets.push_back(SheetOf(std::move(set), number, job.elapsed, characters));
    number = WrappingIncrement(number);
  }
  return sheets;
}

}  // namespace pikoran
