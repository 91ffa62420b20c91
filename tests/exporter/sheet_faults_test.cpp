// SPDX-License-Identifier: MIT
// pikoran-sheet on long runs and under faults: progress on a terminal only,
// nothing left behind when interrupted, and a clear failure (or a write
// straight through) where the output cannot be a plain new file.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/run_sheet.h"

namespace pikoran {
namespace {

using test::Empty;
using test::Result;
using test::RunSheet;
using test::RunShell;

// A run that takes a few seconds whatever the number of processors: four
// A4 pages at 600 dpi for each worker.
QString SlowRun() {
  return QString("--sheets=%1 --answers --size=4961x7016 --seed=4 -o slow.png")
      .arg(2 * std::max(QThread::idealThreadCount(), 1));
}

TEST(SheetProgress, OnATerminalOnlyAndNotWithQuiet) {
  QTemporaryDir folder;
  // util-linux script gives the program a pseudo-terminal and copies what
  // it shows to standard output.
  const Result terminal =
      RunShell("exec script -qec \"$SHEET " + SlowRun() + "\" /dev/null", folder.path());
  ASSERT_EQ(terminal.exitCode, 0) << terminal.out.toStdString();
  const int pages = 4 * std::max(QThread::idealThreadCount(), 1);
  EXPECT_TRUE(terminal.out.contains(QString("\r0/%1 pages").arg(pages).toUtf8()) ||
              terminal.out.contains(QString("/%1 pages, about ").arg(pages).toUtf8()))
      << terminal.out.toStdString();
  EXPECT_TRUE(terminal.out.contains(" s left")) << terminal.out.toStdString();
  EXPECT_TRUE(terminal.out.endsWith(
      QString("\rwrote %1 pages to slow-1.png ... slow-%1.png\r\n").arg(pages).toUtf8()))
      << terminal.out.toStdString();

  const Result pipe = RunShell("exec \"$SHEET\" " + SlowRun(), folder.path());
  ASSERT_EQ(pipe.exitCode, 0);
  EXPECT_EQ(pipe.err,
            QString("wrote %1 pages to slow-1.png ... slow-%1.png\n").arg(pages).toUtf8());

  const Result quiet =
      RunShell("exec script -qec \"$SHEET --quiet " + SlowRun() + "\" /dev/null", folder.path());
  ASSERT_EQ(quiet.exitCode, 0);
  EXPECT_EQ(quiet.out, "");
}

struct Interruption {
  int signal;
  QStringList args;
};

TEST(SheetInterrupt, LeavesNoFileAndEndsByTheSignal) {
  const std::vector<Interruption> cases = {
      {SIGINT, {"--sheets=200", "--answers", "--size=2480x3508", "-o", "p.png"}},
      {SIGTERM, {"--sheets=10000", "--answers", "-o", "p.pdf"}},
      {SIGHUP, {"--sheets=10000", "--answers", "-o", "p.pdf"}},
  };
  for (const Interruption& c : cases) {
    SCOPED_TRACE(c.signal);
    QTemporaryDir folder;
    QProcess p;
    p.setWorkingDirectory(folder.path());
    p.start(QStringLiteral(PIKORAN_SHEET), c.args);
    ASSERT_TRUE(p.waitForStarted());
    // Interrupt once the run has files on the disk: two PNG pages, or the PDF.
    const int files = c.args.contains("p.png") ? 2 : 1;
    for (int i = 0; i < 600 && QDir(folder.path()).entryList(QDir::Files).size() < files; ++i) {
      QThread::msleep(100);
    }
    ASSERT_GE(QDir(folder.path()).entryList(QDir::Files).size(), files);
    ::kill(static_cast<pid_t>(p.processId()), c.signal);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);  // ended by the signal
    EXPECT_EQ(p.exitCode(), c.signal);
    EXPECT_TRUE(p.readAllStandardError().contains("interrupted"));
    EXPECT_TRUE(Empty(folder.path())) << QDir(folder.path()).entryList().join(' ').toStdString();
  }
}

// One fault each: the command, the exit status, a text of the one line it
// prints on standard error (empty: none expected), and what must hold after.
struct Fault {
  const char* name;
  QString script;  // sh, in a new empty folder; the program is "$SHEET"
  int exitCode;
  const char* message;
  std::function<void(const QString& folder, const Result&)> check;
};

TEST(SheetFaults, EachFailsWithItsReasonOrWritesStraightThrough) {
  const std::vector<Fault> faults = {
      {"JSON to a full device", "\"$SHEET\" --json --sheets=2000 > /dev/full", 1,
       "cannot write standard output: No space left on device", nullptr},
      {"a FIFO as the output: written into, never replaced",
       "mkfifo f.pdf && { cat f.pdf > got.pdf & \"$SHEET\" --quiet -o f.pdf; s=$?; wait; exit $s; "
       "}",
       0, "",
       [](const QString& folder, const Result&) {
         EXPECT_EQ(QFileInfo(folder + "/f.pdf").isFile(), false);
         QFile got(folder + "/got.pdf");
         ASSERT_TRUE(got.open(QIODevice::ReadOnly));
         EXPECT_TRUE(got.readAll().startsWith("%PDF-"));
       }},
      {"a link to a device as the output: the device stays",
       "ln -s /dev/full full.pdf && \"$SHEET\" -o full.pdf", 1,
       "cannot write 'full.pdf': No space left on device",
       [](const QString& folder, const Result&) {
         EXPECT_EQ(QFileInfo(folder + "/full.pdf").symLinkTarget(), "/dev/full");
         EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                          QDir::System),
                   QStringList{"full.pdf"});
       }},
      {"many pages with 256 file descriptors",
       "ulimit -n 256 && \"$SHEET\" --quiet --sheets=150 --answers --size=40x55 -o s.svg", 0, "",
       [](const QString& folder, const Result&) {
         EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 300);
         EXPECT_TRUE(QFileInfo::exists(folder + "/s-300.svg"));
       }},
      {"a full file system on the PNG path",
       // A private mount, gone when sh ends; mounting needs root (CI has it).
       "mkdir disk && exec unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs disk || exit 99; "
       "\"$SHEET\" --sheets=3 --size=1240x1754 -o disk/p.png; s=$?; ls -A disk; exit $s'",
       1, "cannot write 'disk/p-1.png': No space left on device",
       [](const QString&, const Result& r) { EXPECT_EQ(r.out, ""); }},  // the disk is left empty
      {"PDF on standard output",
       "\"$SHEET\" --quiet --sheets=2 --answers -o - --format pdf > out.pdf", 0, "",
       [](const QString& folder, const Result&) {
         QFile out(folder + "/out.pdf");
         ASSERT_TRUE(out.open(QIODevice::ReadOnly));
         EXPECT_TRUE(out.readAll().startsWith("%PDF-"));
       }},
      {"one PNG page on standard output", "\"$SHEET\" --quiet -o - --format=png", 0, "",
       [](const QString&, const Result& r) {
         EXPECT_EQ(QImage::fromData(r.out, "PNG").size(), QSize(320, 441));
       }},
      {"one SVG page on standard output", "\"$SHEET\" --quiet -o - --format=svg", 0, "",
       [](const QString&, const Result& r) { EXPECT_TRUE(r.out.contains("<svg")); }},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    QTemporaryDir folder;
    const Result r = RunShell(f.script, folder.path());
    ASSERT_NE(r.exitCode, 99) << "cannot mount a small tmpfs to fill (this test needs root, as "
                                 "CI has): "
                              << r.err.toStdString();
    EXPECT_EQ(r.exitCode, f.exitCode) << r.err.toStdString();
    if (*f.message) {
      EXPECT_EQ(r.err, "pikoran-sheet: " + QByteArray(f.message) + "\n");
    } else {
      EXPECT_EQ(r.err, "");
    }
    if (f.check) f.check(folder.path(), r);
  }
}

}  // namespace
}  // namespace pikoran
