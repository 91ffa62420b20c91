// SPDX-License-Identifier: MIT
// The commands through the real window: Preview, the repaint of the
// preview, Print, Print with answers, printer set-up and the hand colours,
// with a fake printer and the real colour dialog.
#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "qtcanvas/qt_canvas.h"
#include "render/sheet.h"
#include "tests/window/fake_printer.h"
#include "tests/window/form_fixture.h"
#include "tests/support/modal.h"
#include "window/paper_dialog.h"
#include "window/widgets/paint_box.h"
#include "window/widgets/shape.h"

namespace pikoran::test {
namespace {

class Commands : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    auto fake = std::make_unique<FakePrinter>();
    printer = fake.get();
    form->PrinterObj = std::move(fake);
  }

  void Preview() { QTest::mouseClick(form->btnPreview, Qt::LeftButton); }
  void Print() { QTest::mouseClick(form->btnPrint, Qt::LeftButton); }
  void PrintWithAnswers() { QTest::mouseClick(form->btnPrintWithAns, Qt::LeftButton); }

  // Replaces the text of PrnNum as a user does: select all, type.
  void TypePrnNum(const QString& text) {
    form->PrnNum->setFocus();
    QTest::keyClick(form->PrnNum, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->PrnNum, Qt::Key_Delete);
    for (const QChar c : text) {
      if (c.unicode() < 128) {
        QTest::keyClick(form->PrnNum, c.toLatin1());
      } else {  // a character no key of the keyboard sends, as an input method does
        QTest::sendKeyEvent(QTest::Click, form->PrnNum, Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
      }
    }
    ASSERT_EQ(form->PrnNum->text(), text);
  }

  QStringList BoxTexts() const {
    QStringList texts;
    for (const RecordedBox& box : recorder.boxes) texts << box.text;
    return texts;
  }

  FakePrinter* printer = nullptr;
};

// The texts a page was written with, in drawing order.
std::vector<std::string> Texts(const RecordingCanvas& page) {
  std::vector<std::string> texts;
  for (const TextOutOp& op : page.All<TextOutOp>()) texts.push_back(op.text);
  return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The captions under the clocks, in drawing order: the only texts that
// open with an ASCII "(".
std::vector<std::string> Captions(const RecordingCanvas& page) {
  std::vector<std::string> captions;
  for (const std::string& text : Texts(page)) {
    if (text.rfind('(', 0) == 0) captions.push_back(text);
  }
  return captions;
}

TEST_F(Commands, PreviewDrawsTheSheetBeforeTheHandlerReturns) {
  const QImage before = form->PaintBox1->grab().toImage();
  const QColor face = form->palette().color(QPalette::Window);
  EXPECT_EQ(before.pixelColor(8, 100), face);  // nothing drawn before a Preview
  EXPECT_FALSE(form->btnPrint->isEnabled());

  Preview();
  EXPECT_TRUE(form->btnPrint->isEnabled());
  EXPECT_TRUE(form->btnPrintWithAns->isEnabled());
  ASSERT_EQ(form->Shown.given.HourList.size(), 9u);

  const QImage sheet = form->PaintBox1->grab().toImage();
  EXPECT_EQ(sheet.pixelColor(2, 2), QColor(Qt::white));  // the white sheet
  EXPECT_LT(qGray(sheet.pixel(8, 100)), 100);            // clock 0's outer circle
  EXPECT_LT(qGray(sheet.pixel(265 + 45, 360)), 100);     // clock 8's outer circle
  // Along the minute hand of clock 0, between the cap and the tip: the red
  // hand (its black outline, a pixel wide, may fall on any one point).
  const int minute = std::stoi(form->Shown.given.MinuteList[0]);
  const double angle = ((minute <= 15 ? minute + 60 : minute) - 15) * 6 * std::numbers::pi / 180;
  int red = 0;
  for (int r = 6; r <= 28; ++r) {
    const QPoint along(53 + static_cast<int>(std::lround(std::cos(angle) * r)),
                       100 + static_cast<int>(std::lround(std::sin(angle) * r)));
    red += sheet.pixelColor(along) == QColor(Qt::red);
  }
  EXPECT_GT(red, 0) << minute;
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(Commands, PrintReadsPrnNumAndAdvancesIt) {
  Preview();
  TypePrnNum("5");
  Print();
  ASSERT_EQ(printer->jobs.size(), 1u);
  const FakePrinter::Job& job = *printer->jobs[0];
  EXPECT_EQ(job.title, QStringLiteral("ﾋﾟｺﾗﾝ"));
  EXPECT_TRUE(job.portrait);
  EXPECT_TRUE(job.ended);
  EXPECT_TRUE(Has(Texts(job.page), "問題No.5"));
  EXPECT_EQ(form->PrnNum->text(), "6");
  EXPECT_EQ(form->PrintNo, 6);
  EXPECT_EQ(printer->calls,
            (std::vector<std::string>{"SetPortrait", "PageHeight", "PageWidth", "SetTitle",
                                      "BeginDoc", "PageCanvas", "EndDoc"}));
  // The page size chose the scale: 3200 wide and 8820 high gives 10, so the
  // white sheet ends at (3199, 4409).
  const RectangleOp sheet = job.page.All<RectangleOp>().at(0);
  EXPECT_EQ(sheet.x2, 3199);
  EXPECT_EQ(sheet.y2, 4409);
  // Problem sheet with both hands: blank frames under the clocks.
  EXPECT_EQ(Captions(job.page), form->Shown.given.BlankList);
}

struct PrnNumCase {
  const char* name;
  const char* text;
  const char* printed;  // nullptr: the text is no integer
  const char* after;
};

class PrnNumTexts : public Commands, public testing::WithParamInterface<PrnNumCase> {};

TEST_P(PrnNumTexts, PrintsTheNumberOrShowsTheError) {
  const PrnNumCase& c = GetParam();
  Preview();
  TypePrnNum(QString::fromUtf8(c.text));
  Print();
  if (c.printed) {
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_TRUE(Has(Texts(printer->jobs[0]->page), std::string("問題No.") + c.printed));
    EXPECT_TRUE(recorder.boxes.empty());
  } else {
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_TRUE(printer->calls.empty());
    EXPECT_EQ(BoxTexts(), QStringList{QString("'%1' は整数ではありません.").arg(c.text)});
    EXPECT_EQ(form->PrintNo, 1);
  }
  EXPECT_EQ(form->PrnNum->text(), QString::fromUtf8(c.after));
}

INSTANTIATE_TEST_SUITE_P(Texts, PrnNumTexts,
                         testing::Values(PrnNumCase{"leadingSpaces", "  7", "7", "8"},
                                         PrnNumCase{"negative", "-3", "-3", "-2"},
                                         PrnNumCase{"wraps", "2147483647", "2147483647",
                                                    "-2147483648"},
                                         PrnNumCase{"trailingSpace", "7 ", nullptr, "7 "},
                                         PrnNumCase{"fullWidthDigit", "７", nullptr, "７"},
                                         PrnNumCase{"empty", "", nullptr, ""}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Commands, PrintWithAnswersMakesTwoJobsWithOneNumber) {
  Preview();
  TypePrnNum("5");  // not read by Print with answers
  PrintWithAnswers();
  ASSERT_EQ(printer->jobs.size(), 2u);
  for (const auto& job : printer->jobs) {
    EXPECT_EQ(job->title, QStringLiteral("ﾋﾟｺﾗﾝ"));
    EXPECT_TRUE(job->ended);
    EXPECT_TRUE(Has(Texts(job->page), "問題No.1"));
  }
  EXPECT_EQ(Captions(printer->jobs[0]->page), form->Shown.given.BlankList);  // problem sheet first
  EXPECT_EQ(Captions(printer->jobs[1]->page), form->Shown.given.AnsList);    // then the answers
  EXPECT_EQ(printer->jobs[1]->page.All<PolygonOp>().size(), 18u);            // both hands, 9 clocks
  EXPECT_EQ(form->PrnNum->text(), "2");
  EXPECT_EQ(std::count(printer->calls.begin(), printer->calls.end(), "SetPortrait"), 1);
  EXPECT_EQ(std::count(printer->calls.begin(), printer->calls.end(), "PageHeight"), 1);
}

TEST_F(Commands, TwoPrintsOfOneSetDifferOnlyInTheNumber) {
  Preview();
  Print();
  Print();
  ASSERT_EQ(printer->jobs.size(), 2u);
  std::vector<std::string> first = Texts(printer->jobs[0]->page);
  std::vector<std::string> second = Texts(printer->jobs[1]->page);
  EXPECT_TRUE(Has(first, "問題No.1"));
  EXPECT_TRUE(Has(second, "問題No.2"));
  std::replace(first.begin(), first.end(), std::string("問題No.1"), std::string("問題No.2"));
  EXPECT_EQ(first, second);
  EXPECT_EQ(printer->jobs[0]->page.All<PolygonOp>(), printer->jobs[1]->page.All<PolygonOp>());
}

TEST_F(Commands, DrawingOptionsApplyToTheNextPrintOfTheSameSet) {
  Preview();
  const ProblemSet set = form->Shown.given;
  Click(form->rgHand, 2);  // long hand only: written times under the clocks
  Print();
  ASSERT_EQ(printer->jobs.size(), 1u);
  EXPECT_EQ(Captions(printer->jobs[0]->page), set.AnsList);
  EXPECT_EQ(printer->jobs[0]->page.All<PolygonOp>().size(), 9u);
  EXPECT_TRUE(Has(Texts(printer->jobs[0]->page), "短針を書きましょう。"));
}

TEST_F(Commands, LandscapeFromSetUpStillPrintsPortrait) {
  printer->chooseLandscape = true;
  QTest::mouseClick(form->btnMaintenance, Qt::LeftButton);
  EXPECT_EQ(printer->dialogsShown, 1);
  EXPECT_FALSE(printer->portrait);
  Preview();
  Print();
  ASSERT_EQ(printer->jobs.size(), 1u);
  EXPECT_TRUE(printer->jobs[0]->portrait);
  EXPECT_EQ(printer->jobs[0]->page.All<RectangleOp>().at(0).y2, 4409);
}

TEST_F(Commands, WithoutAPrinterNothingChanges) {
  printer->available = false;
  Preview();
  const ProblemSet set = form->Shown.given;
  TypePrnNum("9");
  Print();
  // The message says where sheets can go instead.
  const QString noPrinter = "プリンタがありません。ファイル → PDFに保存 で PDF を作れます.";
  EXPECT_EQ(BoxTexts(), QStringList{noPrinter});
  EXPECT_EQ(form->PrnNum->text(), "9");
  EXPECT_EQ(form->PrintNo, 9);  // the value just read
  EXPECT_EQ(form->Shown.given.HourList, set.HourList);
  EXPECT_EQ(form->Shown.given.AnsList, set.AnsList);

  PrintWithAnswers();
  bool paperAsked = false;
  WhenOpen<PaperDialog>([&](PaperDialog& d) {
    paperAsked = true;
    d.reject();
  });
  QTest::mouseClick(form->btnMaintenance, Qt::LeftButton);
  EXPECT_TRUE(paperAsked) << "印刷設定 did not offer the paper of saved PDFs";
  EXPECT_EQ(BoxTexts(), (QStringList{noPrinter, noPrinter}));
  EXPECT_EQ(printer->dialogsShown, 0);
  EXPECT_TRUE(printer->jobs.empty());
  EXPECT_EQ(form->PrnNum->text(), "9");
  for (const RecordedBox& box : recorder.boxes) EXPECT_EQ(box.title, "ピコラン");

  // A printer that appears later in the run is used.
  printer->available = true;
  Print();
  ASSERT_EQ(printer->jobs.size(), 1u);
  EXPECT_TRUE(Has(Texts(printer->jobs[0]->page), "問題No.9"));
}

TEST_F(Commands, AFailureInsideAJobAbortsIt) {
  Preview();
  printer->failNextPage = true;
  Print();
  EXPECT_EQ(BoxTexts(), QStringList{"プリンタが応答しません."});
  ASSERT_EQ(printer->jobs.size(), 1u);
  EXPECT_TRUE(printer->jobs[0]->aborted);
  EXPECT_FALSE(printer->open);
  EXPECT_EQ(form->PrnNum->text(), "1");

  Print();  // not refused as "現在印刷中です"
  EXPECT_EQ(recorder.boxes.size(), 1u);
  ASSERT_EQ(printer->jobs.size(), 2u);
  EXPECT_TRUE(printer->jobs[1]->ended);
  EXPECT_EQ(form->PrnNum->text(), "2");
}

// A job the printer does not take is an error where it ends: the command
// stops there, the number stays, and the next print after the printer
// takes jobs again works.
TEST_F(Commands, ARefusedJobIsAnErrorAndTheNumberStays) {
  Preview();
  TypePrnNum("5");
  printer->refuseJobs = 1;
  Print();
  EXPECT_EQ(BoxTexts(), QStringList{"プリンタ 'Fake' が印刷を受け付けません."});
  ASSERT_EQ(printer->jobs.size(), 1u);
  EXPECT_TRUE(printer->jobs[0]->refused);
  EXPECT_FALSE(printer->open);
  EXPECT_EQ(form->PrnNum->text(), "5");
  EXPECT_EQ(form->PrintNo, 5);

  printer->refuseJobs = 0;
  Print();
  EXPECT_EQ(recorder.boxes.size(), 1u);
  EXPECT_TRUE(printer->jobs.at(1)->ended);
  EXPECT_EQ(form->PrnNum->text(), "6");
}

// Print with answers whose answer sheet is refused after the problem sheet
// went: one box, and the number stays, as the command ended before it.
TEST_F(Commands, ARefusedAnswerSheetLeavesTheNumber) {
  Preview();
  printer->refuseJobs = 2;
  PrintWithAnswers();
  EXPECT_EQ(BoxTexts(), QStringList{"プリンタ 'Fake' が印刷を受け付けません."});
  ASSERT_EQ(printer->jobs.size(), 2u);
  EXPECT_TRUE(printer->jobs[0]->ended);
  EXPECT_TRUE(printer->jobs[1]->refused);
  EXPECT_EQ(form->PrnNum->text(), "1");
  EXPECT_EQ(form->PrintNo, 1);
}

// Answers the colour dialog once it is open: `act` gets the dialog.
void WhenColorDialogOpens(std::function<void(QColorDialog&)> act) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(*dialog);
    }
  });
  timer->start(10);
}

TEST_F(Commands, OneColourDialogForBothHands) {
  QColor openedOn;
  WhenColorDialogOpens([&](QColorDialog& d) {
    openedOn = d.currentColor();
    d.setCurrentColor(Qt::blue);
    d.accept();
  });
  QTest::mouseClick(form->shpLongHand, Qt::RightButton);
  EXPECT_EQ(openedOn, QColor(Qt::black));
  EXPECT_EQ(form->shpLongHand->BrushColor(), QColor(Qt::blue));

  // The short hand's dialog opens on blue; browsing to green and
  // cancelling leaves the swatch black and is forgotten.
  WhenColorDialogOpens([&](QColorDialog& d) {
    openedOn = d.currentColor();
    d.setCurrentColor(Qt::green);
    d.reject();
  });
  QTest::mouseClick(form->shpShortHand, Qt::MiddleButton);
  EXPECT_EQ(openedOn, QColor(Qt::blue));
  EXPECT_EQ(form->shpShortHand->BrushColor(), QColor(Qt::black));

  WhenColorDialogOpens([&](QColorDialog& d) {
    openedOn = d.currentColor();
    d.reject();
  });
  QTest::mouseClick(form->shpShortHand, Qt::LeftButton);
  EXPECT_EQ(openedOn, QColor(Qt::blue));

  // The next drawing fills the long hand blue.
  Preview();
  Print();
  ASSERT_EQ(printer->jobs.size(), 1u);
  // Hour hand then minute hand, clock by clock.
  const std::vector<PolygonOp> hands = printer->jobs[0]->page.All<PolygonOp>();
  ASSERT_EQ(hands.size(), 18u);
  for (std::size_t i = 0; i < hands.size(); ++i) {
    EXPECT_EQ(hands[i].state.brushColor, i % 2 ? (Color{0, 0, 255}) : kBlack) << i;
  }
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(Commands, ColourDialogSpeaksJapanese) {
  QString title;
  QStringList buttons;
  WhenColorDialogOpens([&](QColorDialog& d) {
    title = d.windowTitle();
    for (QPushButton* b : d.findChildren<QPushButton*>()) buttons << b->text();
    d.reject();
  });
  QTest::mouseClick(form->shpLongHand, Qt::LeftButton);
  // A word of Latin letters; "(&P)", the Japanese way to mark a key, is no word.
  const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
  EXPECT_FALSE(title.isEmpty());
  EXPECT_FALSE(title.contains(latin)) << title.toStdString();
  for (const QString& text : buttons) {
    if (text != "OK") {
      EXPECT_FALSE(text.contains(latin)) << text.toStdString();
    }
  }
}

// The preview area shows what Print would print now: the sheet of the last
// Preview with the drawing inputs of this moment, at the device's pixels.
using PreviewArea = Commands;

// What the preview area must show: the sheet drawn afresh from the
// window's state, at the preview area's device pixels.
QImage ExpectedPreview(const TForm1& form) {
  const qreal ratio = form.PaintBox1->devicePixelRatioF();
  QImage image(qRound(320 * ratio), qRound(441 * ratio), QImage::Format_RGB32);
  image.fill(form.palette().color(QPalette::Window));
  QPainter painter(&image);
  QtCanvas canvas(painter);
  const WorksheetOptions options = form.Options();
  MakePrint(canvas, image.width(), image.height(), 0,
            SheetInputs{options, form.Shown.given, form.PrintNo});
  return image;
}

QImage Shown(const TForm1& form) {
  QImage shown = form.PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  shown.setDevicePixelRatio(1);
  return shown;
}

TEST_F(PreviewArea, DrawnBeforeThePrintButtonsAreEnabled) {
  // The moment btnPrint becomes enabled, the sheet is already drawn.
  QImage atEnabling;
  class Watch : public QObject {
   public:
    explicit Watch(std::function<void()> seen) : seen_(std::move(seen)) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::EnabledChange) seen_();
      return false;
    }
    std::function<void()> seen_;
  } watch([&] { atEnabling = form->PreviewSheet(); });
  form->btnPrint->installEventFilter(&watch);
  Preview();
  form->btnPrint->removeEventFilter(&watch);
  ASSERT_FALSE(atEnabling.isNull());
  atEnabling.setDevicePixelRatio(1);
  EXPECT_EQ(atEnabling, ExpectedPreview(*form));
}

TEST_F(PreviewArea, FollowsEveryInputOfTheDrawingWithTheSameTimes) {
  Preview();
  const ProblemSet set = form->Shown.given;
  QImage before = Shown(*form);
  ASSERT_EQ(before.size(), QSize(320, 441) * form->PaintBox1->devicePixelRatioF());
  EXPECT_EQ(before, ExpectedPreview(*form));

  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"blue long hand",
       [&] {
         WhenColorDialogOpens([](QColorDialog& d) {
           d.setCurrentColor(Qt::blue);
           d.accept();
         });
         QTest::mouseClick(form->shpLongHand, Qt::LeftButton);
       }},
      {"long hand only", [&] { Click(form->rgHand, 2); }},
      {"hints", [&] { Click(form->rgAddLine, 3); }},
      {"question", [&] { QTest::keyClicks(form->EdtQsentence, "?"); }},
      {"print advances the number", [&] { Print(); }},
      {"print with answers advances it again", [&] { PrintWithAnswers(); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    QApplication::processEvents();
    const QImage now = Shown(*form);
    EXPECT_NE(now, before) << "the preview did not change";
    EXPECT_EQ(now, ExpectedPreview(*form));
    before = now;
  }
  EXPECT_EQ(form->PrintNo, 3);
  EXPECT_EQ(form->Shown.given.HourList, set.HourList);
  EXPECT_EQ(form->Shown.given.MinuteList, set.MinuteList);
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(PreviewArea, OptionsOfTheTimesWaitForTheNextPreview) {
  Preview();
  const QImage before = Shown(*form);
  Click(form->rgCharacter, 1);
  Pick(form->cbxHour, 3);
  QApplication::processEvents();
  EXPECT_EQ(Shown(*form), before);
}

}  // namespace
}  // namespace pikoran::test
