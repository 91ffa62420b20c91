// SPDX-License-Identifier: MIT
// The window printing through a real CUPS server.
//
// The test program starts its own cupsd (tools: cups-server.sh) before Qt
// or CUPS are touched, points CUPS_SERVER at it, and drives a real TForm1
// with the real printer object: Preview, Print, Print with answers. The
// jobs are read back over IPP (ipptool) and their documents from the
// server's spool, turned into pixels by pdftoppm and probed where the
// printable size and the scale rule put the clocks. With --no-queue the
// server has no printer at all. For a server that stops answering, the
// program talks to it through a proxy that falls silent on cue
// (cups-proxy.py), or the server itself is stopped with SIGSTOP.
#include <gtest/gtest.h>

#include <cups/cups.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "output/sheet_job.h"
#include "qtcanvas/fonts.h"
#include "tests/e2e/private_cups.h"
#include "window/class_set_dialog.h"
#include "window/paper_dialog.h"
#include "window/copies_dialog.h"
#include "window/fmain.h"
#include "window/printing/hand_over.h"
#include "window/printing/printer.h"
#include "window/translations.h"
#include "window/widgets/paint_box.h"

namespace {

QString gServerDir;  // the private server's folder
bool gWithQueue = true;
bool gSignals = false;  // the program's signal watcher, as the window's main installs it

struct Output {
  int exitCode;
  QString out;
  QString err;
};

Output RunProgram(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(120000)) return {-1, {}, QStringLiteral("timed out")};
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

// The name and state of job `id`, asked over IPP as the job's owner.
struct JobInfo {
  QString name;
  QString state;
};

JobInfo Job(int id) {
  const QStringList values =
      pikoran::test::JobAttributes(gServerDir, id, {"job-name", "job-state"});
  if (values.size() != 2) return {};
  return {values[0], values[1]};
}

// What the server says of its jobs, for a failure message.
QString ServerReport() {
  QString report = RunProgram("lpstat", {"-W", "all", "-l", "-o"}).out;
  QFile log(gServerDir + "/log/error_log");
  if (log.open(QIODevice::ReadOnly)) report += "\n" + QString::fromUtf8(log.readAll().right(3000));
  return report;
}

bool WaitForCompletedJobs(int count) {
  for (int i = 0; i < 600; ++i) {
    int completed = 0;
    for (int id = 1; id <= count; ++id) completed += Job(id).state == "completed";
    if (completed == count) return true;
    QTest::qWait(100);
  }
  return false;
}

// Clicks OK on the next message box and hands back its caption and text.
// A box that never came leaves no watch behind: the watch ends with the
// Box it would write to.
struct Box {
  QString title;
  QString text;
  bool seen = false;
  bool otherDialog = false;  // a different modal window opened instead
  QPointer<QTimer> watch;    // the watch for the box, while it waits
  ~Box() { delete watch.data(); }
};

// Runs `act` on the next modal window that `wanted` takes, once it is open.
QTimer* WhenModalOpens(std::function<bool(QWidget&)> wanted, std::function<void(QWidget&)> act) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, wanted, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || !wanted(*modal)) return;
    timer->stop();
    timer->deleteLater();
    act(*modal);
  });
  timer->start(20);
  return timer;
}

// The box a print shows while it waits for the server.
QProgressDialog* ProgressBox(QWidget& modal) { return qobject_cast<QProgressDialog*>(&modal); }

// Answers the next modal window other than the progress box: a message
// box, or another window that should not have opened.
void AnswerNextBox(Box& box) {
  box.watch = WhenModalOpens([](QWidget& modal) { return ProgressBox(modal) == nullptr; },
                             [&box](QWidget& modal) {
                               if (auto* message = qobject_cast<QMessageBox*>(&modal)) {
                                 box.title = message->windowTitle();
                                 box.text = message->text();
                                 box.seen = true;
                                 message->button(QMessageBox::Ok)->click();
                               } else {
                                 box.otherDialog = true;
                                 modal.close();
                               }
                             });
}

class PrintTest : public testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<pikoran::TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  std::unique_ptr<pikoran::TForm1> form;
};

// ---------------------------------------------------------------------------

using WithQueue = PrintTest;

// Where the sheet lands on the page, in the device pixels of the printer.
struct PageGeometry {
  double resolution;  // device pixels per inch
  QRectF paper;       // the whole page, device pixels
  QRectF printable;   // the printable area on it
  float scale;
};

PageGeometry Geometry() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(QPrinterInfo::defaultPrinter().printerName());
  printer.setResolution(pikoran::kPageDpi);
  printer.setPageOrientation(QPageLayout::Portrait);
  const int res = printer.resolution();
  const QPageLayout layout = printer.pageLayout();
  PageGeometry g{double(res), QRectF(layout.fullRectPixels(res)),
                 QRectF(layout.paintRectPixels(res)), 0};
  const double a = double(printer.width()) / 320, b = double(printer.height()) / 441;
  g.scale = static_cast<float>(std::min(a, b));
  return g;
}

int Scaled(float scale, double x) {
  return static_cast<int>(std::nearbyint(static_cast<long double>(scale) * x));
}

// The darkest grey in a small square around p: lines a pixel or two wide
// survive the change of resolution.
int DarkestAround(const QImage& image, QPoint p, int reach = 2) {
  int darkest = 255;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (image.valid(p + QPoint(dx, dy)))
        darkest = std::min(darkest, qGray(image.pixel(p + QPoint(dx, dy))));
  return darkest;
}

void CheckPage(const QString& pdf, const pikoran::ProblemSet& set, bool answers) {
  SCOPED_TRACE(pdf.toStdString());
  const Output info = RunProgram("pdfinfo", {pdf});
  ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
  EXPECT_TRUE(info.out.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.out.toStdString();
  const QRegularExpressionMatch size =
      QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info.out);
  ASSERT_TRUE(size.hasMatch()) << info.out.toStdString();
  EXPECT_LT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "not portrait";

  const int dpi = 150;
  QTemporaryDir folder;
  ASSERT_EQ(RunProgram("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf,
                                    folder.path() + "/page"})
                .exitCode,
            0);
  const QImage page(folder.path() + "/page.png");
  ASSERT_FALSE(page.isNull());

  const PageGeometry g = Geometry();
  const double toImage = dpi / g.resolution;
  const auto at = [&](double x, double y) {
    return QPoint(int(std::lround((g.printable.left() + x) * toImage)),
                  int(std::lround((g.printable.top() + y) * toImage)));
  };
  const int s = Scaled(g.scale, 45);
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    const int cx = Scaled(g.scale, 53 + 106 * (k % 3)), cy = Scaled(g.scale, 100 + 130 * (k / 3));
    const double rad = std::numbers::pi / 180;
    // The outer circle between two ticks; the ring inside it is white.
    EXPECT_LT(DarkestAround(page, at(cx + s * std::cos(3 * rad), cy + s * std::sin(3 * rad))), 100);
    EXPECT_EQ(qGray(page.pixel(at(cx + (s - 0.1 * s) * std::cos(3 * rad),
                                  cy + (s - 0.1 * s) * std::sin(3 * rad)))),
              255);
    const int minute = std::stoi(set.MinuteList[k]);
    const int hour = std::stoi(set.HourList[k]);
    const int am = ((minute <= 15 ? minute + 60 : minute) - 15) * 6;
    const int ah = ((hour <= 3 ? hour + 12 : hour) - 3) * 30 + minute / 2;
    const int ring = s - Scaled(g.scale, 8);
    // Half way along the minute hand: red.
    const QRgb red = page.pixel(
        at(cx + 0.45 * ring * std::cos(am * rad), cy + 0.45 * ring * std::sin(am * rad)));
    EXPECT_GT(qRed(red), 200);
    EXPECT_LT(qGreen(red), 60);
    // Along the hour hand, where the minute hand is not: black.
    if (std::abs(std::remainder(double(ah - am), 360.0)) > 40) {
      EXPECT_LT(qGray(page.pixel(at(cx + 0.35 * ring * std::cos(ah * rad),
                                    cy + 0.35 * ring * std::sin(ah * rad)))),
                60);
    }
  }
  // Right of the scaled sheet the page stays blank.
  EXPECT_EQ(DarkestAround(page, at(Scaled(g.scale, 330), Scaled(g.scale, 100)), 4), 255);

  // Problem sheet: blank frames; answer sheet: the written times.
  const Output text = RunProgram("pdftotext", {pdf, "-"});
  int written = 0;
  for (const std::string& m : set.MinuteList) written += m != "0";
  EXPECT_EQ(int(text.out.count(QStringLiteral("分"))), answers ? written : 0)
      << text.out.toStdString();
  EXPECT_TRUE(text.out.contains(QStringLiteral("問題No."))) << text.out.toStdString();
}

TEST_F(WithQueue, PreviewPrintAndPrintWithAnswersMakeThreePortraitJobs) {
  Click(form->btnPreview);
  ASSERT_TRUE(form->btnPrint->isEnabled());
  Click(form->btnPrint);
  Click(form->btnPrintWithAns);
  EXPECT_EQ(form->PrnNum->text(), "3");

  ASSERT_TRUE(WaitForCompletedJobs(3)) << ServerReport().toStdString();
  for (int id = 1; id <= 3; ++id) EXPECT_EQ(Job(id).name, QStringLiteral("ﾋﾟｺﾗﾝ")) << id;
  EXPECT_EQ(Job(4).name, QString());  // and no other job

  // The documents as the program sent them, in job order.
  const QString spool = gServerDir + "/spool/";
  CheckPage(spool + "d00001-001", form->Shown.given, false);
  CheckPage(spool + "d00002-001", form->Shown.given, false);
  CheckPage(spool + "d00003-001", form->Shown.given, true);

  // cups-pdf made a PDF of each job too.
  EXPECT_EQ(QDir(gServerDir + "/out").entryList({"*.pdf"}, QDir::Files).size(), 3);
}

// The queue of every job the server has seen: "lpstat -W all -o" lists
// each job as QUEUE-ID.
std::map<int, QString> JobQueues() {
  std::map<int, QString> queues;
  const QRegularExpression row(QStringLiteral("^(\\S+)-(\\d+)\\s"));
  for (const QString& line : RunProgram("lpstat", {"-W", "all", "-o"}).out.split('\n')) {
    const QRegularExpressionMatch m = row.match(line);
    if (m.hasMatch()) queues[m.captured(2).toInt()] = m.captured(1);
  }
  return queues;
}

// The queue of the job with the highest id, once there are `count` jobs.
QString NewestJobQueue(std::size_t count) {
  for (int i = 0; i < 100; ++i) {
    const std::map<int, QString> queues = JobQueues();
    if (queues.size() >= count) return queues.rbegin()->second;
    QTest::qWait(100);
  }
  return {};
}

// Runs `act` on the printer set-up dialog once it is open.
void WhenSetUpOpens(std::function<void(QPrintDialog&)> act, bool& seen) {
  WhenModalOpens([](QWidget& modal) { return qobject_cast<QPrintDialog*>(&modal) != nullptr; },
                 [act, &seen](QWidget& modal) {
                   seen = true;
                   act(static_cast<QPrintDialog&>(modal));
                 });
}

// Picks `queue` in the dialog's list of printers, as a user does.
void PickPrinter(QPrintDialog& dialog, const QString& queue) {
  auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
  ASSERT_NE(printers, nullptr);
  const int index = printers->findText(queue);
  ASSERT_GE(index, 0) << queue.toStdString();
  printers->setCurrentIndex(index);
  QCoreApplication::processEvents();
}

// Opens the printer's properties from the set-up dialog, picks `paper`
// there and confirms it.
void PickPaper(QPrintDialog& dialog, const QString& paper) {
  auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"));
  ASSERT_NE(properties, nullptr);
  bool picked = false;
  WhenModalOpens(
      [&dialog](QWidget& modal) { return &modal != &dialog && qobject_cast<QDialog*>(&modal); },
      [&paper, &picked](QWidget& sheet) {
        if (auto* sizes = sheet.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))) {
          const int index = sizes->findText(paper);
          if (index >= 0) {
            sizes->setCurrentIndex(index);
            picked = true;
          }
        }
        static_cast<QDialog&>(sheet).accept();
      });
  properties->click();
  EXPECT_TRUE(picked) << paper.toStdString();
}

// The page size of a spooled document, in points ("595 x 842").
QString PageSize(int job) {
  const Output info = RunProgram(
      "pdfinfo", {gServerDir + QStringLiteral("/spool/d%1-001").arg(job, 5, 10, QChar('0'))});
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Page size:\\s+(\\d+)(?:\\.\\d*)? x (\\d+)"))
          .match(info.out);
  return m.hasMatch() ? m.captured(1) + " x " + m.captured(2) : info.err;
}

// The pages of a spooled document.
int SpooledPages(int job) {
  const Output info = RunProgram(
      "pdfinfo", {gServerDir + QStringLiteral("/spool/d%1-001").arg(job, 5, 10, QChar('0'))});
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.out);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Waits until the server says every job of `ids` completed.
bool WaitForCompleted(const std::vector<int>& ids) {
  for (int i = 0; i < 600; ++i) {
    if (std::all_of(ids.begin(), ids.end(), [](int id) { return Job(id).state == "completed"; })) {
      return true;
    }
    QTest::qWait(100);
  }
  return false;
}

// 5 copies of one sheet, then a class set of 3 with answers in 2 copies:
// one job each, the document sent once with the copies asked of the
// server (collated), the number advancing once a sheet.
TEST_F(WithQueue, CopiesAreOneJobEachWithTheCopiesAttribute) {
  Click(form->btnPreview);
  const int first = int(JobQueues().size()) + 1;
  form->PrnNum->setText("20");
  WhenModalOpens([](QWidget& modal) { return qobject_cast<pikoran::CopiesDialog*>(&modal); },
                 [](QWidget& modal) {
                   auto& dialog = static_cast<pikoran::CopiesDialog&>(modal);
                   dialog.Copies->setValue(5);
                   dialog.accept();
                 });
  form->mnuPrintCopies->trigger();
  EXPECT_EQ(form->PrnNum->text(), "21");

  WhenModalOpens([](QWidget& modal) { return qobject_cast<pikoran::ClassSetDialog*>(&modal); },
                 [](QWidget& modal) {
                   auto& dialog = static_cast<pikoran::ClassSetDialog&>(modal);
                   dialog.Sheets->setValue(3);
                   dialog.Answers->setChecked(true);
                   dialog.ToPrinter->setChecked(true);
                   dialog.Copies->setValue(2);
                   dialog.accept();
                 });
  form->mnuClassSet->trigger();
  EXPECT_EQ(form->PrnNum->text(), "24");

  ASSERT_TRUE(WaitForCompleted({first, first + 1})) << ServerReport().toStdString();
  EXPECT_EQ(Job(first + 2).name, QString());  // and no other job
  const QStringList attributes = {"copies", "multiple-document-handling", "job-name"};
  EXPECT_EQ(pikoran::test::JobAttributes(gServerDir, first, attributes),
            (QStringList{"5", "separate-documents-collated-copies", "ﾋﾟｺﾗﾝ"}));
  EXPECT_EQ(pikoran::test::JobAttributes(gServerDir, first + 1, attributes),
            (QStringList{"2", "separate-documents-collated-copies", "ﾋﾟｺﾗﾝ"}));
  EXPECT_EQ(SpooledPages(first), 1);
  EXPECT_EQ(SpooledPages(first + 1), 6);

  // What the queue printed: the copies made by the server, each copy of
  // the class set the whole set in order (its six pages all different).
  const auto printed = [](int job) {
    const QStringList files =
        QDir(gServerDir + "/out").entryList({QStringLiteral("*job_%1.pdf").arg(job)}, QDir::Files);
    std::vector<QImage> pages;
    QTemporaryDir folder;
    if (files.size() != 1 ||
        RunProgram("pdftoppm",
                   {"-r", "30", "-gray", gServerDir + "/out/" + files[0], folder.filePath("page")})
                .exitCode != 0) {
      return pages;
    }
    QStringList names = QDir(folder.path()).entryList({"page*"}, QDir::Files, QDir::Name);
    for (const QString& name : names) pages.emplace_back(folder.filePath(name));
    return pages;
  };
  const std::vector<QImage> sheet = printed(first);
  ASSERT_EQ(sheet.size(), 5u);
  for (const QImage& copy : sheet) EXPECT_EQ(copy, sheet[0]);
  const std::vector<QImage> set = printed(first + 1);
  ASSERT_EQ(set.size(), 12u);
  for (std::size_t page = 0; page < 6; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(set[page + 6], set[page]);
    for (std::size_t other = 0; other < page; ++other) EXPECT_NE(set[other], set[page]) << other;
  }
}

// What the set-up dialog changes before OK or Cancel (Qt moves the printer
// to the one picked in its list, its properties set the paper) is kept by
// OK and undone by Cancel.
TEST_F(WithQueue, CancelledSetUpKeepsPrinterAndPaperOkChangesThem) {
  const Output added = RunProgram(CUPS_SERVER_SCRIPT, {"add-queue", gServerDir, "PikoranPDF2"});
  ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
  const std::size_t jobsBefore = JobQueues().size();
  Click(form->btnPreview);
  const auto setUp = [this](const std::function<void(QPrintDialog&)>& act) {
    bool seen = false;
    WhenSetUpOpens(act, seen);
    Click(form->btnMaintenance);
    ASSERT_TRUE(seen);
  };
  const auto print = [this](std::size_t jobs) {
    Click(form->btnPrint);
    return NewestJobQueue(jobs).toStdString();
  };

  setUp([](QPrintDialog& d) {
    PickPaper(d, "US Letter");
    d.accept();
  });
  EXPECT_EQ(print(jobsBefore + 1), "PikoranPDF") << ServerReport().toStdString();

  setUp([](QPrintDialog& d) {
    PickPrinter(d, "PikoranPDF2");
    PickPaper(d, "A4");
    d.reject();
  });
  EXPECT_EQ(print(jobsBefore + 2), "PikoranPDF") << ServerReport().toStdString();

  setUp([](QPrintDialog& d) {
    PickPrinter(d, "PikoranPDF2");
    d.accept();
  });
  EXPECT_EQ(print(jobsBefore + 3), "PikoranPDF2") << ServerReport().toStdString();

  EXPECT_EQ(form->PrnNum->text(), "4");
  const int first = int(jobsBefore) + 1;
  ASSERT_TRUE(WaitForCompletedJobs(first + 2)) << ServerReport().toStdString();
  EXPECT_EQ(PageSize(first).toStdString(), "612 x 792");      // US Letter, chosen
  EXPECT_EQ(PageSize(first + 1).toStdString(), "612 x 792");  // still, after Cancel
  RunProgram("lpadmin", {"-x", "PikoranPDF2"});
}

// Every text of Qt's own in the set-up dialog is Japanese: words of Latin
// letters come only from the printer (its name and type), and "OK" is
// Japanese too.
TEST_F(WithQueue, SetUpDialogSpeaksJapanese) {
  QStringList english;
  bool seen = false;
  WhenSetUpOpens(
      [&english](QPrintDialog& d) {
        const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
        auto check = [&](QObject* w, const QString& text) {
          if (text != "OK" && word.match(text).hasMatch()) english << w->objectName() + ": " + text;
        };
        check(&d, d.windowTitle());
        for (QWidget* w : d.findChildren<QWidget*>()) {
          if (w->objectName() == "printers" || w->objectName() == "type" ||
              w->objectName() == "location") {
            continue;  // the printer's own words
          }
          if (auto* l = qobject_cast<QLabel*>(w); l && l->isVisibleTo(&d)) check(w, l->text());
          if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isVisibleTo(&d)) {
            check(w, b->text());
          }
          if (auto* g = qobject_cast<QGroupBox*>(w); g && g->isVisibleTo(&d)) check(w, g->title());
          if (auto* t = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < t->count(); ++i) {
              if (t->isTabVisible(i)) check(w, t->tabText(i));
            }
          }
        }
        d.reject();
      },
      seen);
  Click(form->btnMaintenance);
  ASSERT_TRUE(seen);
  EXPECT_TRUE(english.isEmpty()) << english.join('\n').toStdString();
}

// A print the printer does not take shows why, names the printer, prints
// nothing and keeps the number; once it takes jobs again, Print works.
TEST_F(WithQueue, RefusedJobIsToldAndTheNumberStays) {
  Click(form->btnPreview);
  const std::size_t jobsBefore = JobQueues().size();
  ASSERT_EQ(RunProgram("cupsreject", {"PikoranPDF"}).exitCode, 0);
  const auto accept = qScopeGuard([] { RunProgram("cupsaccept", {"PikoranPDF"}); });
  for (QPushButton* command : {form->btnPrint, form->btnPrintWithAns}) {
    Box box;
    AnswerNextBox(box);
    Click(command);
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.text.toStdString(), "プリンタ 'PikoranPDF' が印刷を受け付けません.");
    EXPECT_EQ(form->PrnNum->text(), "1");
  }
  EXPECT_EQ(JobQueues().size(), jobsBefore);

  RunProgram("cupsaccept", {"PikoranPDF"});
  Click(form->btnPrint);
  EXPECT_EQ(form->PrnNum->text(), "2");
  EXPECT_EQ(NewestJobQueue(jobsBefore + 1).toStdString(), "PikoranPDF");
}

// What the window did while a print command waited for the server: the
// progress box stood over it, and meanwhile it handled its own events (the
// timer that saw the box) and repainted.
struct WhileWaiting {
  bool boxSeen = false;
  QString title, label, button;
  int paints = 0;  // of the preview, after the box was seen
};

// Watches the next progress box; `cancel`: presses its キャンセル once the
// window has repainted under it.
class WaitWatch : public QObject {
 public:
  WaitWatch(pikoran::TForm1& form, WhileWaiting& seen, bool cancel)
      : form_(form), seen_(seen), cancel_(cancel) {
    form_.PaintBox1->installEventFilter(this);
    WhenModalOpens([](QWidget& modal) { return ProgressBox(modal) != nullptr; },
                   [this](QWidget& modal) {
                     QProgressDialog* box = ProgressBox(modal);
                     seen_.boxSeen = true;
                     seen_.title = box->windowTitle();
                     seen_.label = box->labelText();
                     if (auto* b = box->findChild<QPushButton*>()) seen_.button = b->text();
                     box_ = box;
                     form_.PaintBox1->update();
                   });
  }
  ~WaitWatch() override { form_.PaintBox1->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && seen_.boxSeen && box_) {
      ++seen_.paints;
      if (cancel_) {
        QTimer::singleShot(0, box_.data(), [box = box_] {
          if (box) box->findChild<QPushButton*>()->click();
        });
      }
    }
    return false;
  }

 private:
  pikoran::TForm1& form_;
  WhileWaiting& seen_;
  bool cancel_;
  QPointer<QProgressDialog> box_;
};

// Sends the program's own libcups calls to `server` while it lives.
class ProgramServer {
 public:
  explicit ProgramServer(const QString& server) : before_(cupsServer()) {
    cupsSetServer(server.toLocal8Bit().constData());
  }
  ~ProgramServer() { cupsSetServer(before_.constData()); }

 private:
  QByteArray before_;
};

// The private server behind a proxy that can stop answering
// (tests/e2e/cups-proxy.py), for the program only.
class SilentProxy {
 public:
  SilentProxy() : socket_(gServerDir + "/proxy.sock"), control_(gServerDir + "/proxy-mode") {
    Set("forward");
    QFile::remove(socket_);  // an earlier proxy's: this one's shows when it listens
    process_.start("python3", {CUPS_PROXY_SCRIPT, socket_, gServerDir + "/cups.sock", control_});
    process_.waitForStarted();
    for (int i = 0; i < 100 && !QFile::exists(socket_); ++i) QTest::qWait(50);
  }
  ~SilentProxy() {
    process_.kill();
    process_.waitForFinished();
    QFile::remove(socket_);
  }
  bool Running() const { return QFile::exists(socket_); }
  const QString& Socket() const { return socket_; }
  void Set(const char* mode) {
    QFile file(control_);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(mode);
  }
  // Whether it fell silent since it was last asked.
  bool FellSilent() {
    output_ += process_.readAllStandardOutput();
    const bool silent = output_.contains("silent\n");
    output_.clear();
    return silent;
  }

 private:
  QString socket_, control_;
  QProcess process_;
  QByteArray output_;
};

// The jobs the server has made with an id above `after`, and their states.
std::map<int, QString> JobsAfter(int after) {
  std::map<int, QString> jobs;
  for (const auto& [id, queue] : JobQueues()) {
    if (id > after) jobs[id] = Job(id).state;
  }
  return jobs;
}

int LastJob() {
  const std::map<int, QString> queues = JobQueues();
  return queues.empty() ? 0 : queues.rbegin()->first;
}

// Waits up to a minute for the server's jobs above `after` to be `count`
// jobs, each in state `state`.
bool WaitForJobs(int after, std::size_t count, const QString& state) {
  for (int i = 0; i < 600; ++i) {
    const std::map<int, QString> jobs = JobsAfter(after);
    if (jobs.size() == count &&
        std::all_of(jobs.begin(), jobs.end(), [&](const auto& j) { return j.second == state; })) {
      return true;
    }
    QTest::qWait(100);
  }
  return false;
}

std::string Describe(const std::map<int, QString>& jobs) {
  std::string text;
  for (const auto& [id, state] : jobs)
    text += std::to_string(id) + " " + state.toStdString() + "; ";
  return text;
}

struct Stall {
  const char* name;
  const char* mode;  // when the proxy falls silent
  bool cancel;       // キャンセル ends the wait; else the limit does
};

// A server that stops answering in the middle of a print, before the
// document went out, never holds the window: the progress box stands over
// it while it goes on repainting, キャンセル or the limit ends the wait with
// the message (nothing printed, nothing said to be cancelled that the
// server did not confirm) and the number unchanged, and the job the server
// made is cancelled once it answers again. A connection that breaks as
// the document goes is no success. Then Print prints.
TEST_F(WithQueue, AServerThatStopsAnsweringNeverHoldsTheWindowAndLeavesNoJob) {
  SilentProxy proxy;
  ASSERT_TRUE(proxy.Running());
  form->PrinterObj =
      pikoran::MakeSystemPrinter({std::chrono::milliseconds(500), std::chrono::seconds(3)});
  const ProgramServer server(proxy.Socket());
  Click(form->btnPreview);
  const Stall stalls[] = {
      {"silent from the request for a job, キャンセル", "silent-at-job", true},
      {"silent from the request for a job, the limit", "silent-at-job", false},
  };
  for (const Stall& stall : stalls) {
    SCOPED_TRACE(stall.name);
    const int last = LastJob();
    proxy.Set(stall.mode);
    WhileWaiting seen;
    Box box;
    {
      WaitWatch watch(*form, seen, stall.cancel);
      AnswerNextBox(box);
      Click(form->btnPrint);
    }
    EXPECT_TRUE(proxy.FellSilent());
    EXPECT_TRUE(seen.boxSeen);
    EXPECT_EQ(seen.title, QStringLiteral("ピコラン"));
    EXPECT_EQ(seen.label, QStringLiteral("印刷しています…"));
    EXPECT_EQ(seen.button, QStringLiteral("キャンセル"));
    EXPECT_GT(seen.paints, 0) << "the window did not repaint while it waited";
    EXPECT_EQ(box.text.toStdString(),
              "印刷サーバーが応答しません。プリンタ 'PikoranPDF' には印刷されていません.");
    EXPECT_EQ(form->PrnNum->text(), "1");

    // The server takes what it was sent once it answers again; the job that
    // made is cancelled (the printer stopped meanwhile, so that a document
    // that reaches it waits rather than prints before the cancel comes).
    ASSERT_EQ(RunProgram("cupsdisable", {"PikoranPDF"}).exitCode, 0);
    proxy.Set("forward");
    EXPECT_TRUE(WaitForJobs(last, 1, "canceled"))
        << Describe(JobsAfter(last)) << ServerReport().toStdString();
    ASSERT_EQ(RunProgram("cupsenable", {"PikoranPDF"}).exitCode, 0);
  }

  // The connection breaks as the document goes: no success, the cause is
  // the connection's own (libcups keeps the earlier answer's "success").
  {
    const int last = LastJob();
    proxy.Set("drop-at-document");
    Box box;
    AnswerNextBox(box);
    Click(form->btnPrint);
    proxy.Set("forward");
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("プリンタ 'PikoranPDF' に印刷を渡せません (")))
        << box.text.toStdString();
    EXPECT_FALSE(box.text.contains(QStringLiteral("successful"))) << box.text.toStdString();
    EXPECT_EQ(form->PrnNum->text(), "1");
    EXPECT_TRUE(WaitForJobs(last, 1, "canceled")) << Describe(JobsAfter(last));
  }

  const int last = LastJob();
  Click(form->btnPrint);
  EXPECT_EQ(form->PrnNum->text(), "2");
  EXPECT_TRUE(WaitForJobs(last, 1, "completed")) << Describe(JobsAfter(last));
}

// Clicks キャンセル on the progress box once `when` says so (asked every
// tenth of a second while the box stands).
void CancelWhen(std::function<bool()> when) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, when] {
    auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    QPushButton* cancel = box->findChild<QPushButton*>();
    if (cancel == nullptr || !cancel->isVisible() || !when()) return;
    timer->stop();
    timer->deleteLater();
    cancel->click();
  });
  timer->start(100);
}

struct Verdict {
  const char* name;
  const char* mode;     // where the proxy stalls
  bool stopped;         // the printer is stopped (cupsdisable) meanwhile
  bool cancel;          // キャンセル: at once, or once the job has completed
  bool cancelWhenDone;  // ... once the job has completed
  const char* message;  // the box's text; empty: none
  const char* number;   // PrnNum after it, from 10
  const char* state;    // the job's state once the server answers again
};

// Prints through a proxy of the server once for each case, the proxy
// stalling as the case says, and checks what the window said and did and
// what became of the job.
void ExpectVerdicts(pikoran::TForm1& form, std::initializer_list<Verdict> cases) {
  SilentProxy proxy;
  ASSERT_TRUE(proxy.Running());
  form.PrinterObj =
      pikoran::MakeSystemPrinter({std::chrono::milliseconds(500), std::chrono::seconds(3)});
  const ProgramServer server(proxy.Socket());
  QTest::mouseClick(form.btnPreview, Qt::LeftButton);
  for (const Verdict& c : cases) {
    SCOPED_TRACE(c.name);
    const int last = LastJob();
    form.PrnNum->setText("10");
    if (c.stopped) {
      ASSERT_EQ(RunProgram("cupsdisable", {"PikoranPDF"}).exitCode, 0);
    }
    auto enable = qScopeGuard([&c] {
      if (c.stopped) RunProgram("cupsenable", {"PikoranPDF"});
    });
    proxy.Set(c.mode);
    Box box;
    AnswerNextBox(box);
    if (c.cancel) {
      CancelWhen([&c, last] { return !c.cancelWhenDone || Job(last + 1).state == "completed"; });
    }
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(form.btnPrint, Qt::LeftButton);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const QString stateAtOnce = Job(last + 1).state;
    proxy.Set("forward");
    EXPECT_EQ(box.text.toStdString(), c.message);
    EXPECT_EQ(form.PrnNum->text().toStdString(), c.number);
    EXPECT_TRUE(WaitForJobs(last, 1, c.state)) << Describe(JobsAfter(last));
    enable.dismiss();
    if (c.stopped) {
      ASSERT_EQ(RunProgram("cupsenable", {"PikoranPDF"}).exitCode, 0);
      if (std::string(c.state) == "pending") {
        EXPECT_TRUE(WaitForJobs(last, 1, "completed")) << Describe(JobsAfter(last));
      }
    }
    // The table of the note: what the window said and did, and the job.
    std::printf("| %s | %s | %s | %s -> %s | %.1f s |\n", c.name,
                box.seen ? box.text.toStdString().c_str() : "(none)",
                form.PrnNum->text().toStdString().c_str(), stateAtOnce.toStdString().c_str(),
                Describe(JobsAfter(last)).c_str(), seconds);
  }
}

// Once the document went out, what the window says is what the server
// says of the job: asked after the limit or a broken connection, a job it
// holds or printed is a print (the number advances, no message).
TEST_F(WithQueue, AfterTheDocumentWentOutALateOrBrokenAnswerIsAPrint) {
  ExpectVerdicts(
      *form,
      {
          {"reply to Send-Document held", "hold-document-reply", false, false, false, "", "11",
           "completed"},
          {"confirmation held", "hold-at-confirm", false, false, false, "", "11", "completed"},
          {"connection dropped at confirmation", "drop-at-confirm", false, false, false, "", "11",
           "completed"},
      });
}

// No answer at all once the document went out is told as such, and the
// number advances: a number may be skipped, never printed twice.
TEST_F(WithQueue, AfterTheDocumentWentOutNoAnswerIsToldAndTheNumberAdvances) {
  const std::string unconfirmed =
      "印刷されたかどうか確認できませんでした。プリンタを確かめてください.";
  ExpectVerdicts(
      *form,
      {
          {"server silent after the document", "silent-after-document", false, false, false,
           unconfirmed.c_str(), "11", "completed"},
          // The document fits in the connection's buffer: the program sent
          // it whole, and the server takes it when it answers again.
          {"server silent from Send-Document on", "silent-at-document", false, false, false,
           unconfirmed.c_str(), "11", "completed"},
      });
}

// A job held on a stopped printer is a print; a job the server confirms
// cancelled after キャンセル is told as cancelled (the number stays), and
// キャンセル too late, once the job completed, changes nothing.
TEST_F(WithQueue, AfterTheDocumentWentOutAStoppedPrinterAndCancelAreTold) {
  ExpectVerdicts(
      *form,
      {
          {"printer stopped", "forward", true, false, false, "", "11", "pending"},
          {"own キャンセル while the document goes", "hold-at-document", false, true, false,
           "印刷を取り消しました.", "10", "canceled"},
          {"own キャンセル after the document, printer stopped", "hold-document-reply", true,
           true, false, "印刷を取り消しました.", "10", "canceled"},
          {"own キャンセル after the job completed", "hold-document-reply", false, true, true, "",
           "11", "completed"},
      });
}

// A print server that has stopped answering is told within seconds, and
// the window goes on meanwhile; so is one that is not there at all.
TEST_F(WithQueue, ServerThatDoesNotAnswerIsTold) {
  Click(form->btnPreview);
  const QString pid = [] {
    QFile f(gServerDir + "/cupsd.pid");
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
  }();
  ASSERT_FALSE(pid.isEmpty());
  ASSERT_EQ(RunProgram("kill", {"-STOP", pid}).exitCode, 0);
  {
    const auto resume = qScopeGuard([&pid] { RunProgram("kill", {"-CONT", pid}); });
    WhileWaiting seen;
    Box box;
    {
      WaitWatch watch(*form, seen, /*cancel=*/false);
      AnswerNextBox(box);
      Click(form->btnPrint);
    }
    EXPECT_TRUE(seen.boxSeen);
    EXPECT_GT(seen.paints, 0);
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.text.toStdString(),
              "印刷サーバーに接続できません。ファイル → PDFに保存 で PDF を作れます.");
    EXPECT_EQ(form->PrnNum->text(), "1");
    // The window works on: a Preview makes a new set.
    const pikoran::ProblemSet before = form->Shown.given;
    Click(form->btnPreview);
    Click(form->btnPreview);
    EXPECT_TRUE(form->Shown.given.HourList != before.HourList ||
                form->Shown.given.MinuteList != before.MinuteList);
  }

  // No server at all: the same message, not "no default printer"; both
  // name the way out.
  {
    const ProgramServer none(gServerDir + "/no-such.sock");
    Box box;
    AnswerNextBox(box);
    Click(form->btnPrint);
    EXPECT_EQ(box.text.toStdString(),
              "印刷サーバーに接続できません。ファイル → PDFに保存 で PDF を作れます.");
  }

  // Once it answers again, printing works.
  const std::size_t jobsBefore = JobQueues().size();
  Click(form->btnPrint);
  EXPECT_EQ(form->PrnNum->text(), "2");
  EXPECT_EQ(NewestJobQueue(jobsBefore + 1).toStdString(), "PikoranPDF");
}

// A printer chosen in set-up that has gone is an error naming it, never a
// print on another printer, until another printer is chosen.
TEST_F(WithQueue, ChosenPrinterThatHasGoneIsNotReplaced) {
  ASSERT_EQ(RunProgram(CUPS_SERVER_SCRIPT, {"add-queue", gServerDir, "PikoranPDF3"}).exitCode, 0);
  Click(form->btnPreview);
  bool seen = false;
  WhenSetUpOpens(
      [](QPrintDialog& d) {
        PickPrinter(d, "PikoranPDF3");
        d.accept();
      },
      seen);
  Click(form->btnMaintenance);
  ASSERT_TRUE(seen);
  ASSERT_EQ(RunProgram("lpadmin", {"-x", "PikoranPDF3"}).exitCode, 0);
  const std::size_t jobsBefore = JobQueues().size();

  for (int attempt = 0; attempt < 2; ++attempt) {
    Box box;
    AnswerNextBox(box);
    Click(form->btnPrint);
    EXPECT_EQ(box.text.toStdString(),
              "プリンタ 'PikoranPDF3' が見つかりません。印刷設定で選び直してください.");
  }
  EXPECT_EQ(JobQueues().size(), jobsBefore);
  EXPECT_EQ(form->PrnNum->text(), "1");

  // Set-up opens on the default printer; choosing it prints there.
  seen = false;
  QString offered;
  WhenSetUpOpens(
      [&offered](QPrintDialog& d) {
        offered = d.findChild<QComboBox*>(QStringLiteral("printers"))->currentText();
        d.accept();
      },
      seen);
  Click(form->btnMaintenance);
  ASSERT_TRUE(seen);
  EXPECT_EQ(offered.toStdString(), "PikoranPDF");
  Click(form->btnPrint);
  EXPECT_EQ(NewestJobQueue(jobsBefore + 1).toStdString(), "PikoranPDF");
  EXPECT_EQ(form->PrnNum->text(), "2");
}

// ---------------------------------------------------------------------------

// Run alone (--signals): the program's own signal watcher is installed
// before anything starts, as the window's main does.
using Signals = PrintTest;

// SIGTERM while a job is held on the server with its document (the reply
// to Send-Document held back, the printer stopped): the job is cancelled
// there, the number stays, and the event loop is told to end.
TEST_F(Signals, SigtermMidTransferCancelsTheHeldJobAndEnds) {
  SilentProxy proxy;
  ASSERT_TRUE(proxy.Running());
  form->PrinterObj =
      pikoran::MakeSystemPrinter({std::chrono::milliseconds(500), std::chrono::seconds(30)});
  const ProgramServer server(proxy.Socket());
  Click(form->btnPreview);
  const int last = LastJob();
  ASSERT_EQ(RunProgram("cupsdisable", {"PikoranPDF"}).exitCode, 0);
  const auto enable = qScopeGuard([] { RunProgram("cupsenable", {"PikoranPDF"}); });
  proxy.Set("hold-document-reply");
  // The signal once the server holds the job with its document.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, last] {
    if (Job(last + 1).state != "pending") return;
    timer->stop();
    timer->deleteLater();
    kill(getpid(), SIGTERM);
  });
  timer->start(100);
  Box box;
  AnswerNextBox(box);
  const auto start = std::chrono::steady_clock::now();
  Click(form->btnPrint);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(pikoran::EndSignal(), SIGTERM);
  EXPECT_EQ(form->PrnNum->text(), "1");
  EXPECT_EQ(Job(last + 1).state, "canceled") << Describe(JobsAfter(last));
  EXPECT_LT(seconds, 20);
  proxy.Set("forward");
  std::printf("| SIGTERM mid-transfer, job held | %s | %s | %s | %.1f s |\n",
              box.seen ? box.text.toStdString().c_str() : "(none, loop ended)",
              form->PrnNum->text().toStdString().c_str(), Describe(JobsAfter(last)).c_str(),
              seconds);
}

// ---------------------------------------------------------------------------

using WithoutPrinter = PrintTest;

TEST_F(WithoutPrinter, PrintAndSetUpSayThereIsNoPrinter) {
  Click(form->btnPreview);
  const pikoran::ProblemSet set = form->Shown.given;
  form->PrnNum->setText("4");

  Box box;
  AnswerNextBox(box);
  Click(form->btnPrint);
  EXPECT_TRUE(box.seen);
  EXPECT_EQ(box.title, QStringLiteral("ピコラン"));
  EXPECT_EQ(box.text,
            QStringLiteral("プリンタがありません。ファイル → PDFに保存 で PDF を作れます."));
  EXPECT_EQ(form->PrnNum->text(), "4");
  EXPECT_EQ(form->PrintNo, 4);
  EXPECT_EQ(form->Shown.given.HourList, set.HourList);

  // 印刷設定 chooses the paper of saved PDFs instead of a printer's.
  QString reason;
  WhenModalOpens([](QWidget& modal) { return qobject_cast<pikoran::PaperDialog*>(&modal); },
                 [&](QWidget& modal) {
                   auto& dialog = static_cast<pikoran::PaperDialog&>(modal);
                   reason = dialog.Reason->text();
                   dialog.reject();
                 });
  Click(form->btnMaintenance);
  EXPECT_EQ(reason, QStringLiteral("プリンタがありません。PDFに保存するときの用紙を選べます。"));

  // まとめて作る opens on a PDF file, the printer greyed.
  bool toPdf = false, printerEnabled = true;
  WhenModalOpens([](QWidget& modal) { return qobject_cast<pikoran::ClassSetDialog*>(&modal); },
                 [&](QWidget& modal) {
                   auto& dialog = static_cast<pikoran::ClassSetDialog&>(modal);
                   toPdf = dialog.ToPdf->isChecked();
                   printerEnabled = dialog.ToPrinter->isEnabled();
                   dialog.reject();
                 });
  form->mnuClassSet->trigger();
  EXPECT_TRUE(toPdf);
  EXPECT_FALSE(printerEnabled);

  // A printer added while the program runs is used by the next print.
  const Output added = RunProgram(CUPS_SERVER_SCRIPT, {"add-queue", gServerDir});
  ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
  Click(form->btnPrint);
  EXPECT_EQ(form->PrnNum->text(), "5");
  ASSERT_TRUE(WaitForCompletedJobs(1));
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--no-queue") gWithQueue = false;
    if (std::string(argv[i]) == "--signals") gSignals = true;
  }
  return pikoran::test::RunAgainstPrivateCups(argc, argv, gServerDir, gWithQueue,
                                              gSignals ? pikoran::EndOnSignals : nullptr);
}
