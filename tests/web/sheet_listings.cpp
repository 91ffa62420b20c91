// SPDX-License-Identifier: MIT
// The sheets the page draws, as listings of the recording canvas: built
// natively and to WebAssembly, the two must print the same lines. Every
// sheet type, hints, hands, captions, 3時半 and 正午, grids, 午前・午後, seeds, sizes and
// both kinds, a few thousand sheets in all; each listed as a digest of all
// its operations with their arguments.
//   sheet_listings            one line a sheet: its case and its digest
//   sheet_listings SHEET      the whole listing of that one sheet
//   sheet_listings --time     the CPU time of drawing them all, on stderr
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <type_traits>
#include <variant>

#include "problem/error.h"
#include "tests/support/recording_canvas.h"
#include "web/core/sheet_job.h"

namespace {

namespace test = pikoran::test;
using pikoran::web::WebJob;

constexpr int kSheets = 3000;

struct Size {
  int width, height;
};
// The preview, at device pixel ratio 2 and 3, a printed A4 page, a tie.
constexpr Size kSizes[] = {{320, 441}, {640, 882}, {960, 1323}, {4488, 6543}, {464, 700}};

// A number from 0 to n - 1 for choice `salt` of case i.
int Pick(int i, int salt, int n) {
  std::uint32_t h =
      static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(salt + 1) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<int>(h % static_cast<std::uint32_t>(n));
}

// Case i: every option spread over its choices; a fixed hour goes with the
// intervals the window lets it have.
WebJob JobFor(int i) {
  WebJob job;
  pikoran::SheetPlan& plan = job.plan;
  auto& ws = plan.options;
  ws.MinuteIndex = Pick(i, 1, 7);
  ws.HourIndex =
      (ws.MinuteIndex == 0 || ws.MinuteIndex == 2) && Pick(i, 2, 3) == 0 ? 1 + Pick(i, 3, 12) : 0;
  ws.ZeroCheckIndex = ws.MinuteIndex >= 2 ? Pick(i, 4, 2) : 0;
  ws.HandIndex = Pick(i, 5, 4);
  ws.AddLineIndex = Pick(i, 6, 6);
  ws.CharacterIndex = Pick(i, 7, 3);
  ws.LongHandColor = {static_cast<std::uint8_t>(Pick(i, 8, 256)), 0, 200};
  ws.Qsentence = Pick(i, 9, 5) == 0 ? "" : "いま何時ですか？";
  static constexpr pikoran::Layout kLayouts[] = {{3, 3}, {2, 3}, {2, 2}};
  plan.layout = kLayouts[Pick(i, 10, 3)];
  switch (Pick(i, 11, 8)) {
    case 0:
      plan.elapsed = Pick(i, 12, 2) == 0 ? 20 : -65;
      break;
    case 1:
      plan.duration =
          Pick(i, 12, 2) == 0 ? pikoran::DurationRange{5, 55} : pikoran::DurationRange{30, 720};
      break;
    case 2:
      plan.calc = {static_cast<pikoran::CalcKinds>(
                       1 + Pick(i, 12, static_cast<int>(pikoran::kAllCalcKinds))),
                   12 + Pick(i, 16, 9), static_cast<pikoran::CalcCarry>(Pick(i, 17, 3))};
      break;
    case 3:
      plan.digital = Pick(i, 12, 2) == 0 ? pikoran::DigitalMode::Read : pikoran::DigitalMode::Draw;
      plan.hours24 = Pick(i, 13, 2) == 0;
      plan.layout = pikoran::kDigitalLayout;
      ws = pikoran::DrawingOptions(plan);
      break;
    case 4:
      plan.story = {{5 * (1 + Pick(i, 12, 3)), 30 + 30 * Pick(i, 13, 5)}, 4 + Pick(i, 16, 3)};
      plan.layout = {};
      break;
    default:
      break;
  }
  plan.ampm = (plan.elapsed != 0 || plan.duration.On()) && Pick(i, 13, 2) == 0;
  if (plan.duration.max == 720) plan.ampm = true;
  if (plan.elapsed != 0 || plan.duration.On()) {
    ws.HandIndex = 0;
    ws.HourIndex = 0;
    ws.MinuteIndex = Pick(i, 14, 2) == 0 ? 0 : 2;
    ws.ZeroCheckIndex = 0;
  }
  // 3時半 where times are written; 正午 on elapsed-time sheets of the day.
  plan.forms.half =
      (plan.Type() == pikoran::SheetType::Reading || plan.Type() == pikoran::SheetType::Elapsed) &&
      Pick(i, 16, 3) == 0;
  plan.forms.noon = plan.elapsed != 0 && plan.ampm && Pick(i, 17, 2) == 0;
  job.series.number = Pick(i, 15, 3) == 0 ? -3 : 1 + i;
  job.seed = static_cast<std::uint32_t>(i) * 7919u;
  return job;
}

std::string Colour(pikoran::Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Every operation as one line, arguments and all.
std::string Line(const test::Op& op) {
  return std::visit(
      [](const auto& o) -> std::string {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, test::PenColorSet>) return "pen colour " + Colour(o.color);
        if constexpr (std::is_same_v<T, test::PenStyleSet>)
          return "pen style " + std::to_string(static_cast<int>(o.style));
        if constexpr (std::is_same_v<T, test::PenWidthSet>)
          return "pen width " + std::to_string(o.width);
        if constexpr (std::is_same_v<T, test::BrushColorSet>)
          return "brush colour " + Colour(o.color);
        if constexpr (std::is_same_v<T, test::BrushStyleSet>)
          return "brush style " + std::to_string(static_cast<int>(o.style));
        if constexpr (std::is_same_v<T, test::FontNameSet>) return "face " + o.face;
        if constexpr (std::is_same_v<T, test::FontHeightSet>)
          return "height " + std::to_string(o.height);
        if constexpr (std::is_same_v<T, test::FontColorSet>)
          return "font colour " + Colour(o.color);
        if constexpr (std::is_same_v<T, test::EllipseOp>)
          return "ellipse " + std::to_string(o.x1) + " " + std::to_string(o.y1) + " " +
                 std::to_string(o.x2) + " " + std::to_string(o.y2);
        if constexpr (std::is_same_v<T, test::MoveToOp>)
          return "move " + std::to_string(o.to.x) + " " + std::to_string(o.to.y);
        if constexpr (std::is_same_v<T, test::LineOp>)
          return "line " + std::to_string(o.to.x) + " " + std::to_string(o.to.y);
        if constexpr (std::is_same_v<T, test::PolygonOp>) {
          std::string s = "polygon";
          for (const pikoran::Point p : o.points) {
            s += " " + std::to_string(p.x) + " " + std::to_string(p.y);
          }
          return s;
        }
        if constexpr (std::is_same_v<T, test::RectangleOp>)
          return "rectangle " + std::to_string(o.x1) + " " + std::to_string(o.y1) + " " +
                 std::to_string(o.x2) + " " + std::to_string(o.y2);
        if constexpr (std::is_same_v<T, test::TextOutOp>)
          return "text " + std::to_string(o.x) + " " + std::to_string(o.y) + " " + o.text;
        if constexpr (std::is_same_v<T, test::TextWidthOp>)
          return "width " + o.text + " " + std::to_string(o.width);
        return "?";
      },
      op);
}

std::uint64_t Digest(const test::RecordingCanvas& canvas) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const test::Op& op : canvas.ops()) {
    for (const unsigned char c : Line(op) + "\n") {
      h ^= c;
      h *= 1099511628211ull;
    }
  }
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  const bool timing = argc == 2 && std::strcmp(argv[1], "--time") == 0;
  const int only = argc == 2 && !timing ? std::atoi(argv[1]) : -1;
  const std::clock_t started = std::clock();
  std::uint64_t all = 0;
  for (int i = 0; i < kSheets; ++i) {
    if (only >= 0 && i != only) continue;
    const WebJob job = JobFor(i);
    const Size size = kSizes[Pick(i, 16, static_cast<int>(std::size(kSizes)))];
    try {
      const auto sheets = pikoran::web::MakeSheets(job);
      for (int kind = 0; kind <= 1; ++kind) {
        test::RecordingCanvas canvas;
        pikoran::web::DrawSheet(canvas, size.width, size.height, kind, job, sheets.front());
        if (only >= 0) {
          for (const test::Op& op : canvas.ops()) std::printf("%s\n", Line(op).c_str());
          continue;
        }
        if (timing) {
          all = all * 31 + canvas.ops().size();
          continue;
        }
        std::printf("%d %d %016llx\n", i, kind, static_cast<unsigned long long>(Digest(canvas)));
      }
    } catch (const pikoran::Error& e) {
      std::printf("%d error %s\n", i, e.what());
    }
  }
  if (timing) {
    std::fprintf(stderr, "%d sheets, both kinds: %.3f s CPU (%llu operations)\n", kSheets,
                 static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC,
                 static_cast<unsigned long long>(all));
  }
  return 0;
}
