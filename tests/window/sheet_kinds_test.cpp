// SPDX-License-Identifier: MIT
// The sheets of 問題: six or four clocks, elapsed-time and duration sheets
// with their dialogs and questions, 午前・午後; what the window makes of them
// is page for page what pikoran-sheet makes of the same times.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "exporter/export_options.h"
#include "output/sheets.h"
#include "problem/day_time.h"
#include "problem/elapsed.h"
#include "problem/random_source.h"
#include "sheet/generator.h"
#include "sheet/plan.h"
#include "tests/support/modal.h"
#include "tests/window/sheet_fixture.h"
#include "window/calc_dialog.h"
#include "window/class_set_dialog.h"
#include "window/digital_dialog.h"
#include "window/duration_dialog.h"
#include "window/elapsed_dialog.h"
#include "window/story_dialog.h"
#include "window/widgets/paint_box.h"

namespace pikoran::test {
namespace {

class SheetKinds : public SheetTest {
 protected:
  // Turns elapsed-time sheets on with `hours`:`minutes` after (or before),
  // as a user does in the dialog.
  void TurnElapsedOn(int hours, int minutes, bool before, bool ampm = false, bool noon = false) {
    bool seen = false;
    WhenOpen<ElapsedDialog>([&](ElapsedDialog& d) {
      seen = true;
      d.Hours->setValue(hours);
      d.Minutes->setValue(minutes);
      (before ? d.Before : d.After)->setChecked(true);
      d.AmpmBox->setChecked(ampm);
      d.NoonBox->setChecked(noon);
      d.accept();
    });
    form->mnuElapsed->trigger();
    EXPECT_TRUE(seen);
  }

  // Turns duration sheets on with a preset of the dialog, pressed as a user
  // presses it.
  void TurnDurationOn(std::size_t preset, bool ampm) {
    bool seen = false;
    WhenOpen<DurationDialog>([&](DurationDialog& d) {
      seen = true;
      QTest::mouseClick(d.Presets[preset], Qt::LeftButton);
      d.AmpmBox->setChecked(ampm);
      d.accept();
    });
    form->mnuDuration->trigger();
    EXPECT_TRUE(seen);
  }

  // Turns digital-clock sheets on in their dialog, as a user does.
  void TurnDigitalOn(bool draw, bool hours24) {
    bool seen = false;
    WhenOpen<DigitalDialog>([&](DigitalDialog& d) {
      seen = true;
      QTest::mouseClick(draw ? d.Draw : d.Read, Qt::LeftButton);
      d.Hours24Box->setChecked(hours24);
      d.accept();
    });
    form->mnuDigital->trigger();
    EXPECT_TRUE(seen);
  }

  // Turns the sheet type of `item` off in its dialog, as a user does; the
  // dialog must offer it.
  void TurnOff(QAction* item) {
    bool offered = false;
    auto act = [&offered](QDialog& d) {
      auto* off = d.findChild<QPushButton*>(QStringLiteral("TurnOff"));
      offered = off != nullptr && off->isVisible();
      if (offered) {
        QTest::mouseClick(off, Qt::LeftButton);
      } else {
        d.reject();
      }
    };
    if (item == form->mnuElapsed) {
      WhenOpen<ElapsedDialog>(act);
    } else if (item == form->mnuDigital) {
      WhenOpen<DigitalDialog>(act);
    } else {
      WhenOpen<DurationDialog>(act);
    }
    item->trigger();
    EXPECT_TRUE(offered) << "the dialog did not offer to turn the sheets off";
  }

  // The texts of a recorded page that are one of `wanted`, in drawing order.
  static std::vector<std::string> TextsAmong(const RecordingCanvas& page,
                                             const std::vector<std::string>& wanted) {
    std::vector<std::string> found;
    for (const std::string& text : TextsOf(page)) {
      if (std::find(wanted.begin(), wanted.end(), text) != wanted.end()) found.push_back(text);
    }
    return found;
  }
};

// 時間の計算: its dialog refuses a sheet of no kind, makes a sheet of the
// kinds and number chosen at once, which 印刷 prints with its answers and
// no clock; it turns the other sheet types off, and they it.
TEST_F(SheetKinds, CalcDialogMakesSheetsOfTimeArithmetic) {
  Preview();
  bool refused = false;
  WhenOpen<CalcDialog>([&](CalcDialog& d) {
    EXPECT_EQ(d.TurnOff, nullptr);
    for (QCheckBox* box : d.Kinds) box->setChecked(false);
    EXPECT_FALSE(d.Carry->isEnabled());
    QTest::mouseClick(d.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    refused = d.isVisible() && !d.Refusal->text().isEmpty();
    d.Kinds[static_cast<std::size_t>(CalcKind::HoursMinutes)]->setChecked(true);
    d.Kinds[static_cast<std::size_t>(CalcKind::Subtract)]->setChecked(true);
    EXPECT_TRUE(d.Carry->isEnabled());
    EXPECT_TRUE(d.Refusal->text().isEmpty());
    d.Count->setValue(16);
    d.Carry->setCurrentIndex(static_cast<int>(CalcCarry::Always));
    QTest::mouseClick(d.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  form->mnuCalc->trigger();
  EXPECT_TRUE(refused);
  const CalcPlan chosen{KindBit(CalcKind::HoursMinutes) | KindBit(CalcKind::Subtract), 16,
                        CalcCarry::Always};
  EXPECT_EQ(form->Plan().calc, chosen);
  EXPECT_TRUE(form->mnuCalc->isChecked());
  EXPECT_FALSE(form->rgHand->isEnabled());
  EXPECT_FALSE(form->mnuClockCount->menuAction()->isEnabled());
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("□に あてはまる数を 書きましょう。"));
  const CalcSet calc = form->Shown.calc;
  ASSERT_EQ(calc.exercises.size(), 16u);

  form->mnuPrintWithAns->trigger();
  ASSERT_EQ(printer->jobs.size(), 2u);
  std::vector<std::string> given;
  std::vector<std::string> answers;
  for (const CalcExercise& e : calc.exercises) {
    given.push_back(e.given);
    for (const CalcBlank& b : e.blanks) answers.push_back(std::to_string(b.answer));
  }
  EXPECT_EQ(TextsAmong(printer->jobs[0]->page, given), given);
  EXPECT_EQ(TextsAmong(printer->jobs[1]->page, given), given);
  EXPECT_EQ(TextsAmong(printer->jobs[1]->page, {"こたえ"}).size(), 1u);
  // The answers fill the frames of the answer sheet only (the sheet
  // number is not among them: it is written after 問題No.).
  EXPECT_EQ(TextsAmong(printer->jobs[1]->page, answers), answers);
  EXPECT_TRUE(TextsAmong(printer->jobs[0]->page, answers).empty());
  EXPECT_TRUE(printer->jobs[0]->page.All<EllipseOp>().empty());  // no clock

  // Opened again, the dialog shows the choice and offers to turn it off.
  WhenOpen<CalcDialog>([&](CalcDialog& d) {
    EXPECT_EQ(d.Plan(), chosen);
    ASSERT_NE(d.TurnOff, nullptr);
    QTest::mouseClick(d.TurnOff, Qt::LeftButton);
  });
  form->mnuCalc->trigger();
  EXPECT_FALSE(form->Plan().calc.On());
  EXPECT_FALSE(form->Shown.calc.On());
  EXPECT_FALSE(form->mnuCalc->isChecked());
  EXPECT_TRUE(form->rgHand->isEnabled());
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("いま何時ですか？"));

  // Durations turn the arithmetic off.
  WhenOpen<CalcDialog>([](CalcDialog& d) { d.accept(); });
  form->mnuCalc->trigger();
  EXPECT_EQ(form->Plan().calc, chosen);
  TurnDurationOn(0, false);
  EXPECT_FALSE(form->Plan().calc.On());
  EXPECT_FALSE(form->mnuCalc->isChecked());
  EXPECT_TRUE(form->Shown.duration.On());
  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
}

// 文章題: its dialog refuses spans the wrong way round, makes a sheet of the
// spans and number chosen at once, which 印刷 prints with its answers in
// the boxes and no clock; turned off, the sheets of clocks come back.
TEST_F(SheetKinds, StoryDialogMakesSheetsOfWordProblems) {
  Preview();
  bool refused = false;
  WhenOpen<StoryDialog>([&](StoryDialog& d) {
    EXPECT_EQ(d.TurnOff, nullptr);
    EXPECT_EQ(d.Plan(), (StoryPlan{kDefaultStoryRange, kDefaultStories}));
    d.Shortest->setValue(100);
    d.Longest->setValue(50);
    QTest::mouseClick(d.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    refused = d.isVisible() && !d.Refusal->text().isEmpty();
    d.Longest->setValue(120);
    EXPECT_TRUE(d.Refusal->text().isEmpty());
    d.Count->setValue(4);
    QTest::mouseClick(d.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  form->mnuStory->trigger();
  EXPECT_TRUE(refused);
  const StoryPlan chosen{{100, 120}, 4};
  EXPECT_EQ(form->Plan().story, chosen);
  EXPECT_TRUE(form->mnuStory->isChecked());
  EXPECT_FALSE(form->rgHand->isEnabled());
  EXPECT_FALSE(form->mnuClockCount->menuAction()->isEnabled());
  EXPECT_EQ(form->EdtQsentence->text(),
            QStringLiteral("もんだいを 読んで、こたえを 書きましょう。"));
  const StorySet story = form->Shown.story;
  ASSERT_EQ(story.problems.size(), 4u);

  form->mnuPrintWithAns->trigger();
  ASSERT_EQ(printer->jobs.size(), 2u);
  // The sentences, broken into lines at their spaces, in order.
  const auto joined = [](const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += t;
    std::erase(all, ' ');
    return all;
  };
  std::vector<std::string> answers;
  for (const StoryProblem& p : story.problems) {
    std::string text = p.text;
    std::erase(text, ' ');
    for (const auto& page : {printer->jobs[0]->page, printer->jobs[1]->page}) {
      EXPECT_NE(joined(TextsOf(page)).find(text), std::string::npos) << p.text;
    }
    EXPECT_GE(p.span, 100);
    for (const int n : p.numbers) answers.push_back(std::to_string(n));
  }
  EXPECT_EQ(TextsAmong(printer->jobs[1]->page, {"こたえ"}).size(), 1u);
  EXPECT_EQ(TextsAmong(printer->jobs[1]->page, answers), answers);
  EXPECT_TRUE(TextsAmong(printer->jobs[0]->page, answers).empty());
  EXPECT_TRUE(printer->jobs[0]->page.All<EllipseOp>().empty());  // no clock

  // Opened again, the dialog shows the choice and offers to turn it off.
  WhenOpen<StoryDialog>([&](StoryDialog& d) {
    EXPECT_EQ(d.Plan(), chosen);
    ASSERT_NE(d.TurnOff, nullptr);
    QTest::mouseClick(d.TurnOff, Qt::LeftButton);
  });
  form->mnuStory->trigger();
  EXPECT_FALSE(form->Plan().story.On());
  EXPECT_FALSE(form->mnuStory->isChecked());
  EXPECT_FALSE(form->Shown.story.On());
  EXPECT_TRUE(form->rgHand->isEnabled());
  EXPECT_EQ(form->Shown.given.HourList.size(), 9u);
}

// 時計の数 takes effect at once, as a Preview would: a new sheet of that
// many clocks, which the preview shows and 印刷 and PDFに保存 take, the
// number unchanged. Before the first Preview the choice waits for it.
TEST_F(SheetKinds, ClockCountTakesEffectAtOnce) {
  form->mnuClocks6->trigger();
  EXPECT_FALSE(form->btnPrint->isEnabled());
  EXPECT_TRUE(form->Shown.given.HourList.empty());
  Preview();
  EXPECT_EQ(form->Shown.given.HourList.size(), 6u);
  form->mnuPrint->trigger();
  const QImage sixClocks = form->PreviewSheet();
  form->mnuClocks4->trigger();
  EXPECT_EQ(form->Shown.layout, (Layout{2, 2}));
  EXPECT_NE(form->PreviewSheet(), sixClocks);
  form->mnuPrint->trigger();
  form->mnuClocks9->trigger();
  pdfs->paths = {Path("nine.pdf")};
  form->mnuSavePdf->trigger();
  form->mnuPrint->trigger();
  ASSERT_EQ(printer->jobs.size(), 3u);
  for (const auto& [job, clocks] : {std::pair{0, 6}, std::pair{1, 4}, std::pair{2, 9}}) {
    EXPECT_EQ(printer->jobs[job]->page.All<PolygonOp>().size(), 2u * clocks) << job;
  }
  EXPECT_EQ(ReadPdf(Path("nine.pdf")).pageTexts[0].count("問題No.3"), 1);
  EXPECT_EQ(form->PrnNum->text(), "5");
  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
}

// 30分を「半」と書く rewrites the answers of the sheet shown at once, and
// of the sheets after; 正午 comes with 午前・午後 only. Every thirty minutes
// half the clocks are at half past.
TEST_F(SheetKinds, HalfPastAndNoonByName) {
  form->cbxMinute->setCurrentIndex(6);
  Click(form->rgCharacter, 1);
  Preview();
  const NumberedSheet before = form->Shown;
  const auto halfPast = [](const ProblemSet& set, std::size_t k) { return set.MinuteList[k] == "30"; };
  form->mnuHalf->trigger();
  EXPECT_TRUE(form->mnuHalf->isChecked());
  const NumberedSheet& half = form->Shown;
  EXPECT_EQ(half.given.HourList, before.given.HourList);
  for (std::size_t k = 0; k < half.set.AnsList.size(); ++k) {
    SCOPED_TRACE(half.set.AnsList[k]);
    EXPECT_EQ(half.set.AnsList[k].find("半") != std::string::npos, halfPast(half.set, k));
  }
  TurnElapsedOn(0, 30, false, true, true);
  EXPECT_EQ(form->Plan().forms, (AnswerForms{.half = true, .noon = true}));
  for (std::size_t k = 0; k < form->Shown.results.AnsList.size(); ++k) {
    const ProblemSet& results = form->Shown.results;
    SCOPED_TRACE(results.AnsList[k]);
    const bool noon = DayMinuteOf(results, k) == 12 * 60;
    EXPECT_EQ(results.AnsList[k] == "正午", noon);
    if (!noon) {
      EXPECT_EQ(results.AnsList[k].find("半") != std::string::npos, halfPast(results, k));
    }
  }
  // Without 午前・午後 no noon; without 半 every time by its numbers again.
  TurnElapsedOn(0, 30, false, false, true);
  EXPECT_EQ(form->Plan().forms, (AnswerForms{.half = true, .noon = false}));
  form->mnuHalf->trigger();
  TurnOff(form->mnuElapsed);
  EXPECT_EQ(form->Plan().forms, AnswerForms{});
  for (const std::string& answer : form->Shown.set.AnsList) {
    EXPECT_EQ(answer.find("半"), std::string::npos) << answer;
  }
}

// 時こくと時間…: OK turns elapsed-time sheets on, the item again turns them
// off; a span of 0 or over twelve hours is refused in the dialog; the hand
// display does not apply meanwhile; the question follows unless edited.
TEST_F(SheetKinds, ElapsedDialogTurnsSheetsOnAndTheItemOff) {
  Click(form->rgHand, 2);
  ASSERT_EQ(form->EdtQsentence->text(), QStringLiteral("短針を書きましょう。"));

  std::vector<QString> refusals;
  bool stayedOpen = true;
  WhenOpen<ElapsedDialog>([&](ElapsedDialog& d) {
    for (const auto& [h, m] : {std::pair{0, 0}, std::pair{12, 30}}) {
      d.Hours->setValue(h);
      d.Minutes->setValue(m);
      d.accept();
      stayedOpen = stayedOpen && d.isVisible();
      refusals.push_back(d.Question->text());
    }
    d.Hours->setValue(1);
    d.Minutes->setValue(30);
    d.Before->setChecked(true);
    EXPECT_EQ(d.Question->text(), QStringLiteral("1時間30分前の時こくを書きましょう。"));
    d.accept();
  });
  form->mnuElapsed->trigger();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(refusals,
            std::vector<QString>(2, QStringLiteral("1分から12時間までの長さにしてください")));
  EXPECT_EQ(form->Plan().elapsed, -90);
  EXPECT_TRUE(form->mnuElapsed->isChecked());
  EXPECT_FALSE(form->rgHand->isEnabled());
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("1時間30分前の時こくを書きましょう。"));

  // While they are on, the item opens the dialog again; cancelled, the
  // sheets stay on.
  int reopenedOn = 0;
  WhenOpen<ElapsedDialog>([&](ElapsedDialog& d) {
    reopenedOn = d.Span();
    d.reject();
  });
  form->mnuElapsed->trigger();
  EXPECT_EQ(reopenedOn, -90);
  EXPECT_EQ(form->Plan().elapsed, -90);
  EXPECT_TRUE(form->mnuElapsed->isChecked());

  TurnOff(form->mnuElapsed);
  EXPECT_EQ(form->Plan().elapsed, 0);
  EXPECT_FALSE(form->mnuElapsed->isChecked());
  EXPECT_TRUE(form->rgHand->isEnabled());
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("短針を書きましょう。"));

  // Cancelled, nothing changes.
  WhenOpen<ElapsedDialog>([](ElapsedDialog& d) { d.reject(); });
  form->mnuElapsed->trigger();
  EXPECT_EQ(form->Plan().elapsed, 0);
  EXPECT_FALSE(form->mnuElapsed->isChecked());

  // A sentence of the user's own stays, both ways; the dialog opens on the
  // span last chosen.
  form->EdtQsentence->setText(QStringLiteral("じぶんで かいた もんだい"));
  int openedOn = 0;
  WhenOpen<ElapsedDialog>([&](ElapsedDialog& d) {
    openedOn = d.Span();
    d.accept();
  });
  form->mnuElapsed->trigger();
  EXPECT_EQ(openedOn, -90);
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("じぶんで かいた もんだい"));
  TurnOff(form->mnuElapsed);
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("じぶんで かいた もんだい"));
  EXPECT_TRUE(recorder.boxes.empty());
}

// An elapsed-time sheet shows both hands whatever 針の表示 says, blank
// frames under the given times, and on its answer sheet the times after
// the span, at once for the set already previewed.
TEST_F(SheetKinds, ElapsedSheetsPrintTheGivenAndTheResultingTimes) {
  Preview();
  Click(form->rgHand, 1);
  const ProblemSet given = form->Shown.given;
  TurnElapsedOn(0, 25, false);
  form->mnuPrintWithAns->trigger();
  ASSERT_EQ(printer->jobs.size(), 2u);
  const ElapsedSheets expected = MakeElapsed(given, 25, 0);
  const RecordingCanvas& problem = printer->jobs[0]->page;
  const RecordingCanvas& answers = printer->jobs[1]->page;
  EXPECT_EQ(problem.All<PolygonOp>().size(), 18u);
  std::vector<std::string> captions;
  for (const std::string& text : TextsOf(problem)) {
    if (text.rfind('(', 0) == 0) captions.push_back(text);
  }
  EXPECT_EQ(captions, expected.problem.BlankList);
  std::vector<std::string> written;
  for (const std::string& text : TextsOf(answers)) {
    if (text.rfind('(', 0) == 0) written.push_back(text);
  }
  EXPECT_EQ(written, expected.answer.AnsList);
  EXPECT_NE(answers.All<PolygonOp>(), problem.All<PolygonOp>());
}

// A previewed set of a fixed hour may hold a time twice; turning elapsed
// time on gives such a set new times, each once, in the same hour.
TEST_F(SheetKinds, ElapsedTimeGivesARepeatedTimeNewTimes) {
  Pick(form->cbxHour, 5);
  for (int tries = 0; tries < 200 && !HasRepeatedTimes(form->Shown.given); ++tries) Preview();
  ASSERT_TRUE(HasRepeatedTimes(form->Shown.given));
  TurnElapsedOn(0, 15, false);
  EXPECT_FALSE(HasRepeatedTimes(form->Shown.given));
  EXPECT_EQ(form->Shown.given.HourList, std::vector<std::string>(9, "5"));
  EXPECT_EQ(form->Shown.elapsed, 15);
  EXPECT_EQ(form->Shown.results, MakeElapsed(form->Shown.given, 15, 0).answer);
}

// 時間の長さ…: OK turns duration sheets on and elapsed-time sheets off, at
// once for the sheet in the preview (six pairs of clocks, both hands); the
// item again turns them off and the sheet back to clocks to read, and
// elapsed-time sheets turn them off in turn. The hand display and the
// number of clocks do not apply meanwhile; the question follows the sheet
// type and goes back to the hand display's.
TEST_F(SheetKinds, DurationDialogTurnsSheetsOnAndOffExclusiveWithElapsed) {
  Click(form->rgHand, 2);  // long hand only: "短針を書きましょう。"
  Preview();
  TurnElapsedOn(0, 25, false);
  ASSERT_EQ(form->EdtQsentence->text(), QStringLiteral("25分後の時こくを書きましょう。"));

  TurnDurationOn(1, false);  // 〜2時間
  EXPECT_EQ(form->Plan().duration, (DurationRange{10, 120}));
  EXPECT_EQ(form->Plan().elapsed, 0);
  EXPECT_TRUE(form->mnuDuration->isChecked());
  EXPECT_FALSE(form->mnuElapsed->isChecked());
  EXPECT_FALSE(form->rgHand->isEnabled());
  EXPECT_FALSE(form->mnuClockCount->menuAction()->isEnabled());
  EXPECT_EQ(form->EdtQsentence->text(),
            QStringLiteral("はじめの時こくから おわりの時こくまで 何時間何分ですか。"));
  EXPECT_EQ(form->EdtQsentence->cursorPosition(), 0);  // its beginning in sight
  form->mnuPrintWithAns->trigger();
  ASSERT_EQ(printer->jobs.size(), 2u);
  const DurationSet pairs = form->Shown.pairs;
  ASSERT_EQ(pairs.SpanList.size(), 6u);
  for (int span : pairs.SpanList) {
    EXPECT_GE(span, 10);
    EXPECT_LE(span, 120);
  }
  // The problem sheet's frames are boxes, two a pair (時間 and 分 beside).
  EXPECT_EQ(TextsAmong(printer->jobs[0]->page, {"時間"}).size(), 6u);
  EXPECT_EQ(printer->jobs[0]->page.All<RectangleOp>().size(), 1u + 2u * 6u);
  EXPECT_EQ(TextsAmong(printer->jobs[1]->page, pairs.AnsList), pairs.AnsList);
  EXPECT_EQ(TextsAmong(printer->jobs[0]->page, {"はじめ"}).size(), 6u);
  EXPECT_EQ(printer->jobs[0]->page.All<PolygonOp>().size(), 24u);  // twelve clocks, two hands

  TurnOff(form->mnuDuration);
  EXPECT_FALSE(form->Plan().duration.On());
  EXPECT_FALSE(form->mnuDuration->isChecked());
  EXPECT_TRUE(form->rgHand->isEnabled());
  EXPECT_TRUE(form->mnuClockCount->menuAction()->isEnabled());
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("短針を書きましょう。"));
  form->mnuPrint->trigger();
  ASSERT_EQ(printer->jobs.size(), 3u);
  EXPECT_TRUE(TextsAmong(printer->jobs[2]->page, {"はじめ"}).empty());
  EXPECT_EQ(printer->jobs[2]->page.All<PolygonOp>().size(), 9u);  // nine long hands

  // Cancelled, nothing changes.
  WhenOpen<DurationDialog>([](DurationDialog& d) { d.reject(); });
  form->mnuDuration->trigger();
  EXPECT_FALSE(form->Plan().duration.On());
  EXPECT_FALSE(form->mnuDuration->isChecked());

  // Elapsed-time sheets turn duration sheets off.
  TurnDurationOn(0, false);
  TurnElapsedOn(0, 10, false);
  EXPECT_FALSE(form->Plan().duration.On());
  EXPECT_FALSE(form->mnuDuration->isChecked());
  EXPECT_TRUE(form->mnuElapsed->isChecked());
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("10分後の時こくを書きましょう。"));
  form->mnuPrint->trigger();
  ASSERT_EQ(printer->jobs.size(), 4u);
  EXPECT_EQ(printer->jobs[3]->page.All<PolygonOp>().size(), 18u);  // nine clocks, two hands
  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
}

// デジタル時計: the dialog's choice makes six clocks with digital displays,
// on the preview, the printed sheet and its answers; drawing the hands
// leaves the dials without, reading them gives the frame to write in. The
// hands and the number of clocks do not apply; elapsed-time sheets and the
// dialog's やめる turn it off.
TEST_F(SheetKinds, DigitalDialogMakesDigitalClockSheets) {
  Click(form->rgHand, 2);
  Preview();
  TurnDigitalOn(true, true);
  ASSERT_EQ(form->Shown.Type(), SheetType::Digital);
  EXPECT_TRUE(form->mnuDigital->isChecked());
  EXPECT_FALSE(form->rgHand->isEnabled());
  EXPECT_FALSE(form->mnuClockCount->menuAction()->isEnabled());
  EXPECT_EQ(form->EdtQsentence->text(),
            QStringLiteral("24時間制の時こくです。長針と短針を書きましょう。"));
  const std::vector<std::string> times = form->Shown.digits.TimeList;
  ASSERT_EQ(times.size(), 6u);
  EXPECT_EQ(form->Shown.set.AmpmList.size(), 6u);
  EXPECT_EQ(times, DigitalTimes(form->Shown.set));
  form->mnuPrintWithAns->trigger();
  ASSERT_EQ(printer->jobs.size(), 2u);
  // The digital times on both pages; hands only on the answers (each
  // display's outline is a polygon too).
  EXPECT_EQ(TextsAmong(printer->jobs[0]->page, times), times);
  EXPECT_EQ(TextsAmong(printer->jobs[1]->page, times), times);
  EXPECT_EQ(printer->jobs[0]->page.All<PolygonOp>().size(), 6u);
  EXPECT_EQ(printer->jobs[1]->page.All<PolygonOp>().size(), 18u);
  EXPECT_EQ(TextsAmong(printer->jobs[0]->page, form->Shown.set.AmpmList), form->Shown.set.AmpmList);

  TurnDigitalOn(false, false);
  EXPECT_EQ(form->Shown.digits.draw, false);
  EXPECT_TRUE(form->Shown.set.AmpmList.empty());
  EXPECT_EQ(form->EdtQsentence->text(),
            QStringLiteral("時計を読んで、デジタル時計に書きましょう。"));
  form->mnuPrint->trigger();
  ASSERT_EQ(printer->jobs.size(), 3u);
  EXPECT_EQ(printer->jobs[2]->page.All<PolygonOp>().size(), 18u);  // both hands
  EXPECT_EQ(TextsAmong(printer->jobs[2]->page, {":"}).size(), 6u);
  EXPECT_TRUE(TextsAmong(printer->jobs[2]->page, form->Shown.digits.TimeList).empty());

  // A class set of digital-clock sheets, the first the one in the preview.
  WhenOpen<ClassSetDialog>([](ClassSetDialog& d) {
    d.Sheets->setValue(2);
    d.Answers->setChecked(false);
    d.ToPrinter->setChecked(true);
    d.accept();
  });
  form->mnuClassSet->trigger();
  ASSERT_EQ(printer->jobs.size(), 4u);
  ASSERT_EQ(printer->jobs[3]->PageCount(), 2u);
  for (std::size_t page = 0; page < 2; ++page) {
    EXPECT_EQ(TextsAmong(printer->jobs[3]->Page(page), {":"}).size(), 6u);
  }

  TurnElapsedOn(0, 10, false);
  EXPECT_FALSE(form->mnuDigital->isChecked());
  EXPECT_EQ(form->Shown.Type(), SheetType::Elapsed);
  TurnDigitalOn(false, false);
  TurnOff(form->mnuDigital);
  EXPECT_EQ(form->Plan().digital, DigitalMode::Off);
  EXPECT_EQ(form->Shown.Type(), SheetType::Reading);
  EXPECT_TRUE(form->rgHand->isEnabled());
  EXPECT_TRUE(form->mnuClockCount->menuAction()->isEnabled());
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("短針を書きましょう。"));
  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
}

// A range is checked in the dialog against the window's time options: one
// that no sheet of six different pairs can meet is refused there, with the
// reason, and the dialog stays open.
struct RangeCase {
  const char* name;
  int minuteIndex;  // 時刻の範囲の設定: 0 任意間隔, 1 ０分間隔
  int shortest, longest;
  bool ampm;
  const char* said;  // the question the range gives, or the reason it is refused
  bool accepted;
};

class DurationRanges : public SheetKinds, public testing::WithParamInterface<RangeCase> {};

TEST_P(DurationRanges, AcceptedOrRefusedInTheDialog) {
  const RangeCase& c = GetParam();
  if (c.minuteIndex != 0) Pick(form->cbxMinute, c.minuteIndex);
  bool stayedOpen = false;
  QString said;
  WhenOpen<DurationDialog>([&](DurationDialog& d) {
    d.Shortest->setValue(c.shortest);
    d.Longest->setValue(c.longest);
    d.AmpmBox->setChecked(c.ampm);
    d.accept();
    stayedOpen = d.isVisible();
    said = d.Question->text();
    if (stayedOpen) d.reject();
  });
  form->mnuDuration->trigger();
  EXPECT_EQ(said, QString::fromUtf8(c.said));
  EXPECT_EQ(stayedOpen, !c.accepted);
  const DurationRange chosen = c.accepted ? DurationRange{c.shortest, c.longest} : DurationRange{};
  EXPECT_EQ(form->Plan().duration, chosen);
  EXPECT_EQ(form->mnuDuration->isChecked(), c.accepted);
  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
}

constexpr const char* kMinutesAsked = "はじめの時こくから おわりの時こくまで 何分間ですか。";
constexpr const char* kHoursAsked = "はじめの時こくから おわりの時こくまで 何時間何分ですか。";

INSTANTIATE_TEST_SUITE_P(
    Ranges, DurationRanges,
    testing::Values(
        RangeCase{"UnderAnHour", 0, 5, 55, false, kMinutesAsked, true},
        RangeCase{"UpToTwoAndAHalfHours", 0, 10, 150, false, kHoursAsked, true},
        RangeCase{"ShortestOverLongest", 0, 60, 30, false,
                  "最短の長さを 最長の長さより長くすることはできません", false},
        RangeCase{"TwelveHoursOnTheDial", 0, 720, 720, false,
                  "12時間はなれた時こくは 時計では同じに見えます。午前・午後をつけるか、719分までに"
                  "してください",
                  false},
        RangeCase{"TwelveHoursOfTheDay", 0, 720, 720, true, kHoursAsked, true},
        RangeCase{"UnderAnHourOnTheHour", 1, 5, 55, false,
                  "時刻の範囲の設定では、この長さになる時計の組が6組作れません", false}),
    [](const auto& row) { return std::string(row.param.name); });

// A range accepted under one time setting and impossible under the one
// chosen since: Preview and まとめて作る say so once, with the range, and
// keep the sheet in the preview and the sheet number as they were.
TEST_F(SheetKinds, RangeThatTheTimeSettingNoLongerMeetsChangesNothing) {
  TurnDurationOn(0, false);  // 〜1時間: 5 to 55 minutes
  Preview();
  const DurationSet previewed = form->Shown.pairs;
  Pick(form->cbxMinute, 1);  // ０分間隔: every clock on the hour
  Preview();
  WhenOpen<ClassSetDialog>([](ClassSetDialog& d) {
    d.Sheets->setValue(2);
    d.ToPrinter->setChecked(true);
    d.accept();
  });
  form->mnuClassSet->trigger();
  EXPECT_EQ(
      BoxTexts(),
      QStringList(2, QStringLiteral("時間の長さが 5〜55 分になる時計の組が 6 組作れません.")));
  EXPECT_EQ(form->Shown.pairs, previewed);
  EXPECT_TRUE(printer->jobs.empty());
  EXPECT_EQ(form->PrnNum->text(), "1");
  EXPECT_TRUE(form->mnuDuration->isChecked());
}

// A class set of duration sheets: the sheet in the preview first, then new
// pairs on every sheet, each answer sheet with its problem sheet's clocks;
// the preview then shows a sheet none of them is, with which the next
// class set begins.
TEST_F(SheetKinds, ClassSetsOfDurationSheets) {
  TurnDurationOn(0, true);
  Preview();
  const DurationSet previewed = form->Shown.pairs;
  WhenOpen<ClassSetDialog>([](ClassSetDialog& d) {
    d.Sheets->setValue(3);
    d.Answers->setChecked(true);
    d.ToPrinter->setChecked(true);
    d.accept();
  });
  form->mnuClassSet->trigger();
  ASSERT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
  ASSERT_EQ(printer->jobs.size(), 1u);
  const FakePrinter::Job& job = *printer->jobs[0];
  ASSERT_EQ(job.PageCount(), 6u);
  EXPECT_EQ(TextsAmong(job.Page(1), previewed.AnsList), previewed.AnsList);
  for (std::size_t sheet = 0; sheet < 3; ++sheet) {
    SCOPED_TRACE(sheet);
    const RecordingCanvas& problem = job.Page(2 * sheet);
    EXPECT_EQ(problem.All<PolygonOp>().size(), 24u);
    EXPECT_EQ(job.Page(2 * sheet + 1).All<PolygonOp>(), problem.All<PolygonOp>());
    if (sheet > 0) {
      EXPECT_NE(problem.All<PolygonOp>(), job.Page(0).All<PolygonOp>());
    }
    EXPECT_NE(TextsAmong(job.Page(2 * sheet + 1), form->Shown.pairs.AnsList),
              form->Shown.pairs.AnsList);
  }
  EXPECT_EQ(form->PrnNum->text(), "4");

  // Into a PDF: each answer page writes out the spans of its sheet's pairs,
  // the first those of the sheet the preview showed.
  const DurationSet next = form->Shown.pairs;
  pdfs->paths = {Path("class.pdf")};
  WhenOpen<ClassSetDialog>([](ClassSetDialog& d) {
    d.Sheets->setValue(2);
    d.Answers->setChecked(true);
    d.ToPdf->setChecked(true);
    d.accept();
  });
  form->mnuClassSet->trigger();
  ASSERT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
  const PdfFacts pdf = ReadPdf(Path("class.pdf"));
  ASSERT_EQ(pdf.pages, 4);
  EXPECT_TRUE(pdf.pageTexts[0].contains(QStringLiteral("はじめ")))
      << pdf.pageTexts[0].toStdString();
  for (const std::string& answer : next.AnsList) {
    EXPECT_TRUE(pdf.pageTexts[1].contains(QString::fromStdString(answer))) << answer;
    EXPECT_FALSE(pdf.pageTexts[0].contains(QString::fromStdString(answer))) << answer;
  }
  EXPECT_EQ(form->PrnNum->text(), "6");
}

// A time of a set as --times writes it: H:MM, on the 24-hour clock for a
// set of the whole day.
QString TimeArg(const ProblemSet& set, std::size_t k) {
  int hour = std::stoi(set.HourList[k]);
  if (k < set.AmpmList.size() && set.AmpmList[k] == "午後") hour += 12;
  return QString("%1:%2").arg(hour).arg(std::stoi(set.MinuteList[k]), 2, 10, QChar('0'));
}

// The first field in which the window's plan differs from the
// exporter's, or nothing. The chosen times are the window's own, handed to
// the exporter; the grid of a duration sheet draws nothing.
std::string DifferingField(const SheetPlan& w, const SheetPlan& e) {
  const WorksheetOptions& a = w.options;
  const WorksheetOptions& b = e.options;
  const std::pair<const char*, bool> fields[] = {
      {"options.HourIndex", a.HourIndex == b.HourIndex},
      {"options.MinuteIndex", a.MinuteIndex == b.MinuteIndex},
      {"options.ZeroCheckIndex", a.ZeroCheckIndex == b.ZeroCheckIndex},
      {"options.HandIndex", a.HandIndex == b.HandIndex},
      {"options.AddLineIndex", a.AddLineIndex == b.AddLineIndex},
      {"options.CharacterIndex", a.CharacterIndex == b.CharacterIndex},
      {"options.LongHandColor", a.LongHandColor == b.LongHandColor},
      {"options.ShortHandColor", a.ShortHandColor == b.ShortHandColor},
      {"options.Qsentence", a.Qsentence == b.Qsentence},
      {"layout", w.duration.On() || w.layout == e.layout},
      {"elapsed", w.elapsed == e.elapsed},
      {"duration", w.duration == e.duration},
      {"ampm", w.ampm == e.ampm},
      {"forms", w.forms == e.forms},
      {"bigFrames", w.bigFrames == e.bigFrames},
      {"calc", w.calc == e.calc},
  };
  for (const auto& [name, same] : fields) {
    if (!same) return name;
  }
  return {};
}

// The same for two sheets: every list of their clocks, and what they were
// made as.
std::string DifferingField(const NumberedSheet& w, const NumberedSheet& e) {
  const std::pair<const char*, bool> fields[] = {
      {"number", w.number == e.number},
      {"given", w.given == e.given},
      {"set.HourList", w.set.HourList == e.set.HourList},
      {"set.MinuteList", w.set.MinuteList == e.set.MinuteList},
      {"set.AnsList", w.set.AnsList == e.set.AnsList},
      {"set.BlankList", w.set.BlankList == e.set.BlankList},
      {"set.AmpmList", w.set.AmpmList == e.set.AmpmList},
      {"elapsed", w.elapsed == e.elapsed},
      {"results", w.results == e.results},
      {"duration", w.duration == e.duration},
      {"pairs.start", w.pairs.start == e.pairs.start},
      {"pairs.end", w.pairs.end == e.pairs.end},
      {"pairs.SpanList", w.pairs.SpanList == e.pairs.SpanList},
      {"pairs.AnsList", w.pairs.AnsList == e.pairs.AnsList},
      {"pairs.BlankList", w.pairs.BlankList == e.pairs.BlankList},
      {"layout", w.duration.On() || w.layout == e.layout},
      {"characterIndex", w.characterIndex == e.characterIndex},
      {"ampm", w.ampm == e.ampm},
      {"forms", w.forms == e.forms},
      {"bigFrames", w.bigFrames == e.bigFrames},
      {"calc", w.calc == e.calc},
  };
  for (const auto& [name, same] : fields) {
    if (!same) return name;
  }
  return {};
}

// The window's six- and four-clock sheets, elapsed-time and duration sheets
// (of the dial and of the whole day) are the sheets pikoran-sheet makes of
// the same times and options: the same plan and the same sheet,
// compared in this process. One sheet of each drawing path (a grid of
// clocks, pairs of clocks) is also compared pixel for pixel with the real
// program's pages: in the preview, and saved with its answers.
struct ExporterCase {
  const char* name;
  QAction* TForm1::*clocks;
  int elapsed;  // the span of 時こくと時間 in minutes, negative before; 0 none
  int preset;   // the preset chosen in 時間の長さ; -1 none
  bool ampm;
  QStringList args;  // the exporter's for the same sheet type
  bool pixels = false;
  bool forms = false;  // 30分を「半」と書く, and 正午 with 午前・午後
  bool big = false;    // 大きな字(4こ)
};

class SameAsTheExporter : public SheetKinds, public testing::WithParamInterface<ExporterCase> {};

TEST_P(SameAsTheExporter, SheetForSheet) {
  const ExporterCase& c = GetParam();
  (form.get()->*c.clocks)->trigger();
  // Long hand only (both on elapsed-time and duration sheets); both where
  // the child writes in the frames of 大きな字.
  Click(form->rgHand, c.big ? 0 : 2);
  Click(form->rgAddLine, 2);  // lines and some minute numbers
  Click(form->rgCharacter, 2);
  Preview();
  if (c.forms) form->mnuHalf->trigger();
  if (c.big) form->mnuBigFrames->trigger();
  if (c.elapsed != 0) {
    TurnElapsedOn(std::abs(c.elapsed) / 60, std::abs(c.elapsed) % 60, c.elapsed < 0, c.ampm,
                  c.forms);
  }
  if (c.preset >= 0) TurnDurationOn(static_cast<std::size_t>(c.preset), c.ampm);
  ASSERT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();

  const NumberedSheet& shown = form->CurrentSheet();
  QStringList times;
  if (c.preset >= 0) {
    for (std::size_t k = 0; k < shown.pairs.SpanList.size(); ++k) {
      times << TimeArg(shown.pairs.start, k) + "-" + TimeArg(shown.pairs.end, k);
    }
  } else {
    for (std::size_t k = 0; k < shown.given.HourList.size(); ++k) {
      times << TimeArg(shown.given, k);
    }
  }
  const QStringList args =
      QStringList{"--times",    times.join(','), "--hands",  c.big ? "both" : "long", "--hints",
                  "lines+some", "--captions",    "hiragana", "--number", "1"} +
      c.args;

  // In this process: the exporter's plan and sheet of those
  // arguments, field for field.
  std::vector<std::string> argv;
  for (const QString& arg : args + QStringList{"--json"}) argv.push_back(arg.toStdString());
  const ExportOptions exported = ParseExportArguments(argv);
  SheetPlan window = form->Plan();
  window.options = form->DrawingOptions();
  EXPECT_EQ(DifferingField(window, exported.job.plan), "");
  SeededRandom unused(1);
  const std::vector<NumberedSheet> sheets = MakeSheets(exported.job, unused);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(DifferingField(shown, sheets.front()), "");
  if (!c.pixels) return;

  // The real program's pages, pixel for pixel.
  form->PaintBox1->repaint();
  const QImage preview = form->PreviewSheet();
  pdfs->paths = {Path("window.pdf")};
  form->mnuSavePdfWithAns->trigger();
  ASSERT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
  int status = -1;
  QString said =
      RunTool(PIKORAN_SHEET, args + QStringList{"--answers", "-o", Path("exporter.pdf")}, &status);
  ASSERT_EQ(status, 0) << said.toStdString();
  said = RunTool(PIKORAN_SHEET, args + QStringList{"--format", "png", "-o", Path("exporter.png")},
                 &status);
  ASSERT_EQ(status, 0) << said.toStdString();

  // The sheet's white rectangle leaves the last column and row of the
  // preview in the window's colour; a PNG page is white there.
  const QRect sheet(0, 0, preview.width() - 1, preview.height() - 1);
  EXPECT_EQ(preview.copy(sheet),
            QImage(Path("exporter.png")).convertToFormat(QImage::Format_RGB32).copy(sheet));
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    const QImage windowPage = RenderPage(Path("window.pdf"), page, 100);
    const QImage exporterPage = RenderPage(Path("exporter.pdf"), page, 100);
    ASSERT_FALSE(windowPage.isNull());
    EXPECT_EQ(windowPage, exporterPage);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SameAsTheExporter,
    testing::Values(
        ExporterCase{"SixClocks", &TForm1::mnuClocks6, 0, -1, false, {"--layout", "2x3"}},
        ExporterCase{"FourClocksLater",
                     &TForm1::mnuClocks4,
                     25,
                     -1,
                     false,
                     {"--layout", "2x2", "--elapsed", "+25"}},
        ExporterCase{"FourClocksInBigLetters",
                     &TForm1::mnuClocks4,
                     0,
                     -1,
                     false,
                     {"--layout", "2x2", "--big-frames"},
                     true,
                     false,
                     true},
        ExporterCase{"NineClocksEarlier",
                     &TForm1::mnuClocks9,
                     -90,
                     -1,
                     false,
                     {"--layout", "3x3", "--elapsed", "-1:30"}},
        ExporterCase{"HalfPastAndNoon",
                     &TForm1::mnuClocks9,
                     30,
                     -1,
                     true,
                     {"--elapsed", "+30", "--ampm", "--half", "--noon"},
                     false,
                     true},
        ExporterCase{"SixClocksLaterOfTheDay",
                     &TForm1::mnuClocks6,
                     50,
                     -1,
                     true,
                     {"--layout", "2x3", "--elapsed", "+50", "--ampm"},
                     true},
        ExporterCase{
            "DurationsUnderAnHour", &TForm1::mnuClocks9, 0, 0, false, {"--duration", "5-55"}},
        ExporterCase{"DurationsOfHalfADay",
                     &TForm1::mnuClocks4,
                     0,
                     2,
                     true,
                     {"--duration", "30-720", "--ampm"},
                     true}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pikoran::test
