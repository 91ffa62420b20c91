// SPDX-License-Identifier: MIT
// The dialog of まとめて作る…: how many sheets (1 to 200), whether each is
// followed by its answer sheet, and where they go: the printer, as one
// job of as many copies of the whole set as 部数 says, or a PDF file (one
// copy; 部数 greyed). Without a printer to print on, the dialog opens on
// the PDF file with the printer greyed and the reason beside it.
#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace pikoran {

struct ClassSet {
  int sheets = 30;
  bool answers = false;
  bool toPrinter = true;  // false: a PDF file
  int copies = 1;         // of the whole set, when it goes to the printer
};

inline constexpr int kMostSheets = 200;

class ClassSetDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens on `initial`; the sheets are numbered from `firstNumber` on.
  ClassSetDialog(QWidget* parent, const ClassSet& initial, std::int32_t firstNumber);

  ClassSet Choice() const;
  // There is no printer: the set goes to a PDF file; `why` stands beside
  // the greyed printer choice.
  void NoPrinter(const QString& why);

  QSpinBox* Sheets = nullptr;
  QSpinBox* Copies = nullptr;  // 部数, enabled while the set goes to the printer
  QCheckBox* Answers = nullptr;
  QRadioButton* ToPrinter = nullptr;
  QRadioButton* ToPdf = nullptr;
  QLabel* NoPrinterReason = nullptr;  // why the printer cannot be chosen; hidden while it can
  QLabel* Numbers = nullptr;          // which sheet numbers the set takes
  QDialogButtonBox* Buttons = nullptr;

 private:
  void ShowNumbers();
  void FollowDestination();

  std::int32_t first_;
};

}  // namespace pikoran
