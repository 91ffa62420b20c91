// SPDX-License-Identifier: MIT
// The menu bar and the keyboard: every item runs its command, what needs a
// problem set waits for a Preview, the texts, mnemonics and shortcuts, and
// Enter on a focused button.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolTip>

#include "tests/support/modal.h"
#include "tests/window/sheet_fixture.h"
#include "window/calc_dialog.h"
#include "window/class_set_dialog.h"
#include "window/copies_dialog.h"
#include "window/digital_dialog.h"
#include "window/duration_dialog.h"
#include "window/elapsed_dialog.h"
#include "window/help_window.h"
#include "window/large_preview.h"
#include "window/widgets/paint_box.h"
#include "window/widgets/shape.h"

namespace pikoran::test {
namespace {

using Menu = SheetTest;

// One item: what it is, the handler it runs (empty: none), and what must
// have happened once it ran after a Preview.
struct ItemCase {
  // Becomes the last part of the test's name, as in Items/MenuItems.RunsItsCommand/SavePdf, so it
  // must be unique within its instantiation and hold only letters, digits and underscores.
  const char* name;
  // A pointer to a member, not an action: the rows are built without a window, and each test
  // applies the pointer to its own form.
  QAction* TForm1::*item;
  // Compared with the first handler recorded after the trigger; the empty string skips that
  // comparison.
  const char* handler;
  // Runs after the Preview and just before the trigger: the place to arrange what a dialog will be
  // answered with.
  std::function<void(TForm1&, FakePrinter&, FakePdfFileDialog&, FakeColorDialog&)> before;
  // Runs once trigger() has returned and pending events are handled, so a dialog the item opened
  // must have been answered by then.
  std::function<void(TForm1&, FakePrinter&, FakePdfFileDialog&, FakeColorDialog&)> check;
};

// WithParamInterface adds only GetParam(). TestWithParam would not do, because SheetTest already
// brings the testing::Test base and there would be two of them.
class MenuItems : public SheetTest, public testing::WithParamInterface<ItemCase> {};

using Form = TForm1;
using Printed = FakePrinter;
using Pdfs = FakePdfFileDialog;
using Colours = FakeColorDialog;

// Serves as `before` where an item needs no preparation and as `check` where everything is checked
// elsewhere.
const auto kNothing = [](Form&, Printed&, Pdfs&, Colours&) {};

// Each row runs in a fixture of its own, so what one command prints, hides or checks cannot reach
// the next row. The Preview comes first because six of the items stay disabled until there is a
// sheet.
TEST_P(MenuItems, RunsItsCommand) {
  const ItemCase& c = GetParam();
  Preview();
  // Drops what was recorded up to here, so that handlers[0] is the first handler this item runs.
  // The rows for the number of clocks expect btnPreviewClick and would prove nothing if an earlier
  // one were still in the list.
  recorder.handlers.clear();
  c.before(*form, *printer, *pdfs, *colours);
  (form.get()->*c.item)->trigger();
  // Delivers what the command left posted to the event loop before its effects are looked at.
  QApplication::processEvents();
  // Only the Close row leaves the handler empty; its check looks at the window instead.
  if (*c.handler != '\0') {
    // Stops the test here if nothing ran, since the next line reads element 0.
    ASSERT_FALSE(recorder.handlers.empty());
    // Only the first entry counts, so a command may run further handlers after its own.
    EXPECT_EQ(recorder.handlers[0], c.handler);
  }
  // An ASSERT that fails inside the check leaves only that lambda; the look at the boxes below
  // still happens.
  c.check(*form, *printer, *pdfs, *colours);
  // Holds for every row, the cancelled dialogs and the About box included. On failure the texts of
  // the boxes are printed, which usually tells what went wrong.
  EXPECT_TRUE(recorder.boxes.empty()) << BoxTexts().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuItems,
    testing::
        Values(ItemCase{"SavePdf", &Form::mnuSavePdf, "mnuSavePdfClick", kNothing,
                        [](Form& f, Printed&, Pdfs& d, Colours&) {
                          // The proposed name carries the sheet's number: プリント番号 is still 1, hence
                          // No1.
                          EXPECT_EQ(d.proposed, std::vector<QString>{"ピコラン-問題No1.pdf"});
                          EXPECT_EQ(f.PrnNum->text(), "1");  // cancelled: nothing saved
                        }},
               ItemCase{"SavePdfWithAnswers", &Form::mnuSavePdfWithAns, "mnuSavePdfWithAnsClick",
                        kNothing,
                        [](Form&, Printed&, Pdfs& d, Colours&) {
                          // The same number with -答えつき before the extension, so a sheet's two
                          // files do not propose the same name.
                          EXPECT_EQ(d.proposed,
                                    std::vector<QString>{"ピコラン-問題No1-答えつき.pdf"});
                        }},
               ItemCase{"ClassSet", &Form::mnuClassSet, "mnuClassSetClick",
                        [](Form&, Printed&, Pdfs&, Colours&) {
                          // Arranged before the trigger, because `check` gets its turn only after
                          // trigger() has returned.
                          WhenOpen<ClassSetDialog>([](ClassSetDialog& d) { d.reject(); });
                        },
                        [](Form& f, Printed& p, Pdfs&, Colours&) {
                          // A rejected dialog must leave no trace: no job, and the number stays at
                          // 1.
                          EXPECT_TRUE(p.jobs.empty());
                          EXPECT_EQ(f.PrnNum->text(), "1");
                        }},
               ItemCase{"Print", &Form::mnuPrint, "btnPrintClick", kNothing,
                        [](Form& f, Printed& p, Pdfs&, Colours&) {
                          // One sheet makes one job, where printing with answers makes two; the
                          // number then moves from 1 to 2.
                          ASSERT_EQ(p.jobs.size(), 1u);
                          EXPECT_EQ(f.PrnNum->text(), "2");
                        }},
               ItemCase{"PrintWithAnswers", &Form::mnuPrintWithAns, "btnPrintWithAnsClick",
                        kNothing,
                        [](Form&, Printed& p, Pdfs&, Colours&) { EXPECT_EQ(p.jobs.size(), 2u); }},
               ItemCase{"PrintCopies", &Form::mnuPrintCopies, "mnuPrintCopiesClick",
                        [](Form&, Printed&, Pdfs&, Colours&) {
                          WhenOpen<CopiesDialog>([](CopiesDialog& d) {
                            d.Copies->setValue(3);
                            d.accept();
                          });
                        },
                        [](Form& f, Printed& p, Pdfs&, Colours&) {
                          // Three copies are one job that carries the count, not three jobs.
                          ASSERT_EQ(p.jobs.size(), 1u);
                          EXPECT_EQ(p.jobs[0]->copies, 3);
                          // The number moves on by one for the sheet, from 1 to 2, however many
                          // copies were asked for.
                          EXPECT_EQ(f.PrnNum->text(), "2");
                        }},
               ItemCase{"PrinterSetUp", &Form::mnuMaintenance, "btnMaintenanceClick", kNothing,
                        [](Form&, Printed& p, Pdfs&, Colours&) { EXPECT_EQ(p.dialogsShown, 1); }},
               ItemCase{"Close", &Form::mnuClose, "", kNothing,
                        [](Form& f, Printed&, Pdfs&, Colours&) { EXPECT_FALSE(f.isVisible()); }},
               ItemCase{"LargePreview", &Form::mnuLargePreview, "mnuLargePreviewClick", kNothing,
                        [](Form& f, Printed&, Pdfs&, Colours&) {
                          // The pointer is null until the preview has been opened, so it is tested
                          // before it is followed.
                          ASSERT_NE(f.PreviewForm, nullptr);
                          EXPECT_TRUE(f.PreviewForm->isVisible());
                        }},
               // The number of clocks makes a new sheet at once, as a Preview does.
               ItemCase{"SixClocks", &Form::mnuClocks6, "btnPreviewClick", kNothing,
                        [](Form& f, Printed&, Pdfs&, Colours&) {
                          // The choices exclude each other: taking 6こ must also clear 9こ, which is
                          // checked at the start.
                          EXPECT_TRUE(f.mnuClocks6->isChecked());
                          EXPECT_FALSE(f.mnuClocks9->isChecked());
                          // ChosenLayout() is what the menu asks for and Shown is the sheet
                          // actually made. 2 × 3 gives six clocks, so the new sheet must hold six
                          // hours; a sheet left over from the Preview would hold another number.
                          EXPECT_EQ(f.ChosenLayout(), (Layout{2, 3}));
                          EXPECT_EQ(f.Shown.given.HourList.size(), 6u);
                        }},
               ItemCase{"FourClocks", &Form::mnuClocks4, "btnPreviewClick", kNothing,
                        [](Form& f, Printed&, Pdfs&, Colours&) {
                          EXPECT_EQ(f.ChosenLayout(), (Layout{2, 2}));
                          // The choice and the sheet on show must agree, which they do only if a
                          // new sheet was made at once.
                          EXPECT_EQ(f.Shown.layout, (Layout{2, 2}));
                        }},
               ItemCase{"Elapsed", &Form::mnuElapsed, "mnuElapsedClick",
                        [](Form&, Printed&, Pdfs&, Colours&) {
                          // Accepted untouched, so the plan below must hold the values the dialog
                          // starts with.
                          WhenOpen<ElapsedDialog>([](ElapsedDialog& d) { d.accept(); });
                        },
                        [](Form& f, Printed&, Pdfs&, Colours&) {
                          // trigger() flips a checkable action by itself, so the check mark alone
                          // says little; the value in the plan shows that the dialog's answer
                          // arrived.
                          EXPECT_EQ(f.Plan().elapsed, 30);
                          EXPECT_TRUE(f.mnuElapsed->isChecked());
                        }},
               ItemCase{"Duration", &Form::mnuDuration, "mnuDurationClick",
                        [](Form&, Printed&, Pdfs&, Colours&) {
                          WhenOpen<DurationDialog>([](DurationDialog& d) { d.accept(); });
                        },
                        [](Form& f, Printed&, Pdfs&, Colours&) {
                          EXPECT_EQ(f.Plan().duration, (DurationRange{5, 55}));
                          EXPECT_TRUE(f.mnuDuration->isChecked());
                        }},
               ItemCase{"Calc", &Form::mnuCalc, "mnuCalcClick",
                        [](Form&, Printed&, Pdfs&, Colours&) {
                          WhenOpen<CalcDialog>([](CalcDialog& d) { d.accept(); });
                        },
                        [](Form& f, Printed&, Pdfs&, Colours&) {
                          // The dialog's starting values again: accepting it without a change
                          // gives every kind, 12 and Mixed.
                          EXPECT_EQ(f.Plan().calc, (CalcPlan{kAllCalcKinds, 12, CalcCarry::Mixed}));
                          EXPECT_TRUE(f.mnuCalc->isChecked());
                        }},
               ItemCase{"Digital", &Form::mnuDigital, "mnuDigitalClick",
                        [](Form&, Printed&, Pdfs&, Colours&) {
                          WhenOpen<DigitalDialog>([](DigitalDialog& d) { d.accept(); });
                        },
                        [](Form& f, Printed&, Pdfs&, Colours&) {
                          EXPECT_EQ(f.Plan().digital, DigitalMode::Read);
                          EXPECT_TRUE(f.mnuDigital->isChecked());
                        }},
               ItemCase{"LongHandColour", &Form::mnuLongHandColor, "shpLongHandMouseDown",
                        [](Form&, Printed&, Pdfs&, Colours& c) {
                          // The fake dialog answers with `next`, so the colour has to be in place
                          // before the command asks for it.
                          c.next = Color{0, 0, 255};
                        },
                        [](Form& f, Printed&, Pdfs&, Colours&) {
                          // Qt::blue is (0, 0, 255), the same colour as the one handed out above.
                          EXPECT_EQ(f.shpLongHand->BrushColor(), QColor(Qt::blue));
                        }},
               ItemCase{"ShortHandColour", &Form::mnuShortHandColor, "shpShortHandMouseDown",
                        [](Form&, Printed&, Pdfs&, Colours& c) {
                          c.next = Color{0, 128, 0};
                        },
                        [](Form& f, Printed&, Pdfs&, Colours&) {
                          EXPECT_EQ(f.shpShortHand->BrushColor(), QColor(0, 128, 0));
                        }},
               ItemCase{"About", &Form::mnuAbout, "mnuAboutClick",
                        [](Form&, Printed&, Pdfs&, Colours&) {
                          // All the checks of the box stand here, since it is closed again by the
                          // time `check` runs.
                          WhenOpen<QMessageBox>([](QMessageBox& box) {
                            EXPECT_EQ(box.windowTitle(), QStringLiteral("ピコランについて"));
                            // Only the leading "1." is fixed, so a new minor version does not
                            // break the test.
                            EXPECT_TRUE(box.text().startsWith(QStringLiteral("ピコラン 1.")));
                            EXPECT_TRUE(box.text().contains(QStringLiteral("MIT")));
                            // qVersion() names the Qt library loaded at run time, not the one
                            // compiled against; the box has to show the same.
                            EXPECT_TRUE(box.text().contains(QStringLiteral("Qt ") + qVersion()));
                            box.accept();
                          });
                        },
                        kNothing}),
    [](const auto& row) { return std::string(row.param.name); });

// ヘルプ → 使い方 opens the guide beside the window (help_test.cpp shows
// what it holds).
INSTANTIATE_TEST_SUITE_P(Guide, MenuItems,
                         testing::Values(ItemCase{"Help", &Form::mnuHelpGuide, "mnuHelpClick",
                                                  kNothing,
                                                  [](Form& f, Printed&, Pdfs&, Colours&) {
                                                    ASSERT_NE(f.HelpForm, nullptr);
                                                    EXPECT_TRUE(f.HelpForm->isVisible());
                                                  }}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Menu, ItemsThatNeedASheetWaitForTheFirstPreview) {
  // The loop below takes every item missing from this list to be enabled from the start, so a new
  // command that needs a sheet has to be added here.
  const std::vector<QAction*> needSheet = {form->mnuPrint,          form->mnuPrintWithAns,
                                           form->mnuPrintCopies,    form->mnuSavePdf,
                                           form->mnuSavePdfWithAns, form->mnuLargePreview};
  // findChildren searches at every depth, so a submenu owned by one of the bar's menus is visited
  // too.
  for (QMenu* menu : form->menuBar()->findChildren<QMenu*>()) {
    for (QAction* a : menu->actions()) {
      // Separators run nothing, and an action that opens a submenu has no command of its own; the
      // submenu's items come up with their own menu.
      if (a->isSeparator() || a->menu() != nullptr) continue;
      const bool waits = std::find(needSheet.begin(), needSheet.end(), a) != needSheet.end();
      // Checked both ways: an item that needs a sheet must be disabled, and any other must not be.
      EXPECT_EQ(a->isEnabled(), !waits) << a->text().toStdString();
    }
  }
  // Their shortcuts do nothing yet.
  QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  // The fakes keep every job and every proposed file name, so an entry in either means that a
  // shortcut got through.
  EXPECT_TRUE(printer->jobs.empty());
  EXPECT_TRUE(pdfs->proposed.empty());
  // Nor does a double-click on the empty preview.
  QTest::mouseDClick(form->PaintBox1, Qt::LeftButton);
  EXPECT_EQ(form->PreviewForm, nullptr);

  Preview();
  for (QAction* a : needSheet) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(Menu, TextsMnemonicsAndShortcuts) {
  QStringList bar;
  for (QAction* a : form->menuBar()->actions()) bar << a->text();
  // The letter after & is the mnemonic, so Alt+F opens ファイル. The list is compared whole, which
  // fixes the order as well.
  EXPECT_EQ(bar, (QStringList{"ファイル(&F)", "表示(&V)", "問題(&Q)", "色(&C)", "ヘルプ(&H)"}));

  // An empty {} is an empty key sequence: such an item must have no shortcut at all. A mnemonic
  // may occur twice, as S does for PDFに保存 and 短針の色, because Qt looks for it only in the open menu.
  const std::vector<std::tuple<QAction*, QString, QKeySequence>> items = {
      {form->mnuSavePdf, "PDFに保存(&S)…", QKeySequence("Ctrl+S")},
      {form->mnuSavePdfWithAns, "PDFに保存(答えつき)(&D)…", QKeySequence("Ctrl+Shift+S")},
      {form->mnuClassSet, "まとめて作る(&M)…", {}},
      {form->mnuPrint, "印刷(&P)", QKeySequence("Ctrl+P")},
      {form->mnuPrintWithAns, "印刷(答えつき)(&A)", {}},
      {form->mnuPrintCopies, "部数を指定して印刷(&C)…", QKeySequence("Ctrl+Shift+P")},
      {form->mnuMaintenance, "印刷設定(&U)…", {}},
      {form->mnuClose, "終了(&X)", QKeySequence("Ctrl+Q")},
      {form->mnuLargePreview, "印刷プレビュー(&V)…", {}},
      {form->mnuClocks9, "9こ", {}},
      {form->mnuClocks6, "6こ", {}},
      {form->mnuClocks4, "4こ", {}},
      {form->mnuElapsed, "時こくと時間(&E)…", {}},
      {form->mnuDuration, "時間の長さ(&D)…", {}},
      {form->mnuHalf, "30分を「半」と書く(&H)", {}},
      {form->mnuBigFrames, "大きな字(4こ)(&B)", {}},
      {form->mnuCalc, "時間の計算(&K)…", {}},
      {form->mnuDigital, "デジタル時計(&G)…", {}},
      {form->mnuStory, "文章題(&W)…", {}},
      {form->mnuLongHandColor, "長針の色(&L)…", {}},
      {form->mnuShortHandColor, "短針の色(&S)…", {}},
      {form->mnuHelpGuide, "使い方(&H)", QKeySequence("F1")},
      {form->mnuAbout, "ピコランについて(&A)…", {}},
  };
  for (const auto& [action, text, shortcut] : items) {
    EXPECT_EQ(action->text(), text);
    EXPECT_EQ(action->shortcut(), shortcut) << text.toStdString();
  }
  EXPECT_EQ(form->mnuClockCount->title(), QStringLiteral("時計の数"));
  EXPECT_TRUE(form->mnuClocks9->isChecked());
  for (QAction* sheetType : {form->mnuElapsed, form->mnuDuration, form->mnuCalc, form->mnuDigital,
                            form->mnuStory}) {
    // Tested before the state, because an action that is not checkable always reports itself
    // unchecked.
    EXPECT_TRUE(sheetType->isCheckable());
    EXPECT_FALSE(sheetType->isChecked());
  }
}

// The items whose names do not say what they do explain it as the pointer
// rests on them; the others show no tooltip of their own.
TEST_F(Menu, ItemsThatNeedItExplainThemselves) {
  // Each text is only a fragment the tooltip must contain, so the wording around it is free to
  // change.
  const std::vector<std::pair<QAction*, QString>> hinted = {
      {form->mnuSavePdf, "プリンタがなくても"},
      {form->mnuSavePdfWithAns, "答え"},
      {form->mnuClassSet, "人数分"},
      {form->mnuMaintenance, "用紙"},
      {form->mnuElapsed, "後や前の時こく"},
      {form->mnuDuration, "時間の長さ"},
      {form->mnuHalf, "3時半"},
      {form->mnuBigFrames, "15mm"},
      {form->mnuCalc, "時計を使わない"},
      {form->mnuDigital, "デジタル時計"},
      {form->mnuStory, "文章題"},
      {form->mnuHelpGuide, "使い方"},
  };
  for (QMenu* menu : form->menuBar()->findChildren<QMenu*>()) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || a->menu() != nullptr) continue;
      const auto it = std::find_if(hinted.begin(), hinted.end(),
                                   [a](const auto& hint) { return hint.first == a; });
      SCOPED_TRACE(a->text().toStdString());
      if (it == hinted.end()) {
        // For example 印刷(&P) has to give 印刷(P): only the & goes, the brackets and the letter stay.
        EXPECT_EQ(a->toolTip(), QString(a->text()).remove('&'));  // Qt's default: the name
        continue;
      }
      EXPECT_TRUE(a->toolTip().contains(it->second)) << a->toolTip().toStdString();
      // A QMenu shows no tooltips of its actions unless told to, so the text alone would never
      // reach the user.
      EXPECT_TRUE(menu->toolTipsVisible());
    }
  }

  // Resting on まとめて作る in the open ファイル menu shows its tooltip.
  QMenu* file = form->mnuFile;
  // popup() returns at once, unlike exec(), so the test can go on while the menu is open.
  file->popup(form->mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }));
  // actionGeometry() answers in the menu's own coordinates; the event needs the same point on the
  // screen as well.
  const QPoint over = file->actionGeometry(form->mnuClassSet).center();
  // Sent by hand instead of resting a pointer there, so the test does not depend on the hover
  // delay.
  QHelpEvent rest(QEvent::ToolTip, over, file->mapToGlobal(over));
  QApplication::sendEvent(file, &rest);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), form->mnuClassSet->toolTip());
  // The tooltip belongs to the application, not to this form, so it is taken down here and not
  // left for the next test.
  QToolTip::hideText();
  file->hide();
}

TEST_F(Menu, ShortcutsAndMnemonicsReachTheCommands) {
  QApplication::setActiveWindow(form.get());
  // Qt matches shortcuts only for the active window; without this wait the keys below might run
  // nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  Preview();
  recorder.handlers.clear();
  QTest::keyClick(form->btnPreview, Qt::Key_P, Qt::ControlModifier);
  QTest::keyClick(form->btnPreview, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(form->btnPreview, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  // The whole list is compared: each shortcut runs once, in order, and Ctrl+S is kept apart from
  // Ctrl+Shift+S.
  EXPECT_EQ(recorder.handlers,
            (Handlers{"btnPrintClick", "mnuSavePdfClick", "mnuSavePdfWithAnsClick"}));

  // Alt+F opens ファイル; M there is まとめて作る.
  recorder.handlers.clear();
  WhenOpen<ClassSetDialog>([](ClassSetDialog& d) { d.reject(); });
  QTest::keyClick(form->btnPreview, Qt::Key_F, Qt::AltModifier);
  QMenu* file = form->mnuFile;
  // M means まとめて作る only while the menu is open, so the key waits until it is.
  ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }));
  // Goes to the menu itself and without Alt, as an open menu takes its mnemonics.
  QTest::keyClick(file, Qt::Key_M);
  // The handler may run after the key click has returned, so it is waited for.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !recorder.handlers.empty(); }));
  EXPECT_EQ(recorder.handlers, Handlers{"mnuClassSetClick"});

  // Ctrl+Shift+P: 部数を指定して印刷.
  QApplication::setActiveWindow(form.get());
  // The dialog before may have taken the activation with it; the window needs it back before the
  // next shortcut.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  recorder.handlers.clear();
  WhenOpen<CopiesDialog>([](CopiesDialog& d) { d.reject(); });
  QTest::keyClick(form->btnPreview, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(recorder.handlers, Handlers{"mnuPrintCopiesClick"});

  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // Comes last, because it closes the window the other keys are sent to.
  QTest::keyClick(form->btnPreview, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(form->isVisible());
}

// Enter and the keypad's Enter press a focused button, as Space does.
TEST_F(Menu, EnterOnAFocusedButtonPressesIt) {
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  Preview();
  // btnClose is not in this list but tried at the end, since pressing it hides the window.
  const std::vector<std::pair<QPushButton*, const char*>> buttons = {
      {form->btnPreview, "btnPreviewClick"},
      {form->btnPrint, "btnPrintClick"},
      {form->btnPrintWithAns, "btnPrintWithAnsClick"},
      {form->btnMaintenance, "btnMaintenanceClick"}};
  for (const auto& [button, handler] : buttons) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
      SCOPED_TRACE(std::string(handler) + " " + std::to_string(key));
      recorder.handlers.clear();
      // Set anew for each key, whatever the last command did to the focus.
      button->setFocus();
      ASSERT_TRUE(button->hasFocus());
      // Qt reports the main Enter as Key_Return and the keypad's as Key_Enter with KeypadModifier,
      // so the click is sent in that form.
      const Qt::KeyboardModifiers keypad =
          key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
      QTest::keyClick(button, key, keypad);
      // Exactly one entry: a key that pressed the button twice would fail here too.
      EXPECT_EQ(recorder.handlers, Handlers{handler});
    }
  }
  EXPECT_TRUE(recorder.boxes.empty());
  form->btnClose->setFocus();
  QTest::keyClick(form->btnClose, Qt::Key_Return);
  EXPECT_FALSE(form->isVisible());
}

// プリント番号 asks the input method for plain digits; a full-width digit
// typed anyway is still no integer (PrnNumTexts).
TEST_F(Menu, PrintNumberAsksTheInputMethodForDigits) {
  EXPECT_TRUE(form->PrnNum->inputMethodHints() & Qt::ImhFormattedNumbersOnly);
  // This field takes sentences, so the input method must not be held to digits there.
  EXPECT_EQ(form->EdtQsentence->inputMethodHints(), Qt::ImhNone);
  // Tab passes the colour shapes by. The test is on the TabFocus bit alone: ClickFocus would pass,
  // StrongFocus would not, as it includes that bit.
  EXPECT_FALSE(form->shpLongHand->focusPolicy() & Qt::TabFocus);
  EXPECT_FALSE(form->shpShortHand->focusPolicy() & Qt::TabFocus);
}

}  // namespace
}  // namespace pikoran::test
