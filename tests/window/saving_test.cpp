// SPDX-License-Identifier: MIT
// PDFに保存: the current sheet (and its answers) as a PDF on the paper of
// 印刷設定, the number read and advanced as Print does, nothing left by a
// failure; and Qt's own file dialog as the user meets it.
#include <unistd.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <cctype>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QStandardPaths>
#include <QTreeView>

#include "tests/support/modal.h"
#include "tests/window/sheet_fixture.h"
#include "window/paper_dialog.h"

namespace pikoran::test {
namespace {

using PdfFiles = SheetTest;

struct SaveCase {
  const char* name;
  bool answers;
  std::optional<QPageLayout> paper;  // confirmed in 印刷設定
  int pages;
  const char* pageSize;  // in points, as pdfinfo gives it
};

class SavedSheets : public SheetTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(SavedSheets, HoldTheSheetOnThePaperOfSetUpAndAdvanceTheNumber) {
  const SaveCase& c = GetParam();
  printer->pageToChoose = c.paper;
  QTest::mouseClick(form->btnMaintenance, Qt::LeftButton);
  Preview();
  form->PrnNum->setText("5");
  pdfs->paths = {Path("sheet.pdf")};
  (c.answers ? form->mnuSavePdfWithAns : form->mnuSavePdf)->trigger();

  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
  EXPECT_EQ(Files(), QStringList{"sheet.pdf"});
  const PdfFacts pdf = ReadPdf(Path("sheet.pdf"));
  EXPECT_EQ(pdf.pages, c.pages);
  EXPECT_EQ(pdf.pageSize, c.pageSize);
  for (const QString& text : pdf.pageTexts)
    EXPECT_TRUE(text.contains("問題No.5")) << text.toStdString();
  // The problem sheet has blank frames; the answer sheet the written
  // times. 時 stands once in the question.
  EXPECT_EQ(pdf.pageTexts[0].count("時"), 1);
  if (c.answers) {
    EXPECT_EQ(pdf.pageTexts[1].count("時"), 1 + 9);
  }
  EXPECT_EQ(form->PrnNum->text(), "6");
  EXPECT_EQ(form->PrintNo, 6);
}

QPageLayout B5WithMargins() {
  return QPageLayout(QPageSize(QPageSize::B5), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                     QPageLayout::Millimeter);
}

// Without a printer 印刷設定 chooses the paper of saved PDFs, portrait,
// held for the run; キャンセル keeps the one chosen; with a printer its
// set-up rules again.
struct PaperCase {
  const char* name;
  const char* pageSize;  // in points, as pdfinfo gives it
};

class PaperWithoutAPrinter : public SheetTest, public testing::WithParamInterface<PaperCase> {};

TEST_P(PaperWithoutAPrinter, IsThePaperOfSavedSheets) {
  const PaperCase& c = GetParam();
  printer->available = false;
  QString reason, opened;
  WhenOpen<PaperDialog>([&](PaperDialog& d) {
    reason = d.Reason->text();
    opened = d.Papers->currentText();
    d.Papers->setCurrentIndex(d.Papers->findText(c.name));
    d.accept();
  });
  QTest::mouseClick(form->btnMaintenance, Qt::LeftButton);
  EXPECT_EQ(reason, QStringLiteral("プリンタがありません。PDFに保存するときの用紙を選べます。"));
  EXPECT_EQ(opened, "A4");
  Preview();
  pdfs->paths = {Path("sheet.pdf")};
  form->mnuSavePdfWithAns->trigger();
  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
  const PdfFacts pdf = ReadPdf(Path("sheet.pdf"));
  EXPECT_EQ(pdf.pages, 2);
  EXPECT_EQ(pdf.pageSize, c.pageSize);

  WhenOpen<PaperDialog>([&](PaperDialog& d) {
    opened = d.Papers->currentText();
    d.reject();
  });
  QTest::mouseClick(form->btnMaintenance, Qt::LeftButton);
  EXPECT_EQ(opened, c.name);
  pdfs->paths = {Path("again.pdf")};
  form->mnuSavePdf->trigger();
  EXPECT_EQ(ReadPdf(Path("again.pdf")).pageSize, c.pageSize);

  printer->available = true;
  printer->pageToChoose = B5WithMargins();
  QTest::mouseClick(form->btnMaintenance, Qt::LeftButton);
  EXPECT_EQ(printer->dialogsShown, 1);
  pdfs->paths = {Path("printer.pdf")};
  form->mnuSavePdf->trigger();
  EXPECT_EQ(ReadPdf(Path("printer.pdf")).pageSize, "499 x 709");
}

INSTANTIATE_TEST_SUITE_P(Papers, PaperWithoutAPrinter,
                         testing::Values(PaperCase{"A4", "595 x 842"},
                                         PaperCase{"B5 (JIS)", "516 x 729"},
                                         PaperCase{"B4 (JIS)", "729 x 1032"},
                                         PaperCase{"A3", "842 x 1191"},
                                         PaperCase{"Letter", "612 x 792"}),
                         [](const auto& row) {
                           std::string name;
                           for (const char* p = row.param.name; *p != 0; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });


INSTANTIATE_TEST_SUITE_P(
    Cases, SavedSheets,
    testing::Values(SaveCase{"A4WhenNoneChosen", false, std::nullopt, 1, "595 x 842"},
                    SaveCase{"AnswersSecond", true, std::nullopt, 2, "595 x 842"},
                    SaveCase{"PaperOfSetUp", true, B5WithMargins(), 2, "499 x 709"}),
    [](const auto& row) { return std::string(row.param.name); });

// Saving reads プリント番号 as Print does: a text that is no integer is the
// same error, and nothing is asked or saved.
TEST_F(PdfFiles, NumberThatIsNoIntegerIsTheError) {
  Preview();
  form->PrnNum->setText("７");
  pdfs->paths = {Path("sheet.pdf")};
  form->mnuSavePdf->trigger();
  EXPECT_EQ(BoxTexts(), QStringList{"'７' は整数ではありません."});
  EXPECT_TRUE(pdfs->proposed.empty());
  EXPECT_TRUE(Files().isEmpty());
  EXPECT_EQ(form->PrnNum->text(), "７");
}

// A file that cannot be written shows one box with the system's reason,
// leaves neither the file nor a temporary one, and keeps the number.
TEST_F(PdfFiles, FailureLeavesNothingAndKeepsTheNumber) {
  Preview();
  ASSERT_TRUE(QDir(folder.path()).mkdir("taken.pdf"));
  ASSERT_TRUE(QDir(folder.path()).mkdir("readonly"));
  ASSERT_EQ(chmod(Path("readonly").toLocal8Bit().constData(), 0555), 0);
  // A folder nobody may write in, the superuser included, when the tests
  // run as that: sysfs makes no files.
  const QString readOnly = geteuid() == 0 ? "/sys" : Path("readonly");
  const std::vector<std::pair<QString, QString>> cases = {
      {Path("taken.pdf"), "Is a directory"},
      {Path("no/such/folder/a.pdf"), "No such file or directory"},
      {readOnly + "/a.pdf", "Permission denied"},
  };
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path.toStdString());
    recorder.boxes.clear();
    pdfs->paths = {path};
    form->mnuSavePdf->trigger();
    ASSERT_EQ(recorder.boxes.size(), 1u);
    const QString text = recorder.boxes[0].text;
    EXPECT_TRUE(text.startsWith("'" + path + "' に保存できません: ")) << text.toStdString();
    EXPECT_TRUE(text.contains(reason)) << text.toStdString();
    EXPECT_EQ(form->PrnNum->text(), "1");
  }
  EXPECT_TRUE(recorder.saved.empty()) << "a failure told as saved";
  EXPECT_EQ(Files(), (QStringList{"readonly", "taken.pdf"}));
  EXPECT_TRUE(
      QDir(Path("readonly")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  EXPECT_FALSE(QFileInfo::exists("/sys/a.pdf"));
}

// After each save a notice names the folder and the whole file name, and
// its buttons open the file or its folder; a cancelled save tells nothing.
TEST_F(PdfFiles, NoticeSaysWhereAndOpensTheFileOrTheFolder) {
  Preview();
  const QString folderName = QDir(folder.path()).dirName();
  const std::vector<std::pair<QString, std::vector<QUrl>>> answers = {
      {QString(), {}},
      {kOpenFileButton, {QUrl::fromLocalFile(Path("sheet.pdf"))}},
      {kOpenFolderButton, {QUrl::fromLocalFile(folder.path())}},
  };
  for (const auto& [answer, opened] : answers) {
    SCOPED_TRACE(answer.toStdString());
    recorder.saved.clear();
    recorder.opened.clear();
    recorder.noticeAnswer = answer;
    pdfs->paths = {Path("sheet.pdf")};
    form->mnuSavePdfWithAns->trigger();
    ASSERT_EQ(recorder.saved.size(), 1u);
    EXPECT_EQ(recorder.saved[0].text, folderName + "/sheet.pdf に保存しました");
    EXPECT_EQ(recorder.saved[0].title, "ピコラン");
    EXPECT_EQ(recorder.savedButtons[0], (QStringList{"OK", "PDFを開く", "フォルダを開く"}));
    EXPECT_EQ(recorder.opened, opened);
  }
  recorder.saved.clear();
  form->mnuSavePdf->trigger();  // cancelled
  EXPECT_TRUE(recorder.saved.empty());
  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
}

// --- Qt's file dialog ------------------------------------------------------

using FileDialog = FormTest;

// The dialog opens on the proposed name in the documents folder, its name
// field focused; a full path typed there and Enter save the sheet there.
TEST_F(FileDialog, ProposesANameAndSavesWhereAFullPathIsTyped) {
  QTemporaryDir folder;
  QTest::mouseClick(form->btnPreview, Qt::LeftButton);
  QString proposed, opened, focused;
  WhenOpen<QFileDialog>([&](QFileDialog& d) {
    auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    proposed = name->text();
    opened = d.directory().absolutePath();
    focused = d.focusWidget() == name ? "name" : "elsewhere";
    name->setText(folder.filePath("typed"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  form->mnuSavePdf->trigger();
  EXPECT_EQ(proposed, QStringLiteral("ピコラン-問題No1.pdf"));
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QFileInfo(documents).isDir()) documents = QDir::homePath();
  EXPECT_EQ(opened, QDir(documents).absolutePath());
  EXPECT_EQ(focused, "name");
  EXPECT_EQ(ReadPdf(folder.filePath("typed.pdf")).pages, 1);
  EXPECT_EQ(form->PrnNum->text(), "2");
  EXPECT_TRUE(recorder.boxes.empty());
}

// The files are listed with their whole names: the numbers at the end of a
// long name are what tells one sheet from the next. A folder's kind is
// told in Japanese too.
TEST_F(FileDialog, ListsWholeFileNames) {
  QTemporaryDir folder;
  const QString longName = QStringLiteral("ピコラン-問題No1-30-答えつき.pdf");
  QFile longFile(folder.filePath(longName));
  ASSERT_TRUE(longFile.open(QIODevice::WriteOnly));
  longFile.close();
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("クラス")));
  QString folderKind;
  QTest::mouseClick(form->btnPreview, Qt::LeftButton);
  int shown = -1;
  int needed = 0;
  for (int round = 0; round < 2; ++round) {
    WhenOpen<QFileDialog>([&, round](QFileDialog& d) {
      auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (round == 1) {
        auto* files = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(files, nullptr);
        EXPECT_TRUE(files->isVisible()) << "the files are not listed with their details";
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return files->model()->rowCount(files->rootIndex()) >= 3; }));
        needed = files->fontMetrics().horizontalAdvance(longName);
        shown = files->header()->sectionSize(0);
        const QAbstractItemModel& model = *files->model();
        for (int row = 0; row < model.rowCount(files->rootIndex()); ++row) {
          if (model.index(row, 0, files->rootIndex()).data().toString() == "クラス") {
            folderKind = model.index(row, 2, files->rootIndex()).data().toString();
          }
        }
      }
      name->setText(folder.filePath(QStringLiteral("typed%1.pdf").arg(round)));
      QTest::keyClick(name, Qt::Key_Return);
    });
    form->mnuSavePdf->trigger();  // the second time, in the folder of the first
  }
  EXPECT_GT(shown, needed);
  EXPECT_EQ(folderKind, QStringLiteral("フォルダー"));
}

// Replacing a file asks first, also for a name the program completes with
// ".pdf"; No leaves the file and goes back to the dialog.
TEST_F(FileDialog, ReplacingAFileAsksFirst) {
  QTemporaryDir folder;
  QTest::mouseClick(form->btnPreview, Qt::LeftButton);
  for (const QString existing : {"old.pdf", "old.v2.pdf"}) {
    QFile file(folder.filePath(existing));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  for (const QString typed : {"old", "old.v2"}) {
    SCOPED_TRACE(typed.toStdString());
    QString question;
    int dialogs = 0;
    std::function<void(QFileDialog&)> answer = [&](QFileDialog& d) {
      ++dialogs;
      if (dialogs > 1) {  // back in the dialog after No
        d.reject();
        return;
      }
      WhenOpen<QMessageBox>([&](QMessageBox& box) {
        question = box.text();
        box.button(QMessageBox::No)->click();
        WhenOpen<QFileDialog>(answer);
      });
      auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name->setText(folder.filePath(typed));
      QTest::keyClick(name, Qt::Key_Return);
    };
    WhenOpen<QFileDialog>(answer);
    form->mnuSavePdf->trigger();
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(question.contains(typed + ".pdf")) << question.toStdString();
  }
  for (const QString existing : {"old.pdf", "old.v2.pdf"}) {
    QFile file(folder.filePath(existing));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old");
  }
  EXPECT_EQ(form->PrnNum->text(), "1");
}

}  // namespace
}  // namespace pikoran::test
