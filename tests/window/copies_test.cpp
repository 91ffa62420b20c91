// SPDX-License-Identifier: MIT
// 部数を指定して印刷: the sheet in the preview as one job of many copies,
// which the printer makes; its answer sheet once, after them; the number
// advancing once, as for 印刷.
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>

#include "tests/support/modal.h"
#include "tests/window/sheet_fixture.h"
#include "window/copies_dialog.h"

namespace pikoran::test {
namespace {

class PrintCopies : public SheetTest {
 protected:
  // Answers the dialog with `copies` and `answers` and runs the command;
  // `shown` receives what the dialog opened on.
  void PrintWith(int copies, bool answers, CopiesChoice* shown = nullptr) {
    bool seen = false;
    WhenOpen<CopiesDialog>([&](CopiesDialog& d) {
      seen = true;
      if (shown != nullptr) *shown = d.Choice();
      d.Copies->setValue(copies);
      d.Answers->setChecked(answers);
      d.accept();
    });
    form->mnuPrintCopies->trigger();
    EXPECT_TRUE(seen);
  }

  static bool Has(const RecordingCanvas& page, const std::string& text) {
    const std::vector<std::string> texts = TextsOf(page);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // The captions under the clocks: the texts that open with "(".
  static std::vector<std::string> Captions(const RecordingCanvas& page) {
    std::vector<std::string> captions;
    for (const std::string& text : TextsOf(page)) {
      if (text.rfind('(', 0) == 0) captions.push_back(text);
    }
    return captions;
  }
};

struct CopiesCase {
  const char* name;
  int copies;
  bool answers;
};

void PrintTo(const CopiesCase& row, std::ostream* out) { *out << row.name; }

class CopiesOfTheSheet : public PrintCopies, public testing::WithParamInterface<CopiesCase> {};

// One job of the problem sheet with the copies, read from プリント番号 as
// 印刷 reads it; the answer sheet, if asked for, once, as a job of its own;
// the number advances once. 印刷 afterwards prints one copy again.
TEST_P(CopiesOfTheSheet, AreOneJobUnderOneNumber) {
  const CopiesCase& c = GetParam();
  Preview();
  form->PrnNum->setText("5");
  PrintWith(c.copies, c.answers);

  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
  ASSERT_EQ(printer->jobs.size(), c.answers ? 2u : 1u);
  const FakePrinter::Job& problems = *printer->jobs[0];
  EXPECT_TRUE(problems.ended);
  EXPECT_TRUE(problems.portrait);
  EXPECT_EQ(problems.copies, c.copies);
  EXPECT_EQ(problems.PageCount(), 1u);
  EXPECT_TRUE(Has(problems.page, "問題No.5"));
  EXPECT_EQ(Captions(problems.page), form->Shown.given.BlankList);
  if (c.answers) {
    const FakePrinter::Job& key = *printer->jobs[1];
    EXPECT_EQ(key.copies, 1);
    EXPECT_TRUE(Has(key.page, "問題No.5"));
    EXPECT_EQ(Captions(key.page), form->Shown.given.AnsList);
  }
  EXPECT_EQ(form->PrnNum->text(), "6");

  form->mnuPrint->trigger();
  EXPECT_EQ(printer->jobs.back()->copies, 1);
  EXPECT_TRUE(Has(printer->jobs.back()->page, "問題No.6"));
  EXPECT_EQ(form->PrnNum->text(), "7");
}

INSTANTIATE_TEST_SUITE_P(Choices, CopiesOfTheSheet,
                         testing::Values(CopiesCase{"ThirtyCopies", 30, false},
                                         CopiesCase{"MostCopiesWithOneAnswerKey", 99, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The dialog opens on 1 copy, then on what was last printed; キャンセル
// prints nothing and keeps the number; without a printer the message says
// where the sheets can go instead, before any dialog opens.
TEST_F(PrintCopies, DialogRemembersCancelKeepsTheNumberNoPrinterIsToldFirst) {
  Preview();
  CopiesChoice shown;
  QString intro;
  WhenOpen<CopiesDialog>([&](CopiesDialog& d) {
    shown = d.Choice();
    intro = d.findChild<QLabel*>(QStringLiteral("Intro"))->text();
    d.Copies->setValue(4);
    d.accept();
  });
  form->mnuPrintCopies->trigger();
  EXPECT_EQ(shown.copies, 1);
  EXPECT_FALSE(shown.answers);
  EXPECT_TRUE(intro.contains(QStringLiteral("問題No.1"))) << intro.toStdString();
  ASSERT_EQ(printer->jobs.size(), 1u);
  EXPECT_EQ(printer->jobs[0]->copies, 4);

  WhenOpen<CopiesDialog>([&](CopiesDialog& d) {
    shown = d.Choice();
    d.reject();
  });
  form->mnuPrintCopies->trigger();
  EXPECT_EQ(shown.copies, 4);
  EXPECT_EQ(printer->jobs.size(), 1u);
  EXPECT_EQ(form->PrnNum->text(), "2");

  printer->available = false;
  bool opened = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&opened] {
    if (auto* d = qobject_cast<CopiesDialog*>(QApplication::activeModalWidget())) {
      opened = true;
      d->reject();
    }
  });
  watch.start(10);
  form->mnuPrintCopies->trigger();
  EXPECT_FALSE(opened);
  EXPECT_EQ(BoxTexts(),
            QStringList{"プリンタがありません。ファイル → PDFに保存 で PDF を作れます."});
  EXPECT_EQ(printer->jobs.size(), 1u);
  EXPECT_EQ(form->PrnNum->text(), "2");
}

}  // namespace
}  // namespace pikoran::test
