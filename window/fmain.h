// SPDX-License-Identifier: MIT
// The main window Form1 and its event handlers.
//
// The window is a main window: a menu bar, and below it the client area
// ClientArea (663 x 486), which holds every option control, the preview
// area and the command buttons where they always stood. Every command is
// also in the menu; the menu adds nothing to the tab order and no
// accelerator to any control's caption. Creating the window builds the
// controls with their defaults and then runs FormCreate; destroying it runs
// FormDestroy. Every handler runs through the error display
// (error_display.h), so an error ends the handler and shows one message box
// while the window goes on.
//
// Event behaviour the option rules rely on: a drop-down list reports only
// the user's picks (QComboBox::activated), also a pick of the item already
// shown, never a change made by the program; a radio group reports every
// change of its selected item, by the user or the program, and nothing for
// a click on the item already selected (TRadioGroup::OnClick).
#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QScrollArea>
#include <chrono>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "output/sheets.h"
#include "problem/problem_set.h"
#include "problem/random_source.h"
#include "problem/worksheet_options.h"
#include "qtcanvas/qt_canvas.h"
#include "render/sheet.h"
#include "sheet/generator.h"
#include "sheet/plan.h"
#include "window/class_set_dialog.h"
#include "window/copies_dialog.h"
#include "window/hand_color_dialog.h"
#include "window/pdf_file_dialog.h"
#include "window/printing/printer.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;

namespace pikoran {

class HelpWindow;
class LargePreview;
class ProgressBox;
class TComboBox;
class TPaintBox;
class TRadioGroup;
class TShape;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The current values of the option controls.
  WorksheetOptions Options() const;
  // The options a sheet is drawn with now: the controls' values, with both
  // hands on the clocks of an elapsed-time or duration sheet.
  WorksheetOptions DrawingOptions() const;
  // What the next sheet is: the option controls, the grid chosen in
  // 問題 → 時計の数 and the sheet type chosen in 問題, with the answer
  // forms (何時半, 正午) that apply to it.
  SheetPlan Plan() const;
  AnswerForms FormsOf(const SheetPlan& plan) const;

  // The client area below the menu bar; every control is its child.
  QWidget* ClientArea = nullptr;
  // What holds the client area: it scrolls only on a screen whose
  // available area is smaller than the window.
  QScrollArea* ClientScroll = nullptr;
  // Sizes and places the window for its screen: fixed at the client area
  // and the menu bar where that fits the screen's available area; else no
  // larger than that area, resizable up to the whole window (and a scroll
  // bar), the client area scrolling. Centred in the area, never with its title bar outside.
  void FitToScreen();

  // Controls, in creation order; all are children of ClientArea.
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

  // The menu bar: ファイル(F), 表示(V), 問題(Q), 色(C), ヘルプ(H).
  QMenu* mnuFile = nullptr;
  QAction* mnuSavePdf = nullptr;         // PDFに保存(S)…  Ctrl+S
  QAction* mnuSavePdfWithAns = nullptr;  // PDFに保存(答えつき)(D)…  Ctrl+Shift+S
  QAction* mnuClassSet = nullptr;        // まとめて作る(M)…
  QAction* mnuPrint = nullptr;           // 印刷(P)  Ctrl+P
  QAction* mnuPrintWithAns = nullptr;    // 印刷(答えつき)(A)
  QAction* mnuPrintCopies = nullptr;     // 部数を指定して印刷(C)…  Ctrl+Shift+P
  QAction* mnuMaintenance = nullptr;     // 印刷設定(U)…
  QAction* mnuClose = nullptr;           // 終了(X)  Ctrl+Q
  QMenu* mnuView = nullptr;
  QAction* mnuLargePreview = nullptr;  // 印刷プレビュー(V)…
  QMenu* mnuProblem = nullptr;
  QMenu* mnuClockCount = nullptr;  // 時計の数: one of the three below
  QActionGroup* ClockCounts = nullptr;
  QAction* mnuClocks9 = nullptr;
  QAction* mnuClocks6 = nullptr;
  QAction* mnuClocks4 = nullptr;
  QAction* mnuElapsed = nullptr;  // 時こくと時間(E)…, checked while elapsed-time sheets are on
  QAction* mnuDuration = nullptr;  // 時間の長さ(D)…, checked while duration sheets are on
  QAction* mnuHalf = nullptr;      // 30分を「半」と書く(H), checked: answers write 3時半
  QAction* mnuBigFrames = nullptr;  // 大きな字(4こ)(B), checked: 15 mm frames on four clocks
  QAction* mnuCalc = nullptr;  // 時間の計算(K)…, checked while sheets of time arithmetic are on
  QAction* mnuDigital = nullptr;  // デジタル時計(G)…, checked while digital-clock sheets are on
  QAction* mnuStory = nullptr;  // 文章題(W)…, checked while sheets of word problems are on
  QMenu* mnuColor = nullptr;
  QAction* mnuLongHandColor = nullptr;   // 長針の色(L)…
  QAction* mnuShortHandColor = nullptr;  // 短針の色(S)…
  QMenu* mnuHelp = nullptr;
  QAction* mnuHelpGuide = nullptr;  // 使い方(H)  F1
  QAction* mnuAbout = nullptr;      // ピコランについて(A)…

  // The sheet number printed on every sheet; set from PrnNum at creation.
  std::int32_t PrintNo = 0;
  // The sheet the window shows and prints: its times (or pairs of clocks)
  // as the generator made them, what it was made as (grid, caption
  // characters, 午前・午後) and the span of the sheet type in force. No
  // times before the first Preview (or class set); its number is PrintNo.
  NumberedSheet Shown;
  // The source of Random(N), seeded once by FormCreate. Tests may replace it.
  std::unique_ptr<RandomSource> RandomGen;

  // The printer object (printer set-up dialog included) and the colour
  // dialog of both swatches: each created on first use and kept for the
  // run. Tests may put fakes here before the first use.
  std::unique_ptr<Printer> PrinterObj;
  std::unique_ptr<HandColorDialog> cdlgHand;
  // The file dialog of saved PDFs, created on first use; tests may put a
  // fake here.
  std::unique_ptr<PdfFileDialog> sdlgPdf;
  // How long a class set works before its progress box shows.
  std::chrono::milliseconds ProgressDelay{500};
  // The large preview, while it exists.
  QPointer<LargePreview> PreviewForm;
  // The guide (ヘルプ → 使い方), once opened; kept for the run.
  QPointer<HelpWindow> HelpForm;

  // The window's own events.
  void FormCreate();
  void FormDestroy();

  // The option rules.
  void cbxHourChange();
  void cbxMinuteChange();
  void rgZeroCheckClick();
  void rgHandClick();
  void rgCharacterClick();

  // The commands.
  void btnPreviewClick();
  void btnPrintClick();
  void btnPrintWithAnsClick();
  void btnMaintenanceClick();
  void shpLongHandMouseDown();
  void shpShortHandMouseDown();
  void PaintBox1Paint(QPainter& canvas);
  void PaintBox1DblClick();
  void mnuSavePdfClick();
  void mnuSavePdfWithAnsClick();
  void mnuClassSetClick();
  void mnuPrintCopiesClick();
  void mnuLargePreviewClick();
  void mnuElapsedClick();
  void mnuDurationClick();
  void mnuHalfClick();
  void mnuBigFramesClick();
  void mnuCalcClick();
  void mnuDigitalClick();
  void mnuStoryClick();
  void mnuHelpClick();
  void mnuAboutClick();

  // The grid of clocks chosen in 問題 → 時計の数, for the next set.
  Layout ChosenLayout() const;
  // The sheet the window shows and prints now: Shown, numbered PrintNo.
  NumberedSheet CurrentSheet() const;
  // The page a saved sheet is drawn on: the one confirmed in the printer's
  // set-up, or else the paper chosen in 印刷設定 without a printer (A4 until
  // one is chosen), portrait with margins of 10 mm.
  QPageLayout PaperForFiles();

  // The preview sheet as it was last drawn, in the device pixels of the
  // preview area (320 × 441 times its device pixel ratio); null before the
  // first Preview.
  const QImage& PreviewSheet() const { return previewSheet_; }


 protected:
  // The first show places the window again once the window manager's frame
  // is known.
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void CreateMenus();
  void WireEvents();
  Printer& ThePrinter();
  // Draws `sheet` (kind 0 the problem sheet, 1 its answers) on `canvas`,
  // a target of width x height device pixels.
  void DrawSheet(Canvas& canvas, int width, int height, int kind, const NumberedSheet& sheet) const;
  // One one-page job of `copies` copies: the sheet of `kind` on the
  // printer's page. An error while the job is open abandons the job before
  // it is passed on.
  void PrintSheet(Printer& printer, int width, int height, int kind, int copies = 1);
  // One job of every page of `sheets` (each followed by its answer sheet
  // with `answers`), `copies` copies of the whole, collated; abandoned on
  // an error or a cancel.
  void PrintPages(const std::vector<NumberedSheet>& sheets, bool answers, int copies,
                  ProgressBox& progress);
  // A PDF of `sheets` at `path`, on the paper for files. Throws Error in
  // the window's words when it cannot be written.
  void SavePdf(const QString& path, const std::vector<NumberedSheet>& sheets, bool answers,
               ProgressBox* progress);
  void SaveCurrentSheet(bool answers);
  // Asks where a PDF goes; none when the user cancelled.
  std::optional<QString> AskPdfPath(const QString& title, const QString& fileName);
  // The sheets of a class set of `count` and one more, the sheet the
  // preview shows after it: the sheet in the preview first, if there is
  // one (on its grid) that was not printed or saved yet, then new sheets
  // of the current plan, none the preview's where the time
  // options allow; numbered from PrintNo on.
  std::vector<NumberedSheet> ClassSheets(int count);
  // Why a class set cannot go to the printer: there is none, or no print
  // server answers. None when it can (or has another trouble, which the
  // print itself then reports).
  std::optional<QString> WhyNoPrinter();
  // A new sheet of `plan` in Shown. Throws Error,
  // changing nothing, when no sheet of that range can be made.
  void MakeSet(const SheetPlan& plan);
  // Applies the option rules after the user changed `changed`.
  void FollowRules(TimeOption changed);
  // Puts the sheet type of 問題 into effect: elapsed-time sheets of `span`,
  // duration sheets of `duration`, sheets of time arithmetic of `calc`,
  // digital-clock sheets of `digital` (with 24時間制 `hours24`), sheets of
  // word problems of `story`, or none of them (0, none, Off), of the whole
  // day with `ampm`.
  void SetSheetType(int span, DurationRange duration, bool ampm, CalcPlan calc = {},
                    DigitalMode digital = DigitalMode::Off, bool hours24 = false,
                    StoryPlan story = {});
  // Enables the print buttons and the commands that need a problem set.
  void EnableSheetCommands();
  void PickHandColor(TShape& swatch);
  // The sheet number advanced `sheets` times, shown in PrnNum: once per
  // print command or saved sheet, once a sheet of a class set.
  void AdvancePrintNo(int sheets = 1);
  void PrintAndAdvance(Printer& p, const std::function<void(int width, int height)>& print);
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
  // Shown was printed or saved under a number (and its number advanced
  // since): a class set does not hand it out again under the next one.
  bool shownHandedOut_ = false;
  bool placedOnShow_ = false;  // FitToScreen ran again after the first show
  int frameWaits_ = 0;         // times FitToScreen waited for the frame
  ClassSet lastClassSet_;      // what まとめて作る last made in this run
  CopiesChoice lastCopies_;    // what 部数を指定して印刷 last printed in this run
  QPageSize::PageSizeId filePaper_ = QPageSize::A4;  // 印刷設定's paper without a printer
  int lastSpan_ = 0;           // the span 時こくと時間 last confirmed in this run
  bool lastElapsedAmpm_ = false;
  bool lastElapsedNoon_ = false;  // 正午と書く, as 時こくと時間 last confirmed it
  DurationRange lastDuration_;  // the range 時間の長さ last confirmed in this run
  bool lastDurationAmpm_ = false;
  CalcPlan lastCalc_;  // what 時間の計算 last confirmed in this run
  DigitalMode lastDigital_ = DigitalMode::Read;  // what デジタル時計 last confirmed in this run
  bool lastDigital24_ = false;
  StoryPlan lastStory_;  // what 文章題 last confirmed in this run
  // The sheet type chosen in 問題: its span (negative before; 0 while
  // elapsed-time sheets are off), duration range (none while off) and
  // 午前・午後, and 正午 of elapsed-time sheets of the day. Its options,
  // grid and 何時半 are not used: the controls and mnuHalf hold those.
  SheetPlan typeChosen_;
};

}  // namespace pikoran
