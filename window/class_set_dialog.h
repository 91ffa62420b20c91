// SPDX-License-Identifier: MIT
// The dialog of まとめて作る…: how many sheets (1 to 200), whether each is
// followed by its answer sheet, and where they go: the printer, as one
// job, or a PDF file. Without a printer to print on, the dialog opens on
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
  QCheckBox* Answers = nullptr;
  QRadioButton* ToPrinter = nullptr;
  QRadioButton* ToPdf = nullptr;
  QLabel* NoPrinterReason = nullptr;  // why the printer cannot be chosen; hidden while it can
  QLabel* Numbers = nullptr;          // which sheet numbers the set takes
  QDialogButtonBox* Buttons = nullptr;

 private:
  void ShowNumbers();

  std::int32_t first_;
};

}  // namespace pikoran
