// SPDX-License-Identifier: MIT
// A printer for window tests: it records every operation and every job,
// each job's page on a recording canvas, and can play the machine without
// a printer or a page that fails while the job is open.
#pragma once

#include <QApplication>
#include <QPageLayout>
#include <QString>
#include <QWidget>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "problem/error.h"
#include "tests/support/recording_canvas.h"
#include "window/printing/printer.h"

namespace pikoran::test {

// A page whose first shape fails, as a printer that drops out would.
class FailingCanvas final : public Canvas {
 public:
  void SetPenColor(Color) override {}
  void SetPenStyle(PenStyle) override {}
  void SetPenWidth(int) override {}
  void SetBrushColor(Color) override {}
  void SetBrushStyle(BrushStyle) override {}
  void SetFontName(const std::string&) override {}
  void SetFontHeight(int h) override { height_ = h; }
  int FontHeight() const override { return height_; }
  void SetFontColor(Color) override {}
  void Ellipse(int, int, int, int) override { throw Error("プリンタが応答しません"); }
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void Polygon(std::span<const Point>) override {}
  void Rectangle(int, int, int, int) override { throw Error("プリンタが応答しません"); }
  void TextOut(int, int, const std::string&) override {}
  int TextWidth(const std::string&) override { return 1; }

 private:
  int height_ = 0;
};

class FakePrinter final : public Printer {
 public:
  struct Job {
    QString title;
    int copies = 1;
    bool portrait = false;
    RecordingCanvas page;                    // the first page
    std::deque<RecordingCanvas> laterPages;  // the pages begun by NewPage
    bool ended = false;
    bool aborted = false;
    bool refused = false;  // ended, but not taken by the printer

    std::size_t PageCount() const { return 1 + laterPages.size(); }
    const RecordingCanvas& Page(std::size_t i) const { return i == 0 ? page : laterPages[i - 1]; }
  };

  void SetPortrait() override {
    calls.push_back("SetPortrait");
    if (!available) throw Error(kNoPrinterMessage);
    portrait = true;
  }
  int PageHeight() override {
    calls.push_back("PageHeight");
    return portrait ? pageHeight : pageWidth;
  }
  int PageWidth() override {
    calls.push_back("PageWidth");
    return portrait ? pageWidth : pageHeight;
  }
  void SetTitle(const QString& t) override {
    calls.push_back("SetTitle");
    title = t;
  }
  // Not among `calls`: a job's copies are in the job.
  void SetCopies(int n) override { copies = n; }
  void BeginDoc() override {
    calls.push_back("BeginDoc");
    if (!available) throw Error(kNoPrinterMessage);
    if (open) throw Error(kPrintingMessage);
    open = true;
    jobs.push_back(std::make_unique<Job>());
    jobs.back()->title = title;
    jobs.back()->copies = copies;
    jobs.back()->portrait = portrait;
  }
  Canvas& PageCanvas() override {
    calls.push_back("PageCanvas");
    if (failNextPage) {
      failNextPage = false;
      return failing_;
    }
    Job& job = *jobs.back();
    return job.laterPages.empty() ? job.page : job.laterPages.back();
  }
  void NewPage() override {
    calls.push_back("NewPage");
    if (!open) throw Error("印刷が開始されていません");
    jobs.back()->laterPages.emplace_back();
  }
  void EndDoc() override {
    calls.push_back("EndDoc");
    open = false;
    // What else stands over the window while the job is handed over.
    boxesAtEndDoc.clear();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->inherits("QProgressDialog")) boxesAtEndDoc.push_back(w);
    }
    if (refuseJobs > 0 && jobs.size() >= static_cast<std::size_t>(refuseJobs)) {
      jobs.back()->refused = true;
      throw Error("プリンタ 'Fake' が印刷を受け付けません");
    }
    jobs.back()->ended = true;
  }
  void Abort() override {
    calls.push_back("Abort");
    if (!open) return;
    open = false;
    jobs.back()->aborted = true;
  }
  void Setup(QWidget*) override {
    calls.push_back("Setup");
    if (!available) throw Error(kNoPrinterMessage);
    dialogsShown++;
    if (chooseLandscape) portrait = false;
    if (pageToChoose) chosenPage = pageToChoose;
  }
  std::optional<QPageLayout> ChosenPage() const override { return chosenPage; }

  std::vector<QWidget*> boxesAtEndDoc;  // progress boxes shown at the last EndDoc

  // What the printer is and does.
  bool available = true;
  bool chooseLandscape = false;
  bool failNextPage = false;
  int refuseJobs = 0;  // n > 0: the n-th job and every later one is refused as it ends
  std::optional<QPageLayout> pageToChoose;  // what set-up confirms
  int pageWidth = 3200;                     // portrait printable width
  int pageHeight = 8820;                    // portrait printable height

  // What happened.
  std::vector<std::string> calls;
  std::vector<std::unique_ptr<Job>> jobs;
  int dialogsShown = 0;
  std::optional<QPageLayout> chosenPage;
  bool portrait = false;
  bool open = false;
  QString title;
  int copies = 1;  // as last set

 private:
  FailingCanvas failing_;
};

}  // namespace pikoran::test
