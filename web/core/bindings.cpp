// SPDX-License-Identifier: MIT
// The page's way into the C++ core, kept thin: the options as one value
// object, a few functions. Everything that decides what a sheet looks like
// stays in C++; the page reads its controls, calls these and shows the
// operations they drew. pikoran_core.d.ts types them for TypeScript.
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/val.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "problem/error.h"
#include "problem/number_text.h"
#include "sheet/generator.h"
#include "sheet/plan.h"
#include "web/core/ops_canvas.h"
#include "web/core/sheet_job.h"

// The page's measure of a text's width with the sheet's fonts (measureText
// of the module's arguments).
EM_JS(int, pikoran_measure, (const char* face, int height, const char* text),
      { return Module["measureText"](UTF8ToString(face), height, UTF8ToString(text)); });

namespace {

using emscripten::val;
using pikoran::web::WebJob;

// The controls of the page, as plain values.
struct SheetOptions {
  int hour = 0;        // HourIndex
  int minute = 0;      // MinuteIndex
  int zero = 0;        // ZeroCheckIndex
  int hand = 0;        // HandIndex
  int hint = 0;        // AddLineIndex
  int characters = 0;  // CharacterIndex
  int longHand = 0xff0000;
  int shortHand = 0x000000;
  std::string question = "いま何時ですか？";
  int clocks = 9;       // 9, 6 or 4
  int elapsed = 0;      // minutes after (> 0) or before (< 0); 0 none
  int durationMin = 0;  // 時間の長さ: the spans' range; 0, 0 none
  int durationMax = 0;
  bool ampm = false;
  bool half = false;  // 30分を「半」と書く
  bool noon = false;  // 正午と書く, on elapsed-time sheets of 午前・午後
  bool bigFrames = false;  // 大きな字, on four clocks
  int calcKinds = 0;   // 時間の計算: the kinds, one bit each (KindBit); 0 none
  int calcCount = 12;  // its exercises a sheet, 12..20
  int calcCarry = 0;   // its carrying: 0 some, 1 all, 2 none (CalcCarry)
  int storyMin = 0;    // 文章題: the spans' range in minutes; 0, 0 none
  int storyMax = 0;
  int storyCount = 5;  // its problems a sheet, 4..6
  int digital = 0;       // デジタル時計: 0 none, 1 read the dials, 2 draw the hands
  bool hours24 = false;  // デジタル時計 of the whole day, 24時間制
  int number = 1;  // the first sheet's number
  int sheets = 1;  // 1..200
  unsigned int seed = 0;
};

pikoran::Color ColorOf(int rgb) {
  return {static_cast<std::uint8_t>((rgb >> 16) & 0xff),
          static_cast<std::uint8_t>((rgb >> 8) & 0xff), static_cast<std::uint8_t>(rgb & 0xff)};
}

WebJob JobOf(const SheetOptions& o) {
  WebJob job;
  pikoran::SheetPlan& plan = job.plan;
  auto& ws = plan.options;
  ws.HourIndex = o.hour;
  ws.MinuteIndex = o.minute;
  ws.ZeroCheckIndex = o.zero;
  ws.HandIndex = o.hand;
  ws.AddLineIndex = o.hint;
  ws.CharacterIndex = o.characters;
  ws.LongHandColor = ColorOf(o.longHand);
  ws.ShortHandColor = ColorOf(o.shortHand);
  ws.Qsentence = o.question;
  plan.layout = o.clocks == 6   ? pikoran::Layout{2, 3}
                : o.clocks == 4 ? pikoran::Layout{2, 2}
                : o.clocks == 9 ? pikoran::Layout{3, 3}
                                : pikoran::Layout{0, 0};
  plan.elapsed = o.elapsed;
  plan.duration = {o.durationMin, o.durationMax};
  plan.ampm = o.ampm;
  plan.forms = {.half = o.half, .noon = o.noon};
  plan.bigFrames = o.bigFrames;
  plan.calc = {static_cast<pikoran::CalcKinds>(o.calcKinds), o.calcCount,
               static_cast<pikoran::CalcCarry>(o.calcCarry)};
  plan.story = {{o.storyMin, o.storyMax}, o.storyCount};
  // Word problems have no clocks: one column of problems, whatever the grid.
  if (plan.story.On()) plan.layout = pikoran::Layout{};
  plan.digital = o.digital == 2   ? pikoran::DigitalMode::Draw
                 : o.digital == 1 ? pikoran::DigitalMode::Read
                                  : pikoran::DigitalMode::Off;
  plan.hours24 = o.hours24;
  if (plan.digital != pikoran::DigitalMode::Off) plan.layout = pikoran::kDigitalLayout;
  // Elapsed-time and duration sheets show both hands: the child reads them;
  // digital-clock sheets those of their direction.
  ws = pikoran::DrawingOptions(plan);
  job.series = {o.number, o.sheets};
  job.seed = o.seed;
  return job;
}

// The window's message for options it refuses; "" when they are fine.
std::string Check(const SheetOptions& options) { return pikoran::web::Refusal(JobOf(options)); }

// Every page of the job drawn on width x height device pixels: each sheet,
// followed by its answer sheet when `answers`. Returns { error, pages },
// each page { ops: Int32Array, texts: string[] }; error is the window's
// message (without the full stop) when the sheets cannot be made, and
// pages is then empty.
val Draw(const SheetOptions& options, int width, int height, bool answers) {
  val result = val::object();
  val pages = val::array();
  result.set("pages", pages);
  result.set("error", std::string());
  const WebJob job = JobOf(options);
  if (std::string refusal = pikoran::web::Refusal(job); !refusal.empty()) {
    result.set("error", refusal);
    return result;
  }
  try {
    // The sheets of a class set measure the same texts again and again.
    std::map<std::string, int> widths;
    const auto measure = [&widths](const std::string& face, int h, const std::string& text) {
      std::string key = face + '\n' + std::to_string(h) + '\n' + text;
      const auto found = widths.find(key);
      if (found != widths.end()) return found->second;
      const int width = pikoran_measure(face.c_str(), h, text.c_str());
      widths.emplace(std::move(key), width);
      return width;
    };
    int index = 0;
    for (const pikoran::NumberedSheet& sheet : pikoran::web::MakeSheets(job)) {
      for (int kind = 0; kind <= (answers ? 1 : 0); ++kind) {
        pikoran::web::OpsCanvas canvas(measure);
        pikoran::web::DrawSheet(canvas, width, height, kind, job, sheet);
        val page = val::object();
        const auto& ops = canvas.ops();
        page.set(
            "ops",
            val::global("Int32Array").new_(emscripten::typed_memory_view(ops.size(), ops.data())));
        val texts = val::array();
        for (std::size_t i = 0; i < canvas.texts().size(); ++i) {
          texts.set(i, canvas.texts()[i]);
        }
        page.set("texts", texts);
        page.set("number", sheet.number);
        page.set("kind", kind);
        pages.set(index++, page);
      }
    }
  } catch (const pikoran::Error& e) {
    result.set("error", std::string(e.what()));
    result.set("pages", val::array());
  }
  return result;
}

// The sheet number as the window reads it from プリント番号: { value, error },
// error the conversion's message (without the full stop) for text that is
// not a 32-bit integer.
val Number(const std::string& text) {
  val result = val::object();
  result.set("value", 0);
  result.set("error", std::string());
  try {
    result.set("value", pikoran::StrToInt(text));
  } catch (const pikoran::Error& e) {
    result.set("error", std::string(e.what()));
  }
  return result;
}

// The question a sheet asks when nobody has written another: the one of the
// hand display, of the span on an elapsed-time sheet, of the range on a
// duration sheet.
std::string Question(const SheetOptions& options) {
  return pikoran::AutomaticQuestion(JobOf(options).plan);
}

}  // namespace

EMSCRIPTEN_BINDINGS(pikoran_core) {
  emscripten::value_object<SheetOptions>("SheetOptions")
      .field("hour", &SheetOptions::hour)
      .field("minute", &SheetOptions::minute)
      .field("zero", &SheetOptions::zero)
      .field("hand", &SheetOptions::hand)
      .field("hint", &SheetOptions::hint)
      .field("characters", &SheetOptions::characters)
      .field("longHand", &SheetOptions::longHand)
      .field("shortHand", &SheetOptions::shortHand)
      .field("question", &SheetOptions::question)
      .field("clocks", &SheetOptions::clocks)
      .field("elapsed", &SheetOptions::elapsed)
      .field("durationMin", &SheetOptions::durationMin)
      .field("durationMax", &SheetOptions::durationMax)
      .field("ampm", &SheetOptions::ampm)
      .field("half", &SheetOptions::half)
      .field("noon", &SheetOptions::noon)
      .field("bigFrames", &SheetOptions::bigFrames)
      .field("calcKinds", &SheetOptions::calcKinds)
      .field("calcCount", &SheetOptions::calcCount)
      .field("calcCarry", &SheetOptions::calcCarry)
      .field("storyMin", &SheetOptions::storyMin)
      .field("storyMax", &SheetOptions::storyMax)
      .field("storyCount", &SheetOptions::storyCount)
      .field("digital", &SheetOptions::digital)
      .field("hours24", &SheetOptions::hours24)
      .field("number", &SheetOptions::number)
      .field("sheets", &SheetOptions::sheets)
      .field("seed", &SheetOptions::seed);
  emscripten::function("check", &Check);
  emscripten::function("draw", &Draw);
  emscripten::function("number", &Number);
  emscripten::function("question", &Question);
}
