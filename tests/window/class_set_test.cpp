// SPDX-License-Identifier: MIT
// まとめて作る: many sheets, each with new times, numbered on from the
// sheet number, to a PDF or to the printer as one job; its progress box
// cancels without leaving anything.
#include <functional>

#include <QCheckBox>
#include <QLabel>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSpinBox>

#include "tests/support/modal.h"
#include "tests/window/sheet_fixture.h"
#include "window/class_set_dialog.h"

namespace pikoran::test {
namespace {

class ClassSets : public SheetTest {
 public:
  // For the hand-outs of the numbering table.
  using SheetTest::form;
  using SheetTest::Path;
  using SheetTest::pdfs;
  using SheetTest::printer;

  // Answers the dialog with `sheets`, `answers`, where to and (unless 0)
  // `copies`, and runs the command; `shown` receives what the dialog
  // opened on.
  void MakeClassSet(int sheets, bool answers, bool toPrinter, ClassSet* shown = nullptr,
                    int copies = 0) {
    bool seen = false;
    WhenOpen<ClassSetDialog>([&](ClassSetDialog& d) {
      seen = true;
      if (shown != nullptr) *shown = d.Choice();
      d.Sheets->setValue(sheets);
      d.Answers->setChecked(answers);
      (toPrinter ? d.ToPrinter : d.ToPdf)->setChecked(true);
      if (copies > 0) d.Copies->setValue(copies);
      d.accept();
    });
    form->mnuClassSet->trigger();
    EXPECT_TRUE(seen);
  }

  // The times an answer page writes under its clocks, in the order drawn.
  static std::vector<std::string> AnswerCaptions(const RecordingCanvas& page) {
    std::vector<std::string> captions;
    for (const std::string& text : TextsOf(page)) {
      if (text.rfind('(', 0) == 0) captions.push_back(text);
    }
    return captions;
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
// the preview shows a sheet of none of the children, under the next number.
TEST_F(ClassSets, ToThePrinterAsOneJobFromThePreviewedSheetOn) {
  Preview();
  const std::vector<std::string> previewed = form->Shown.given.AnsList;
  MakeClassSet(3, true, true);

  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
  ASSERT_EQ(printer->jobs.size(), 1u);
  const FakePrinter::Job& job = *printer->jobs[0];
  EXPECT_EQ(job.title, QStringLiteral("ﾋﾟｺﾗﾝ"));
  EXPECT_TRUE(job.ended);
  ASSERT_EQ(job.PageCount(), 6u);
  EXPECT_EQ(std::count(printer->calls.begin(), printer->calls.end(), "BeginDoc"), 1);
  EXPECT_EQ(std::count(printer->calls.begin(), printer->calls.end(), "NewPage"), 5);
  EXPECT_EQ(AnswerCaptions(job.Page(1)), previewed);
  for (std::size_t page = 0; page < 6; ++page) {
    SCOPED_TRACE(page);
    const std::string number = "問題No." + std::to_string(1 + page / 2);
    const std::vector<std::string> texts = TextsOf(job.Page(page));
    EXPECT_NE(std::find(texts.begin(), texts.end(), number), texts.end());
    EXPECT_EQ(job.Page(page).All<PolygonOp>().size(), 18u);
    if (page % 2 == 1) {
      EXPECT_EQ(job.Page(page).All<PolygonOp>(), job.Page(page - 1).All<PolygonOp>());
    }
  }
  EXPECT_EQ(form->PrnNum->text(), "4");

  form->mnuPrintWithAns->trigger();
  ASSERT_EQ(printer->jobs.size(), 3u);
  const std::vector<std::string> texts = TextsOf(printer->jobs[1]->page);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "問題No.4"), texts.end());
  for (std::size_t page = 1; page < 6; page += 2) {
    EXPECT_NE(AnswerCaptions(printer->jobs[2]->page), AnswerCaptions(job.Page(page))) << page;
  }
}

// 部数 to the printer: one job of the whole set, of which the printer
// makes the copies; the numbers advance by the sheets, not by the copies,
// and the next print is one copy again. A PDF holds one copy: 部数 is
// greyed for it, and stays for the next set to the printer.
TEST_F(ClassSets, CopiesOfTheWholeSetAreOneJobNumberedOncePerSheet) {
  Preview();
  bool greyedForPdf = false;
  ClassSet shown;
  QString numbers;
  WhenOpen<ClassSetDialog>([&](ClassSetDialog& d) {
    shown = d.Choice();
    d.Sheets->setValue(3);
    d.Answers->setChecked(true);
    d.ToPdf->setChecked(true);
    greyedForPdf = !d.Copies->isEnabled();
    d.ToPrinter->setChecked(true);
    d.Copies->setValue(2);
    numbers = d.Numbers->text();
    d.accept();
  });
  form->mnuClassSet->trigger();
  EXPECT_EQ(shown.copies, 1);
  EXPECT_TRUE(greyedForPdf);
  EXPECT_EQ(numbers, QStringLiteral("問題No.1 から 問題No.3 まで、2部"));
  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
  ASSERT_EQ(printer->jobs.size(), 1u);
  EXPECT_EQ(printer->jobs[0]->copies, 2);
  EXPECT_EQ(printer->jobs[0]->PageCount(), 6u);  // each sheet once in the document
  EXPECT_EQ(form->PrnNum->text(), "4");

  form->mnuPrint->trigger();
  ASSERT_EQ(printer->jobs.size(), 2u);
  EXPECT_EQ(printer->jobs[1]->copies, 1);

  pdfs->paths = {Path("class.pdf")};
  MakeClassSet(3, false, false, &shown);
  EXPECT_EQ(shown.copies, 2);
  EXPECT_EQ(ReadPdf(Path("class.pdf")).pages, 3);
  EXPECT_EQ(printer->jobs.size(), 2u);
  EXPECT_EQ(form->PrnNum->text(), "8");
}

// What was handed out before a class set, and whether the set may begin
// with the sheet in the preview.
struct HandedOutCase {
  const char* name;
  // Hands out the preview's sheet (or a set of sheets) and returns the
  // answers of every sheet it handed out.
  std::function<std::vector<std::vector<std::string>>(ClassSets&)> handOut;
  bool beginsWithThePreview;
};

void PrintTo(const HandedOutCase& row, std::ostream* out) { *out << row.name; }

class ClassSetNumbering : public ClassSets, public testing::WithParamInterface<HandedOutCase> {};

// A class set never hands out again a sheet that went out under another
// number: it begins with the preview's sheet only while that was neither
// printed nor saved, and after a class set the preview holds a sheet none
// of its children has.
TEST_P(ClassSetNumbering, NoSheetUnderTwoNumbers) {
  Preview();
  const std::vector<std::string> shown = form->Shown.given.AnsList;
  const std::vector<std::vector<std::string>> handedOut = GetParam().handOut(*this);
  const QString number = form->PrnNum->text();
  const std::size_t before = printer->jobs.size();
  MakeClassSet(3, true, true);
  ASSERT_EQ(printer->jobs.size(), before + 1);
  const FakePrinter::Job& job = *printer->jobs.back();
  ASSERT_EQ(job.PageCount(), 6u);
  std::vector<std::vector<std::string>> made;
  for (std::size_t page = 1; page < 6; page += 2) made.push_back(AnswerCaptions(job.Page(page)));
  const std::vector<std::string> first = TextsOf(job.Page(0));
  EXPECT_NE(std::find(first.begin(), first.end(), "問題No." + number.toStdString()), first.end());
  EXPECT_EQ(made[0] == shown, GetParam().beginsWithThePreview);
  for (const std::vector<std::string>& sheet : made) {
    EXPECT_EQ(std::count(handedOut.begin(), handedOut.end(), sheet), 0);
    EXPECT_NE(form->Shown.given.AnsList, sheet);
  }
  EXPECT_EQ(form->PrnNum->text(), QString::number(number.toInt() + 3));
}

INSTANTIATE_TEST_SUITE_P(
    AfterEachHandOut, ClassSetNumbering,
    testing::Values(
        HandedOutCase{"AfterAPreview", [](ClassSets&) { return std::vector<std::vector<std::string>>{}; },
                      true},
        HandedOutCase{"AfterAPrint",
                      [](ClassSets& printing) {
                        printing.form->mnuPrint->trigger();
                        return std::vector<std::vector<std::string>>{
                            printing.form->Shown.given.AnsList};
                      },
                      false},
        HandedOutCase{"AfterASave",
                      [](ClassSets& saving) {
                        saving.pdfs->paths = {saving.Path("one.pdf")};
                        saving.form->mnuSavePdf->trigger();
                        return std::vector<std::vector<std::string>>{
                            saving.form->Shown.given.AnsList};
                      },
                      false},
        HandedOutCase{"AfterAClassSet",
                      [](ClassSets& before) {
                        before.MakeClassSet(2, true, true);
                        const FakePrinter::Job& job = *before.printer->jobs.back();
                        return std::vector<std::vector<std::string>>{
                            ClassSets::AnswerCaptions(job.Page(1)),
                            ClassSets::AnswerCaptions(job.Page(3))};
                      },
                      false}),
    [](const auto& row) { return std::string(row.param.name); });

// Without a printer the dialog opens on a PDF file, the printer greyed
// with the reason beside it, and a class set of 30 with answers reaches
// its file on the first try, told where it went; with a printer the
// dialog opens on the printer.
TEST_F(ClassSets, WithoutAPrinterTheFirstTryMakesAPdf) {
  printer->available = false;
  Preview();
  bool toPrinter = true, printerEnabled = true;
  QString reason;
  WhenOpen<ClassSetDialog>([&](ClassSetDialog& d) {
    toPrinter = d.Choice().toPrinter;
    printerEnabled = d.ToPrinter->isEnabled();
    reason = d.NoPrinterReason->isVisible() ? d.NoPrinterReason->text() : QString();
    d.Answers->setChecked(true);
    d.accept();
  });
  pdfs->paths = {Path("ピコラン-問題No1-30-答えつき.pdf")};
  form->mnuClassSet->trigger();
  EXPECT_FALSE(toPrinter);
  EXPECT_FALSE(printerEnabled);
  EXPECT_EQ(reason, QStringLiteral("プリンタがありません"));
  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
  EXPECT_EQ(ReadPdf(Path("ピコラン-問題No1-30-答えつき.pdf")).pages, 60);
  ASSERT_EQ(recorder.saved.size(), 1u);
  EXPECT_EQ(recorder.saved[0].text,
            QDir(folder.path()).dirName() + "/ピコラン-問題No1-30-答えつき.pdf に保存しました");
  EXPECT_EQ(form->PrnNum->text(), "31");

  printer->available = true;
  WhenOpen<ClassSetDialog>([&](ClassSetDialog& d) {
    printerEnabled = d.ToPrinter->isEnabled();
    reason = d.NoPrinterReason->isVisible() ? d.NoPrinterReason->text() : QString();
    d.reject();
  });
  form->mnuClassSet->trigger();
  EXPECT_TRUE(printerEnabled);
  EXPECT_EQ(reason, QString());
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

// The class set's progress box goes once its pages are made: while the
// job is handed over to the print server (whose own 「印刷しています…」
// box may come), no second box with a second キャンセル stands beside it.
TEST_F(ClassSets, OneProgressBoxAtATime) {
  form->ProgressDelay = std::chrono::milliseconds(0);
  Preview();
  bool shown = false;
  WhenOpen<QProgressDialog>([&](QProgressDialog&) { shown = true; });
  MakeClassSet(20, true, true);
  EXPECT_TRUE(shown) << "the fixture no longer shows the box";
  ASSERT_EQ(printer->jobs.size(), 1u);
  EXPECT_TRUE(printer->jobs[0]->ended);
  EXPECT_TRUE(printer->boxesAtEndDoc.empty());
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
// window has a sheet, as after a Preview: one of none of the children.
TEST_F(ClassSets, BeforeAnyPreviewTheSetStillComesAndThePreviewShowsANewSheet) {
  MakeClassSet(2, false, true);
  ASSERT_EQ(printer->jobs.size(), 1u);
  EXPECT_EQ(printer->jobs[0]->PageCount(), 2u);
  EXPECT_TRUE(form->btnPrint->isEnabled());
  EXPECT_TRUE(form->mnuSavePdf->isEnabled());
  EXPECT_EQ(form->Shown.given.HourList.size(), 9u);
  form->mnuPrint->trigger();
  ASSERT_EQ(printer->jobs.size(), 2u);
  for (std::size_t page = 0; page < 2; ++page) {
    EXPECT_NE(printer->jobs[1]->page.All<PolygonOp>(), printer->jobs[0]->Page(page).All<PolygonOp>());
  }
  const std::vector<std::string> texts = TextsOf(printer->jobs[1]->page);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "問題No.3"), texts.end());
}

}  // namespace
}  // namespace pikoran::test
