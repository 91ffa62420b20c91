// SPDX-License-Identifier: MIT
#include "web/core/sheet_job.h"

#include <cstddef>

#include "problem/duration.h"
#include "problem/elapsed.h"
#include "problem/random_source.h"
#include "problem/time_calc.h"
#include "problem/worksheet_options.h"
#include "render/sheet.h"

namespace pikoran::web {

namespace {

bool Within(int index, std::size_t items) { return index >= 0 && index < static_cast<int>(items); }

}  // namespace

std::string Refusal(const WebJob& job) {
  const SheetPlan& plan = job.plan;
  const WorksheetOptions& ws = plan.options;
  // The page's controls cannot give these; an address written by hand can.
  if (!Within(ws.HourIndex, kHourItems.size()) || !Within(ws.MinuteIndex, kMinuteItems.size()) ||
      ws.ZeroCheckIndex < 0 || ws.ZeroCheckIndex > 1 || !Within(ws.HandIndex, kHandItems.size()) ||
      !Within(ws.AddLineIndex, kAddLineItems.size()) ||
      !Within(ws.CharacterIndex, kCharacterItems.size())) {
    return "オプションの値が範囲外です";
  }
  if (plan.layout.columns < 1 || plan.layout.rows < 1 || plan.layout.Cells() > 9) {
    return "時計の数は 9, 6, 4 のどれかにしてください";
  }
  if (job.series.sheets < 1 || job.series.sheets > 200) {
    return "枚数は 1 から 200 までにしてください";
  }
  // A hand-written address can give kinds or carrying beyond the lists.
  if ((plan.calc.kinds & ~kAllCalcKinds) != 0 || static_cast<int>(plan.calc.carry) < 0 ||
      static_cast<int>(plan.calc.carry) > static_cast<int>(CalcCarry::Never)) {
    return "オプションの値が範囲外です";
  }
  if (plan.elapsed < -kLongestSpan || plan.elapsed > kLongestSpan) {
    return "1分から12時間までの長さにしてください";
  }
  if (plan.duration.On() || plan.duration.min != 0) {
    if (plan.duration.min < 1 || plan.duration.max < 1 || plan.duration.max > kLongestSpan) {
      return "1分から12時間までの長さにしてください";
    }
  }
  // Every option rule, as the window and the exporter apply it. The rules
  // the window's controls keep by themselves have no message of the window.
  if (const auto failure = CheckSheet(plan)) {
    return failure->windowMessage.empty() ? "オプションの値が範囲外です" : failure->windowMessage;
  }
  return {};
}

std::vector<NumberedSheet> MakeSheets(const WebJob& job) {
  SeededRandom random(job.seed);
  return MakeSeries(job.plan, job.series, random);
}

void DrawSheet(Canvas& canvas, int width, int height, int kind, const WebJob& job,
               const NumberedSheet& sheet) {
  SheetInputs inputs{job.plan.options, sheet.SetFor(kind), sheet.number};
  inputs.layout = job.plan.layout;
  inputs.pairs = sheet.PairsToDraw();
  inputs.bigFrames = job.plan.bigFrames;
  inputs.calc = sheet.CalcToDraw();
  inputs.story = sheet.StoryToDraw();
  inputs.digital = sheet.DigitsToDraw();
  MakePrint(canvas, width, height, kind, inputs);
}

}  // namespace pikoran::web
