// SPDX-License-Identifier: MIT
// The page writers: on several threads, more workers change how fast the
// pages come, never their bytes; what SVG pages name; the PDF writer.
#include "output/page_writers.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QTemporaryDir>

#include "output/pdf_document.h"
#include "output/progress.h"
#include "output/sheets.h"
#include "problem/random_source.h"

namespace pikoran {
namespace {

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PageWriters, ParallelRunsWriteTheSameBytesAsOneWorker) {
  SheetJob job;
  job.series.sheets = 3;
  job.answers = true;
  job.width = 640;
  job.height = 882;
  job.plan.options.AddLineIndex = 2;
  SeededRandom random(9);
  const std::vector<NumberedSheet> sheets = MakeSheets(job, random);
  for (const OutputFormat format : {OutputFormat::Png, OutputFormat::Svg}) {
    const QString extension = format == OutputFormat::Png ? "png" : "svg";
    SCOPED_TRACE(extension.toStdString());
    job.format = format;
    QTemporaryDir folder;
    const auto write = [&](const char* name, int workers) {
      Progress silent(PageCount(job), false);
      WriteSheets(job, folder.filePath(QString("%1.%2").arg(name, extension)).toStdString(), sheets,
                  silent, workers);
    };
    write("serial", 1);
    write("parallel", 4);
    for (int page = 1; page <= 6; ++page) {
      const QByteArray serial =
          ReadFile(folder.filePath(QString("serial-%1.%2").arg(page).arg(extension)));
      EXPECT_FALSE(serial.isEmpty());
      EXPECT_EQ(serial,
                ReadFile(folder.filePath(QString("parallel-%1.%2").arg(page).arg(extension))))
          << page;
    }
  }
}

// An SVG page names the fonts it was laid out in, then a generic family,
// never only the face names the sheet asks for, which other renderers do
// not know.
TEST(PageWriters, SvgPagesNameTheFontsTheyWereLaidOutIn) {
  SheetJob job;
  job.format = OutputFormat::Svg;
  SeededRandom random(3);
  const std::vector<NumberedSheet> sheets = MakeSheets(job, random);
  QTemporaryDir folder;
  Progress silent(1, false);
  WriteSheets(job, folder.filePath("page.svg").toStdString(), sheets, silent);
  const QString svg = QString::fromUtf8(ReadFile(folder.filePath("page.svg")));
  EXPECT_TRUE(svg.contains(QStringLiteral("font-family=\"'IPAMincho', serif\"")));
  EXPECT_TRUE(svg.contains(QStringLiteral("font-family=\"'IPAGothic', sans-serif\"")));
  EXPECT_FALSE(svg.contains(QStringLiteral("ＭＳ")));
}

// The one PDF writer of saved sheets and printed jobs: pages of the
// printable area at the resolution asked for, as many as are begun.
TEST(PdfDocument, PagesOfThePrintableAreaAtTheResolution) {
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
  PdfDocument pdf(bytes, a4, 300, QStringLiteral("ﾋﾟｺﾗﾝ"));
  EXPECT_EQ(QSize(pdf.Width(), pdf.Height()), a4.paintRectPixels(300).size());
  for (int page = 0; page < 3; ++page) {
    if (page > 0) pdf.NewPage();
    pdf.Painter().drawLine(0, 0, pdf.Width() - 1, pdf.Height() - 1);
  }
  pdf.Finish();
  const QByteArray data = bytes.data();
  EXPECT_TRUE(data.startsWith("%PDF-"));
  EXPECT_EQ(data.count("/Type /Page\n"), 3) << data.left(2000).toStdString();
}

// A PDF run that its progress listener stops part way (a cancel button)
// leaves neither the file nor a temporary one, and the file that was there
// stays as it was.
TEST(PageWriters, PdfStoppedByItsListenerLeavesNothing) {
  SheetJob job;
  job.series.sheets = 4;
  job.answers = true;
  SeededRandom random(3);
  const std::vector<NumberedSheet> sheets = MakeSheets(job, random);
  QTemporaryDir folder;
  const QString path = folder.filePath("class.pdf");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  struct Stopped {};
  std::vector<int> heard;
  Progress progress(PageCount(job), false);
  progress.SetListener([&heard](int done) {
    heard.push_back(done);
    if (done == 3) throw Stopped{};
  });
  EXPECT_THROW(WriteSheets(job, path.toStdString(), sheets, progress), Stopped);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"class.pdf"});
  EXPECT_EQ(ReadFile(path), "old");
}

}  // namespace
}  // namespace pikoran
