// SPDX-License-Identifier: MIT
#include "web/core/sheet_job.h"

#include <utility>

#include "problem/day_time.h"
#include "problem/elapsed.h"
#include "problem/make_data.h"
#include "problem/number_text.h"
#include "problem/random_source.h"

namespace pikoran::web {

std::string Refusal(const WebJob& job) {
  const WorksheetOptions& ws = job.worksheet;
  if (ws.HourIndex < 0 || ws.HourIndex >= static_cast<int>(kHourItems.size()) ||
      ws.MinuteIndex < 0 || ws.MinuteIndex >= static_cast<int>(kMinuteItems.size()) ||
      ws.ZeroCheckIndex < 0 || ws.ZeroCheckIndex > 1 || ws.HandIndex < 0 ||
      ws.HandIndex >= static_cast<int>(kHandItems.size()) || ws.AddLineIndex < 0 ||
      ws.AddLineIndex >= static_cast<int>(kAddLineItems.size()) || ws.CharacterIndex < 0 ||
      ws.CharacterIndex >= static_cast<int>(kCharacterItems.size())) {
    return "オプションの値が範囲外です";
  }
  if (job.layout.columns < 1 || job.layout.rows < 1 || job.layout.Cells() > 9) {
    return "時計の数は 9, 6, 4 のどれかにしてください";
  }
  if (job.sheets < 1 || job.sheets > 200) return "枚数は 1 から 200 までにしてください";
  if (job.elapsed != 0 && (job.elapsed < -kLongestSpan || job.elapsed > kLongestSpan)) {
    return "1分から12時間までの長さにしてください";
  }
  if (job.duration.On() || job.duration.min != 0) {
    const int shortest = job.duration.min;
    const int longest = job.duration.max;
    if (shortest < 1 || longest < 1 || longest > kLongestSpan) {
      return "1分から12時間までの長さにしてください";
    }
    if (shortest > longest) return "最短の長さを 最長の長さより長くすることはできません";
    if (shortest > LongestSpan(job.ampm)) {
      return "12時間はなれた時こくは 時計では同じに見えます。午前・午後をつけるか、719分までに"
             "してください";
    }
    if (DurationPool(ws, job.duration, job.ampm).Pairs() < kPairsPerSheet) {
      return "時刻の範囲の設定では、この長さになる時計の組が" + IntToStr(kPairsPerSheet) +
             "組作れません";
    }
  }
  return {};
}

std::vector<WebSheet> MakeSheets(const WebJob& job) {
  SeededRandom random(job.seed);
  std::vector<WebSheet> sheets;
  std::int32_t number = job.number;
  const int characters = job.worksheet.CharacterIndex;
  if (job.duration.On()) {
    const DurationPool pool(job.worksheet, job.duration, job.ampm);
    for (int i = 0; i < job.sheets; ++i) {
      sheets.push_back({number, {}, {}, pool.Draw(random)});
      number = WrappingIncrement(number);
    }
    return sheets;
  }
  for (int i = 0; i < job.sheets; ++i) {
    WebSheet sheet{number, {}, {}, {}};
    MakeData(job.worksheet, random, sheet.set);
    sheet.set.KeepFirst(static_cast<std::size_t>(job.layout.Cells()));
    if (job.ampm) SpreadOverDay(sheet.set, random, characters);
    if (job.elapsed != 0) {
      ElapsedSheets made = MakeElapsed(sheet.set, job.elapsed, characters);
      sheet.set = std::move(made.problem);
      sheet.results = std::move(made.answer);
    }
    sheets.push_back(std::move(sheet));
    number = WrappingIncrement(number);
  }
  return sheets;
}

void DrawSheet(Canvas& canvas, int width, int height, int kind, const WebJob& job,
               const WebSheet& sheet) {
  const bool results = kind == 1 && job.elapsed != 0;
  const SheetInputs inputs{.options = job.worksheet,
                           .set = results ? sheet.results : sheet.set,
                           .PrintNo = sheet.number,
                           .layout = job.layout,
                           .pairs = job.duration.On() ? &sheet.pairs : nullptr};
  MakePrint(canvas, width, height, kind, inputs);
}

}  // namespace pikoran::web
