// SPDX-License-Identifier: MIT
// Saving and class sets through a real CUPS server: a saved sheet is the
// printed sheet, page for page, and a class set to the printer is one job
// of all its pages.
//
// The program starts its own cupsd with a cups-pdf queue (cups-server.sh)
// before Qt or CUPS are touched and points CUPS_SERVER at it; the window,
// its printer object and Qt's file dialog are the real ones.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "qtcanvas/fonts.h"
#include "tests/e2e/private_cups.h"
#include "tests/support/modal.h"
#include "window/class_set_dialog.h"
#include "window/fmain.h"
#include "window/pdf_file_dialog.h"
#include "window/translations.h"

namespace {

QString gServerDir;

QString RunProgram(const QString& program, const QStringList& args, int* status = nullptr) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(120000);
  if (status != nullptr) *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// The state of every job the server has seen, by id ("lpstat -W all -o").
int CompletedJobs() {
  return static_cast<int>(
      RunProgram("lpstat", {"-W", "completed", "-o"}).split('\n', Qt::SkipEmptyParts).size());
}

bool WaitForCompletedJobs(int count) {
  for (int i = 0; i < 600 && CompletedJobs() < count; ++i) QTest::qWait(100);
  return CompletedJobs() >= count;
}

// The name of job `id`, asked over IPP.
QString JobName(int id) {
  const QStringList values = pikoran::test::JobAttributes(gServerDir, id, {"job-name"});
  return values.isEmpty() ? QString() : values[0];
}

QString Spooled(int job) {
  return gServerDir + QStringLiteral("/spool/d%1-001").arg(job, 5, 10, QChar('0'));
}

int PageCount(const QString& pdf) {
  const QRegularExpressionMatch m =
      QRegularExpression("Pages:\\s+(\\d+)").match(RunProgram("pdfinfo", {pdf}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QImage Render(const QString& pdf, int page, int dpi) {
  QTemporaryDir folder;
  RunProgram("pdftoppm",
             {"-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
              "-png", "-singlefile", pdf, folder.filePath("page")});
  return QImage(folder.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
}

class SaveTest : public testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<pikoran::TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(folder.isValid());
  }

  // Confirms the printer set-up dialog as it opens: the paper is chosen.
  void ConfirmSetUp() {
    bool seen = false;
    pikoran::test::WhenOpen<QPrintDialog>([&seen](QPrintDialog& d) {
      seen = true;
      d.accept();
    });
    QTest::mouseClick(form->btnMaintenance, Qt::LeftButton);
    EXPECT_TRUE(seen);
  }

  // Saves through Qt's file dialog, typing the full path and Enter, and
  // closes the notice that tells where the file went.
  void SaveAs(QAction* command, const QString& path) {
    bool seen = false;
    pikoran::test::WhenOpen<QFileDialog>([&](QFileDialog& d) {
      seen = true;
      auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name->setText(path);
      QTest::keyClick(name, Qt::Key_Return);
    });
    QString notice;
    pikoran::test::WhenOpen<QMessageBox>([&](QMessageBox& box) {
      notice = box.text();
      box.button(QMessageBox::Ok)->click();
    });
    command->trigger();
    EXPECT_TRUE(seen);
    const QFileInfo file(path);
    EXPECT_EQ(notice, file.absoluteDir().dirName() + "/" + file.fileName() + " に保存しました");
  }

  std::unique_ptr<pikoran::TForm1> form;
  QTemporaryDir folder;
};

using WithQueue = SaveTest;

// The sheet saved as a PDF and the sheet printed through CUPS, on the paper
// confirmed in set-up, are the same page: the same size, and the same
// pixels when both are turned into an image at one resolution.
TEST_F(WithQueue, SavedSheetIsThePrintedSheet) {
  ConfirmSetUp();
  QTest::mouseClick(form->btnPreview, Qt::LeftButton);
  const int jobsBefore = CompletedJobs();
  form->PrnNum->setText("7");
  QTest::mouseClick(form->btnPrint, Qt::LeftButton);  // No. 7
  form->PrnNum->setText("7");
  SaveAs(form->mnuSavePdf, folder.filePath("saved.pdf"));  // No. 7 again
  EXPECT_EQ(form->PrnNum->text(), "8");
  ASSERT_TRUE(WaitForCompletedJobs(jobsBefore + 1));

  const QString printed = Spooled(jobsBefore + 1);
  const QString saved = folder.filePath("saved.pdf");
  const auto pageSize = [](const QString& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression("Page size:\\s+([\\d.]+ x [\\d.]+)").match(RunProgram("pdfinfo", {pdf}));
    return m.captured(1);
  };
  EXPECT_EQ(pageSize(saved), pageSize(printed));
  for (const int dpi : {72, 150}) {
    SCOPED_TRACE(dpi);
    const QImage a = Render(printed, 1, dpi);
    const QImage b = Render(saved, 1, dpi);
    ASSERT_FALSE(a.isNull());
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << "of " << a.width() * a.height() << " pixels";
  }
}

// A name Qt's dialog would not save under as typed is refused with the
// reason, the dialog staying open on it: nothing is written anywhere, and
// the number stays. A name of 255 bytes is written as typed.
TEST_F(WithQueue, TheNameTypedIsTheNameWrittenOrTheDialogSaysWhy) {
  QTest::mouseClick(form->btnPreview, Qt::LeftButton);
  form->PrnNum->setText("3");
  struct Case {
    const char* name;
    QString typed;
    QString reason;
  };
  const Case cases[] = {
      {"a quote", folder.filePath(QStringLiteral("say \"hi\".pdf")),
       QString::fromUtf8(pikoran::kQuoteInNameMessage)},
      {"a folder that is not there", folder.filePath(QStringLiteral("no-such/a.pdf")),
       QString::fromUtf8(pikoran::kNoFolderMessage).arg(folder.filePath("no-such"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString reason;
    bool stayedOpen = false;
    pikoran::test::WhenOpen<QFileDialog>([&](QFileDialog& d) {
      pikoran::test::WhenOpen<QMessageBox>([&](QMessageBox& box) {
        reason = box.text();
        box.accept();
        // Back in the dialog, still open on the name typed: Cancel.
        QTimer::singleShot(50, &d, [&d, &stayedOpen] {
          stayedOpen = d.isVisible();
          d.reject();
        });
      });
      auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name->setText(c.typed);
      QTest::keyClick(name, Qt::Key_Return);
    });
    form->mnuSavePdf->trigger();
    EXPECT_EQ(reason, c.reason);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(form->PrnNum->text(), "3");
    EXPECT_TRUE(
        QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(QDir::home().entryList({"hi.pdf"}).isEmpty());
  }

  const QString longest = folder.filePath(QString(251, QLatin1Char('n')) + ".pdf");
  SaveAs(form->mnuSavePdf, longest);
  EXPECT_TRUE(QFileInfo(longest).isFile());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QFileInfo(longest).fileName()});
  EXPECT_EQ(form->PrnNum->text(), "4");
}

// A class set to the printer is one job named "ﾋﾟｺﾗﾝ" of all its pages:
// each sheet and its answers, numbered on.
TEST_F(WithQueue, ClassSetToThePrinterIsOneJobOfAllPages) {
  QTest::mouseClick(form->btnPreview, Qt::LeftButton);
  const int jobsBefore = CompletedJobs();
  pikoran::test::WhenOpen<pikoran::ClassSetDialog>([](pikoran::ClassSetDialog& d) {
    d.Sheets->setValue(4);
    d.Answers->setChecked(true);
    d.ToPrinter->setChecked(true);
    d.accept();
  });
  form->mnuClassSet->trigger();
  EXPECT_EQ(form->PrnNum->text(), "5");
  ASSERT_TRUE(WaitForCompletedJobs(jobsBefore + 1));
  QTest::qWait(500);
  EXPECT_EQ(CompletedJobs(), jobsBefore + 1) << "one job";
  const int job = jobsBefore + 1;
  EXPECT_EQ(JobName(job), QStringLiteral("ﾋﾟｺﾗﾝ"));
  EXPECT_EQ(PageCount(Spooled(job)), 8);
  for (int page = 1; page <= 8; ++page) {
    const QString text = RunProgram(
        "pdftotext", {"-f", QString::number(page), "-l", QString::number(page), Spooled(job), "-"});
    EXPECT_TRUE(text.contains(QString("問題No.%1").arg(1 + (page - 1) / 2))) << page;
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return pikoran::test::RunAgainstPrivateCups(argc, argv, gServerDir);
}
