// SPDX-License-Identifier: MIT
// pikoran-sheet on long runs and under faults: progress on a terminal only,
// nothing left behind when interrupted or out of memory, and a clear
// failure (or a write straight through) where the output cannot be a plain
// new file or the fonts are missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <string>
#include <vector>

#include "output/allocator.h"
#include "tests/support/run_sheet.h"

namespace pikoran {
namespace {

using test::Empty;
using test::Result;
using test::RunSheet;
using test::RunShell;

// Waits up to `seconds` for `done`.
bool WaitFor(const std::function<bool()>& done, int seconds = 60) {
  for (int i = 0; i < seconds * 10 && !done(); ++i) QThread::msleep(100);
  return done();
}

// The progress line stays away for the first second of a run and shows on
// a terminal only. The run here cannot end early: it writes its PDF into a
// FIFO that the test leaves unread for a second once the pages have begun.
TEST(SheetProgress, OnATerminalOnlyAfterTheFirstSecondAndNotWithQuiet) {
  QTemporaryDir folder;
  const QString fifo = folder.filePath("slow.pdf");
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  // Opened first and never read: the program's pages fill a small pipe.
  const int held = open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(held, 0);
  fcntl(held, F_SETPIPE_SZ, 4096);
  // util-linux script gives the program a pseudo-terminal and copies what
  // it shows to standard output.
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("SHEET", QStringLiteral(PIKORAN_SHEET));
  run.setProcessEnvironment(env);
  run.setWorkingDirectory(folder.path());
  run.start("script", {"-qec", "\"$SHEET\" --sheets=40 --answers -o slow.pdf", "/dev/null"});
  ASSERT_TRUE(run.waitForStarted());
  int waiting = 0;
  ASSERT_TRUE(WaitFor([&] { return ioctl(held, FIONREAD, &waiting) == 0 && waiting > 0; }))
      << "the pages never began";
  QThread::msleep(1200);  // the run now lasts over a second, whatever the machine
  QProcess drain;
  drain.setStandardOutputFile(QProcess::nullDevice());
  drain.start("cat", {fifo});
  ASSERT_TRUE(drain.waitForStarted());
  close(held);
  ASSERT_TRUE(run.waitForFinished(300000));
  drain.waitForFinished(60000);
  const QByteArray terminal = run.readAllStandardOutput();
  ASSERT_EQ(run.exitCode(), 0) << terminal.toStdString();
  EXPECT_TRUE(terminal.contains("/80 pages, about ")) << terminal.toStdString();
  EXPECT_TRUE(terminal.contains(" s left")) << terminal.toStdString();
  EXPECT_TRUE(terminal.endsWith("\rwrote 80 pages to slow.pdf\r\n")) << terminal.toStdString();

  // Not a terminal, or --quiet: no line, however long the run.
  const Result pipe = RunShell("exec \"$SHEET\" --sheets=2 -o p.png", folder.path());
  ASSERT_EQ(pipe.exitCode, 0);
  EXPECT_EQ(pipe.err, "wrote 2 pages to p-1.png ... p-2.png\n");
  const Result quiet =
      RunShell("exec script -qec \"$SHEET --quiet --sheets=2 -o q.png\" /dev/null", folder.path());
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
      {"a full file system with a small PDF",
       "mkdir disk && exec unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs disk || exit 99; "
       "dd if=/dev/zero of=disk/fill bs=1k count=47 2>/dev/null; "
       "\"$SHEET\" --quiet -o disk/a.pdf; s=$?; ls -A disk; exit $s'",
       1, "cannot write 'disk/a.pdf': No space left on device",
       [](const QString&, const Result& r) { EXPECT_EQ(r.out, "fill\n"); }},
      {"a reader that goes away",
       "(\"$SHEET\" --quiet --sheets=40 --answers -o - --format=pdf; echo $? > status) | "
       "head -c 1 > /dev/null; exit $(cat status)",
       1, "cannot write standard output: Broken pipe", nullptr},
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
      {"several SVG pages to a FIFO: refused, nothing written beside it",
       "mkfifo f.svg && \"$SHEET\" --sheets=3 -o f.svg", 2,
       "-o: 'f.svg' (a FIFO or a device) takes one PNG or SVG page; it accepts --format pdf for "
       "more than one page",
       [](const QString& folder, const Result&) {
         EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                          QDir::System),
                   QStringList{"f.svg"});
       }},
      {"no font at all: the fonts to install are named, nothing written",
       "printf '<?xml version=\"1.0\"?><fontconfig></fontconfig>' > fonts.conf && "
       "FONTCONFIG_FILE=$PWD/fonts.conf \"$SHEET\" -o a.pdf",
       1,
       "no font with the sheet's Japanese characters (IPAMincho, IPAGothic); install with: "
       "apt-get install fonts-ipafont-mincho fonts-ipafont-gothic",
       [](const QString& folder, const Result&) {
         EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                          QDir::System),
                   QStringList{"fonts.conf"});
       }},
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

// GCC says so with __SANITIZE_*__, clang with __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PIKORAN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PIKORAN_SANITIZED 1
#endif
#endif
#ifdef PIKORAN_SANITIZED
constexpr bool kSanitized = true;  // a sanitizer needs far more address space than a limit leaves
#else
constexpr bool kSanitized = false;
#endif

// The files and folders in `folder` (hidden ones too).
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System);
}

// Under limits on the address space from far too little upwards, a run of
// a PDF ends with status 1 and one line (the limit refused, or out of
// memory), leaving nothing, until it has room to write its file; never by
// a signal inside Qt or fontconfig.
TEST(SheetMemory, ARunOutOfMemorySaysSoAndLeavesNothing) {
  if (kSanitized) GTEST_SKIP() << "address-space limits do not mix with sanitizers";
  const auto run = [](int megabytes, const QString& args, const QString& folder) {
    return RunShell(QString("ulimit -c 0; ulimit -v %1; exec \"$SHEET\" --quiet %2")
                        .arg(megabytes * 1024)
                        .arg(args),
                    folder);
  };
  int written = 0;
  for (int megabytes = 96; written == 0 && megabytes <= 1024; megabytes += 12) {
    SCOPED_TRACE(megabytes);
    QTemporaryDir folder;
    const Result r = run(megabytes, "--sheets=50 --answers -o a.pdf", folder.path());
    if (r.exitCode == 0) {
      ++written;
      EXPECT_EQ(Entries(folder.path()), QStringList{"a.pdf"});
      continue;
    }
    EXPECT_EQ(Entries(folder.path()), QStringList{}) << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(
        r.err == "pikoran-sheet: out of memory\n" ||
        (r.err.startsWith("pikoran-sheet: ulimit -v of ") && r.err.endsWith(" KiB a run needs\n")))
        << r.err.toStdString();
  }
  EXPECT_GT(written, 0) << "no limit let the run write its file";
}

// A limit on the address space below what starting Qt and fontconfig
// needs is refused in one line before they start, leaving nothing, where
// runs used to crash inside them or find no fonts; at the least limit a
// run writes its sheet in every format.
TEST(SheetMemory, ALimitBelowWhatARunNeedsIsRefusedInOneLine) {
  if (kSanitized) GTEST_SKIP() << "address-space limits do not mix with sanitizers";
  struct Case {
    const char* name;
    long kib;
    const char* format;
  };
  for (const Case& c : {Case{"where Qt's platform plugin failed", 80000, "png"},
                        Case{"where fontconfig read too few fonts", 110000, "pdf"},
                        Case{"where fontconfig crashed", 175000, "svg"},
                        Case{"at the least limit", kLeastAddressSpaceKiB, "pdf"},
                        Case{"at the least limit", kLeastAddressSpaceKiB, "png"},
                        Case{"at the least limit", kLeastAddressSpaceKiB, "svg"}}) {
    SCOPED_TRACE(std::string(c.name) + ", " + c.format);
    QTemporaryDir folder;
    const Result r = RunShell(QString("ulimit -c 0; ulimit -v %1; exec \"$SHEET\" --quiet -o a.%2")
                                  .arg(c.kib)
                                  .arg(c.format),
                              folder.path());
    if (c.kib >= kLeastAddressSpaceKiB) {
      EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
      EXPECT_EQ(Entries(folder.path()), QStringList{QString("a.") + c.format});
      continue;
    }
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.toStdString(),
              "pikoran-sheet: ulimit -v of " + std::to_string(c.kib) + " KiB is below the " +
                  std::to_string(kLeastAddressSpaceKiB) + " KiB a run needs\n");
    EXPECT_EQ(Entries(folder.path()), QStringList{});
  }
}

// Worker threads that cannot start: the pages are drawn on the calling
// thread. Each thread's stack takes 1.2 GB of the 2 GB here, so the
// program's first helper thread starts and no page worker does.
TEST(SheetMemory, WithoutWorkerThreadsOneThreadDrawsEveryPage) {
  if (kSanitized) GTEST_SKIP() << "address-space limits do not mix with sanitizers";
  for (const char* format : {"png", "svg"}) {
    SCOPED_TRACE(format);
    QTemporaryDir folder;
    const Result r = RunShell(
        QString("ulimit -v 2000000 && ulimit -s 1200000 && exec \"$SHEET\" --sheets=3 --answers "
                "-o p.%1")
            .arg(format),
        folder.path());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString("wrote 6 pages to p-1.%1 ... p-6.%1\n").arg(format).toUtf8());
    EXPECT_EQ(Entries(folder.path()).size(), 6);
  }
}

}  // namespace
}  // namespace pikoran
