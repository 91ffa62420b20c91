// SPDX-License-Identifier: MIT
// まとめて作る: many sheets, each with new times, numbered on from the
// sheet number, to a PDF or to the printer as one job; its progress box
// cancels without leaving anything.
#include <QCheckBox>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSpinBox>

#include "tests/support/modal.h"
#include "tests/window/sheet_fixture.h"
#include "window/class_set_dialog.h"

namespace pikoran::test {
namespace {

class ClassSets : public SheetTest {
 protected:
  // Answers the dialog with `sheets`, `answers` and where to, and runs the
  // command; `shown` receives what the dialog opened on.
  void MakeClassSet(int sheets, bool answers, bool toPrinter, ClassSet* shown = nullptr) {
    bool seen = false;
    WhenOpen<ClassSetDialog>([&](ClassSetDialog& d) {
      seen = true;
      if (shown != nullptr) *shown = d.Choice();
      d.Sheets->setValue(sheets);
      d.Answers->setChecked(answers);
      (toPrinter ? d.ToPrinter : d.ToPdf)->setChecked(true);
      d.accept();
    });
    form->mnuClassSet->trigger();
    EXPECT_TRUE(seen);
  }

  // The captions a PDF page shows under its clocks, in ASCII parentheses
  // (the title's blank field has full-width ones).
  static QStringList Captions(const QString& pageText) {
    QStringList captions;
    auto matches = QRegularExpression("\\([^()]*\\)").globalMatch(pageText);
    while (matches.hasNext()) captions << matches.next().captured(0).simplified();
    return captions;
  }
};

// Three sheets with answers in one PDF: six pages, numbered 4, 4, 5, 5, 6,
// 6, each answer sheet with its problem sheet's times, each sheet its own.
TEST_F(ClassSets, ToAPdfEachSheetFollowedByItsAnswers) {
  Preview();
  Click(form->rgHand, 1);  // no hands: the problem sheets show the times too
  form->PrnNum->setText("4");
  pdfs->paths = {Path("class.pdf")};
  MakeClassSet(3, true, false);

  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
  EXPECT_EQ(pdfs->proposed, std::vector<QString>{"ピコラン-問題No4-6-答えつき.pdf"});
  EXPECT_EQ(Files(), QStringList{"class.pdf"});
  const PdfFacts pdf = ReadPdf(Path("class.pdf"));
  ASSERT_EQ(pdf.pages, 6);
  QList<QStringList> sheets;
  for (int page = 0; page < 6; ++page) {
    SCOPED_TRACE(page);
    EXPECT_TRUE(pdf.pageTexts[page].contains(QString("問題No.%1").arg(4 + page / 2)));
    const QStringList captions = Captions(pdf.pageTexts[page]);
    EXPECT_EQ(captions.size(), 9) << pdf.pageTexts[page].toStdString();
    if (page % 2 == 1) {
      EXPECT_EQ(captions, Captions(pdf.pageTexts[page - 1]));
      sheets << captions;
    }
  }
  EXPECT_TRUE(sheets[0] != sheets[1] && sheets[1] != sheets[2]);
  EXPECT_EQ(form->PrnNum->text(), "7");
}

// To the printer, one job of all pages: the first sheet the one in the
// preview, every answer sheet with its problem sheet's hands; afterwards
// the preview shows the last sheet, and the next Print goes on from there.
TEST_F(ClassSets, ToThePrinterAsOneJobFromThePreviewedSheetOn) {
  Preview();
  form->mnuPrint->trigger();  // the previewed sheet, No. 1
  printer->calls.clear();
  MakeClassSet(3, true, true);

  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
  ASSERT_EQ(printer->jobs.size(), 2u);
  const FakePrinter::Job& job = *printer->jobs[1];
  EXPECT_EQ(job.title, QStringLiteral("ﾋﾟｺﾗﾝ"));
  EXPECT_TRUE(job.ended);
  ASSERT_EQ(job.PageCount(), 6u);
  EXPECT_EQ(std::count(printer->calls.begin(), printer->calls.end(), "BeginDoc"), 1);
  EXPECT_EQ(std::count(printer->calls.begin(), printer->calls.end(), "NewPage"), 5);
  EXPECT_EQ(job.Page(0).All<PolygonOp>(), printer->jobs[0]->page.All<PolygonOp>());
  for (std::size_t page = 0; page < 6; ++page) {
    SCOPED_TRACE(page);
    const std::string number = "問題No." + std::to_string(2 + page / 2);
    const std::vector<std::string> texts = TextsOf(job.Page(page));
    EXPECT_NE(std::find(texts.begin(), texts.end(), number), texts.end());
    EXPECT_EQ(job.Page(page).All<PolygonOp>().size(), 18u);
    if (page % 2 == 1) {
      EXPECT_EQ(job.Page(page).All<PolygonOp>(), job.Page(page - 1).All<PolygonOp>());
    }
  }
  EXPECT_EQ(form->PrnNum->text(), "5");

  form->mnuPrint->trigger();
  ASSERT_EQ(printer->jobs.size(), 3u);
  EXPECT_EQ(printer->jobs[2]->page.All<PolygonOp>(), job.Page(4).All<PolygonOp>());
  const std::vector<std::string> texts = TextsOf(printer->jobs[2]->page);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "問題No.5"), texts.end());
}

// キャンセル in the progress box stops the work: nothing is sent, no file
// or temporary file is left, the number and the previewed sheet stay.
TEST_F(ClassSets, CancelLeavesNothingAndKeepsTheNumber) {
  form->ProgressDelay = std::chrono::milliseconds(0);
  Preview();
  const ProblemSet set = form->Shown.given;
  for (const bool toPrinter : {false, true}) {
    SCOPED_TRACE(toPrinter ? "printer" : "PDF");
    QString cancelText;
    WhenOpen<QProgressDialog>([&](QProgressDialog& box) {
      for (QPushButton* b : box.findChildren<QPushButton*>()) {
        cancelText = b->text();
        b->click();
      }
    });
    pdfs->paths = {Path("class.pdf")};
    MakeClassSet(40, true, toPrinter);
    EXPECT_EQ(cancelText, QStringLiteral("キャンセル"));
    EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
    EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
    EXPECT_EQ(form->PrnNum->text(), "1");
    EXPECT_EQ(form->Shown.given.HourList, set.HourList);
    EXPECT_EQ(form->Shown.given.MinuteList, set.MinuteList);
  }
  ASSERT_EQ(printer->jobs.size(), 1u);
  EXPECT_TRUE(printer->jobs[0]->aborted);
  EXPECT_FALSE(printer->jobs[0]->ended);
  EXPECT_LT(printer->jobs[0]->PageCount(), 80u);
}

// A refused job is told as Print tells it, and the number stays; the
// dialog opens on what was last made, 30 sheets the first time.
TEST_F(ClassSets, RefusedJobKeepsTheNumberAndTheDialogRemembers) {
  ClassSet shown;
  Preview();
  printer->refuseJobs = 1;
  MakeClassSet(2, true, true, &shown);
  EXPECT_EQ(shown.sheets, 30);
  EXPECT_FALSE(shown.answers);
  EXPECT_EQ(BoxTexts(), QStringList{"プリンタ 'Fake' が印刷を受け付けません."});
  EXPECT_EQ(form->PrnNum->text(), "1");

  printer->refuseJobs = 0;
  MakeClassSet(2, false, true, &shown);
  EXPECT_EQ(shown.sheets, 2);
  EXPECT_TRUE(shown.answers);
  EXPECT_EQ(form->PrnNum->text(), "3");
}

// Before any Preview a class set makes every sheet new, and then the
// window has a sheet, as after a Preview: the last one made.
TEST_F(ClassSets, BeforeAnyPreviewTheSetStillComesAndThePreviewShowsTheLastSheet) {
  MakeClassSet(2, false, true);
  ASSERT_EQ(printer->jobs.size(), 1u);
  EXPECT_EQ(printer->jobs[0]->PageCount(), 2u);
  EXPECT_TRUE(form->btnPrint->isEnabled());
  EXPECT_TRUE(form->mnuSavePdf->isEnabled());
  EXPECT_EQ(form->Shown.given.HourList.size(), 9u);
  form->mnuPrint->trigger();
  EXPECT_EQ(printer->jobs.at(1)->page.All<PolygonOp>(), printer->jobs[0]->Page(1).All<PolygonOp>());
}

}  // namespace
}  // namespace pikoran::test
