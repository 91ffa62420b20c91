// SPDX-License-Identifier: MIT
// The page writers on several threads: more workers change how fast the
// pages come, never their bytes.
#include "output/page_writers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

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
  job.sheets = 3;
  job.answers = true;
  job.width = 640;
  job.height = 882;
  job.worksheet.AddLineIndex = 2;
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

// A PDF run that its progress listener stops part way (a cancel button)
// leaves neither the file nor a temporary one, and the file that was there
// stays as it was.
TEST(PageWriters, PdfStoppedByItsListenerLeavesNothing) {
  SheetJob job;
  job.sheets = 4;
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
