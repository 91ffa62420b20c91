// SPDX-License-Identifier: MIT
// How long the window's large preview takes to open and to repaint.
//
//   LargePreview/Open      from the command to both pages drawn once: the
//                          window made, shown, laid out to fit, and its
//                          pages painted (the problem and the answer sheet)
//   LargePreview/Repaint   both pages painted again at 100% (the paper's
//                          real size), as after a change of an option
// Run on the offscreen platform (tools/bench.sh sets it), which draws as a
// screen's backing store does.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "qtcanvas/fonts.h"
#include "window/fmain.h"
#include "window/large_preview.h"

namespace pikoran {
namespace {

// A window that has made a sheet; `hints` as rgAddLine's item.
std::unique_ptr<TForm1> PreviewedWindow() {
  auto form = std::make_unique<TForm1>();
  form->show();
  static_cast<void>(QTest::qWaitForWindowExposed(form.get()));
  form->btnPreview->click();
  return form;
}

void LargePreviewOpen(benchmark::State& state) {
  const std::unique_ptr<TForm1> form = PreviewedWindow();
  for (auto _ : state) {
    form->mnuLargePreview->trigger();
    QApplication::processEvents();
    benchmark::DoNotOptimize(form->PreviewForm->View()->grab());
    state.PauseTiming();
    delete form->PreviewForm;
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

void LargePreviewRepaint(benchmark::State& state) {
  const std::unique_ptr<TForm1> form = PreviewedWindow();
  form->mnuLargePreview->trigger();
  form->PreviewForm->SetZoom(1.0);
  form->PreviewForm->resize(1800, 1200);
  QApplication::processEvents();
  for (auto _ : state) benchmark::DoNotOptimize(form->PreviewForm->View()->grab());
}

}  // namespace

BENCHMARK(LargePreviewOpen)
    ->Name("LargePreview/Open")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(LargePreviewRepaint)
    ->Name("LargePreview/Repaint")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

}  // namespace pikoran

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QApplication app(argc, argv);
  pikoran::InstallFontSubstitutions();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
