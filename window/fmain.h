// SPDX-License-Identifier: MIT
// The main window Form1 and its event handlers.
//
// The window holds every option control, the preview area and the command
// buttons. Creating it builds the controls with their defaults and then runs
// FormCreate; destroying it runs FormDestroy. Every handler runs through the
// error display (error_display.h), so an error ends the handler and shows
// one message box while the window goes on.
//
// Event behaviour the option rules rely on: a drop-down list reports only
// the user's picks (QComboBox::activated), also a pick of the item already
// shown, never a change made by the program; a radio group reports every
// change of its selected item, by the user or the program, and nothing for
// a click on the item already selected (TRadioGroup::OnClick).
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "problem/problem_set.h"
#include "problem/random_source.h"
#include "problem/worksheet_options.h"
#include "qtcanvas/qt_canvas.h"
#include "window/hand_color_dialog.h"
#include "window/printing/printer.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;

namespace pikoran {

class TComboBox;
class TPaintBox;
class TRadioGroup;
class TShape;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The current values of the option controls.
  WorksheetOptions Options() const;

  // Controls, in creation order; all are children of the window.
  QFrame* Bevel4 = nullptr;
  QFrame* Bevel3 = nullptr;
  QFrame* Bevel1 = nullptr;
  TPaintBox* PaintBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label6 = nullptr;
  TShape* shpShortHand = nullptr;
  QLabel* Label7 = nullptr;
  TShape* shpLongHand = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label8 = nullptr;
  QPushButton* btnPreview = nullptr;
  QPushButton* btnMaintenance = nullptr;
  QPushButton* btnClose = nullptr;
  QPushButton* btnPrint = nullptr;
  TRadioGroup* rgHand = nullptr;
  TComboBox* cbxHour = nullptr;
  TComboBox* cbxMinute = nullptr;
  TRadioGroup* rgZeroCheck = nullptr;
  TRadioGroup* rgAddLine = nullptr;
  TRadioGroup* rgCharacter = nullptr;
  QPushButton* btnPrintWithAns = nullptr;
  QLineEdit* EdtQsentence = nullptr;
  QLineEdit* PrnNum = nullptr;

  // The sheet number printed on every sheet; set from PrnNum at creation.
  std::int32_t PrintNo = 0;
  // HourList, MinuteList, AnsList, BlankList: created empty by FormCreate,
  // refilled by Preview, freed by FormDestroy.
  std::unique_ptr<ProblemSet> Lists;
  // The source of Random(N), seeded once by FormCreate. Tests may replace it.
  std::unique_ptr<RandomSource> RandomGen;

  // The printer object (printer set-up dialog included) and the colour
  // dialog of both swatches: each created on first use and kept for the
  // run. Tests may put fakes here before the first use.
  std::unique_ptr<Printer> PrinterObj;
  std::unique_ptr<HandColorDialog> cdlgHand;

  // The window's own events.
  void FormCreate();
  void FormDestroy();

  // The option rules.
  void cbxHourChange();
  void cbxMinuteChange();
  void rgZeroCheckClick();
  void rgHandClick();

  // The commands.
  void btnPreviewClick();
  void btnPrintClick();
  void btnPrintWithAnsClick();
  void btnMaintenanceClick();
  void shpLongHandMouseDown();
  void shpShortHandMouseDown();
  void PaintBox1Paint(QPainter& canvas);

  // The preview sheet as it was last drawn, in the device pixels of the
  // preview area (320 × 441 times its device pixel ratio); null before the
  // first Preview.
  const QImage& PreviewSheet() const { return previewSheet_; }

 private:
  void CreateControls();
  void WireEvents();
  Printer& ThePrinter();
  // One one-page job: the sheet of `kind` on the printer's page. An error
  // while the job is open abandons the job before it is passed on.
  void PrintSheet(Printer& printer, int width, int height, int kind);
  void PickHandColor(TShape& swatch);
  // The sheet number advanced once per print command, shown in PrnNum.
  void AdvancePrintNo();
  // Draws the current problem set on the preview sheet at the preview
  // area's device pixels. Throws what the drawing throws.
  void DrawPreviewSheet();
  // An input of the drawing changed (hands, hints, colours, question,
  // PrintNo): once a set exists, the preview is drawn again, same times.
  void PreviewInputChanged();

  // Texts laid out for the preview, kept from one repaint to the next.
  TextLayoutCache previewTexts_;
  QImage previewSheet_;
  bool previewStale_ = true;
};

}  // namespace pikoran
