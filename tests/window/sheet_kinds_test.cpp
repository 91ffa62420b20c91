// SPDX-License-Identifier: MIT
// The sheets of 問題: six or four clocks, and elapsed-time sheets with their
// dialog and question; what the window makes of them is page for page what
// pikoran-sheet makes of the same times.
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include "problem/elapsed.h"
#include "tests/window/modal.h"
#include "tests/window/sheet_fixture.h"
#include "window/elapsed_dialog.h"

namespace pikoran::test {
namespace {

class SheetKinds : public SheetTest {
 protected:
  // Turns elapsed-time sheets on with `hours`:`minutes` after (or before),
  // as a user does in the dialog.
  void TurnElapsedOn(int hours, int minutes, bool before) {
    bool seen = false;
    WhenOpen<ElapsedDialog>([&](ElapsedDialog& d) {
      seen = true;
      d.Hours->setValue(hours);
      d.Minutes->setValue(minutes);
      (before ? d.Before : d.After)->setChecked(true);
      d.accept();
    });
    form->mnuElapsed->trigger();
    EXPECT_TRUE(seen);
  }
};

TEST_F(SheetKinds, ClockCountTakesEffectAtTheNextPreview) {
  Preview();
  form->mnuClocks6->trigger();
  EXPECT_EQ(form->Lists->HourList.size(), 9u);
  form->mnuPrint->trigger();
  Preview();
  EXPECT_EQ(form->Lists->HourList.size(), 6u);
  EXPECT_EQ(form->SetLayout, (Layout{2, 3}));
  form->mnuPrint->trigger();
  form->mnuClocks4->trigger();
  Preview();
  form->mnuPrint->trigger();
  ASSERT_EQ(printer->jobs.size(), 3u);
  for (const auto& [job, clocks] : {std::pair{0, 9}, std::pair{1, 6}, std::pair{2, 4}}) {
    EXPECT_EQ(printer->jobs[job]->page.All<PolygonOp>().size(), 2u * clocks) << job;
  }
}

// 時こくと時間…: OK turns elapsed-time sheets on, the item again turns them
// off; a span of 0 or over twelve hours is refused in the dialog; the hand
// display does not apply meanwhile; the question follows unless edited.
TEST_F(SheetKinds, ElapsedDialogTurnsSheetsOnAndTheItemOff) {
  Click(form->rgHand, 2);
  ASSERT_EQ(form->EdtQsentence->text(), QStringLiteral("短針を書きましょう。"));

  std::vector<QString> refusals;
  bool stayedOpen = true;
  WhenOpen<ElapsedDialog>([&](ElapsedDialog& d) {
    for (const auto& [h, m] : {std::pair{0, 0}, std::pair{12, 30}}) {
      d.Hours->setValue(h);
      d.Minutes->setValue(m);
      d.accept();
      stayedOpen = stayedOpen && d.isVisible();
      refusals.push_back(d.Question->text());
    }
    d.Hours->setValue(1);
    d.Minutes->setValue(30);
    d.Before->setChecked(true);
    EXPECT_EQ(d.Question->text(), QStringLiteral("1時間30分前の時こくを書きましょう。"));
    d.accept();
  });
  form->mnuElapsed->trigger();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(refusals,
            std::vector<QString>(2, QStringLiteral("1分から12時間までの長さにしてください")));
  EXPECT_EQ(form->ElapsedSpan, -90);
  EXPECT_TRUE(form->mnuElapsed->isChecked());
  EXPECT_FALSE(form->rgHand->isEnabled());
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("1時間30分前の時こくを書きましょう。"));

  form->mnuElapsed->trigger();
  EXPECT_EQ(form->ElapsedSpan, 0);
  EXPECT_FALSE(form->mnuElapsed->isChecked());
  EXPECT_TRUE(form->rgHand->isEnabled());
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("短針を書きましょう。"));

  // Cancelled, nothing changes.
  WhenOpen<ElapsedDialog>([](ElapsedDialog& d) { d.reject(); });
  form->mnuElapsed->trigger();
  EXPECT_EQ(form->ElapsedSpan, 0);
  EXPECT_FALSE(form->mnuElapsed->isChecked());

  // A sentence of the user's own stays, both ways; the dialog opens on the
  // span last chosen.
  form->EdtQsentence->setText(QStringLiteral("じぶんで かいた もんだい"));
  int openedOn = 0;
  WhenOpen<ElapsedDialog>([&](ElapsedDialog& d) {
    openedOn = d.Span();
    d.accept();
  });
  form->mnuElapsed->trigger();
  EXPECT_EQ(openedOn, -90);
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("じぶんで かいた もんだい"));
  form->mnuElapsed->trigger();
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("じぶんで かいた もんだい"));
  EXPECT_TRUE(recorder.boxes.empty());
}

// An elapsed-time sheet shows both hands whatever 針の表示 says, blank
// frames under the given times, and on its answer sheet the times after
// the span, at once for the set already previewed.
TEST_F(SheetKinds, ElapsedSheetsPrintTheGivenAndTheResultingTimes) {
  Preview();
  Click(form->rgHand, 1);
  const ProblemSet given = *form->Lists;
  TurnElapsedOn(0, 25, false);
  form->mnuPrintWithAns->trigger();
  ASSERT_EQ(printer->jobs.size(), 2u);
  const ElapsedSheets expected = MakeElapsed(given, 25, 0);
  const RecordingCanvas& problem = printer->jobs[0]->page;
  const RecordingCanvas& answers = printer->jobs[1]->page;
  EXPECT_EQ(problem.All<PolygonOp>().size(), 18u);
  std::vector<std::string> captions;
  for (const std::string& text : TextsOf(problem)) {
    if (text.rfind('(', 0) == 0) captions.push_back(text);
  }
  EXPECT_EQ(captions, expected.problem.BlankList);
  std::vector<std::string> written;
  for (const std::string& text : TextsOf(answers)) {
    if (text.rfind('(', 0) == 0) written.push_back(text);
  }
  EXPECT_EQ(written, expected.answer.AnsList);
  EXPECT_NE(answers.All<PolygonOp>(), problem.All<PolygonOp>());
}

// The window's six- and four-clock sheets and elapsed-time sheets, saved
// with their answers, are pixel for pixel the pages pikoran-sheet makes of
// the same times and options.
struct ExporterCase {
  const char* name;
  QAction* TForm1::*clocks;
  const char* layout;
  int hours, minutes;
  bool before;
  const char* elapsed;  // the exporter's --elapsed, or nullptr
};

class SameAsTheExporter : public SheetKinds, public testing::WithParamInterface<ExporterCase> {};

TEST_P(SameAsTheExporter, PageForPage) {
  const ExporterCase& c = GetParam();
  (form.get()->*c.clocks)->trigger();
  Click(form->rgHand, 2);     // long hand only (both on an elapsed-time sheet)
  Click(form->rgAddLine, 2);  // lines and some minute numbers
  Click(form->rgCharacter, 2);
  Preview();
  if (c.elapsed != nullptr) TurnElapsedOn(c.hours, c.minutes, c.before);
  pdfs->paths = {Path("window.pdf")};
  form->mnuSavePdfWithAns->trigger();
  ASSERT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();

  QStringList times;
  for (std::size_t k = 0; k < form->Lists->HourList.size(); ++k) {
    times << QString("%1:%2").arg(
        QString::fromStdString(form->Lists->HourList[k]),
        QString::fromStdString(form->Lists->MinuteList[k]).rightJustified(2, '0'));
  }
  QStringList args = {"--times",           times.join(','),
                      "--layout",          c.layout,
                      "--hands",           "long",
                      "--hints",           "lines+some",
                      "--captions",        "hiragana",
                      "--number",          "1",
                      "--answers",         "-o",
                      Path("exporter.pdf")};
  if (c.elapsed != nullptr) args << "--elapsed" << c.elapsed;
  int status = -1;
  const QString said = RunTool(PIKORAN_SHEET, args, &status);
  ASSERT_EQ(status, 0) << said.toStdString();

  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    const QImage window = RenderPage(Path("window.pdf"), page, 100);
    const QImage exporter = RenderPage(Path("exporter.pdf"), page, 100);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window, exporter);
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SameAsTheExporter,
                         testing::Values(ExporterCase{"SixClocks", &TForm1::mnuClocks6, "2x3", 0, 0,
                                                      false, nullptr},
                                         ExporterCase{"FourClocksLater", &TForm1::mnuClocks4, "2x2",
                                                      0, 25, false, "+25"},
                                         ExporterCase{"NineClocksEarlier", &TForm1::mnuClocks9,
                                                      "3x3", 1, 30, true, "-1:30"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pikoran::test
