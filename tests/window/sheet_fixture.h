// SPDX-License-Identifier: MIT
// A shown main window whose printer, PDF file dialog and colour dialog are
// fakes, a folder of its own for files, and poppler's tools to read back
// the PDFs it saves.
#pragma once

#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "tests/window/fake_dialogs.h"
#include "tests/window/fake_printer.h"
#include "tests/window/form_fixture.h"

namespace pikoran::test {

// What poppler reads from a PDF: its page count, the size of its first page
// in points ("595 x 842") and the text of each page.
struct PdfFacts {
  int pages = 0;
  QString pageSize;
  QStringList pageTexts;
};

inline QString RunTool(const QString& program, const QStringList& args, int* exitCode = nullptr) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(120000);
  if (exitCode != nullptr) {
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

inline PdfFacts ReadPdf(const QString& path) {
  PdfFacts facts;
  const QString info = RunTool("pdfinfo", {path});
  const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  if (pages.hasMatch()) facts.pages = pages.captured(1).toInt();
  const QRegularExpressionMatch size =
      QRegularExpression("Page size:\\s+(\\d+)(?:\\.\\d*)? x (\\d+)").match(info);
  if (size.hasMatch()) facts.pageSize = size.captured(1) + " x " + size.captured(2);
  for (int page = 1; page <= facts.pages; ++page) {
    facts.pageTexts << RunTool("pdftotext", {"-f", QString::number(page), "-l",
                                             QString::number(page), "-layout", path, "-"});
  }
  return facts;
}

// Page `page` (from 1) of a PDF in pixels, at `dpi`.
inline QImage RenderPage(const QString& pdf, int page, int dpi) {
  QTemporaryDir folder;
  RunTool("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l",
                       QString::number(page), "-png", "-singlefile", pdf, folder.filePath("page")});
  return QImage(folder.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
}

// The texts a recorded page was written with, in drawing order.
inline std::vector<std::string> TextsOf(const RecordingCanvas& page) {
  std::vector<std::string> texts;
  for (const TextOutOp& op : page.All<TextOutOp>()) texts.push_back(op.text);
  return texts;
}

class SheetTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    auto fakePrinter = std::make_unique<FakePrinter>();
    printer = fakePrinter.get();
    form->PrinterObj = std::move(fakePrinter);
    auto fakePdfs = std::make_unique<FakePdfFileDialog>();
    pdfs = fakePdfs.get();
    form->sdlgPdf = std::move(fakePdfs);
    auto fakeColours = std::make_unique<FakeColorDialog>();
    colours = fakeColours.get();
    form->cdlgHand = std::move(fakeColours);
    ASSERT_TRUE(folder.isValid());
  }

  void Preview() { QTest::mouseClick(form->btnPreview, Qt::LeftButton); }
  QString Path(const QString& name) const { return folder.filePath(name); }
  // Every name in the folder, hidden ones too.
  QStringList Files() const {
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  QStringList BoxTexts() const {
    QStringList texts;
    for (const RecordedBox& box : recorder.boxes) texts << box.text;
    return texts;
  }

  FakePrinter* printer = nullptr;
  FakePdfFileDialog* pdfs = nullptr;
  FakeColorDialog* colours = nullptr;
  QTemporaryDir folder;
};

}  // namespace pikoran::test
