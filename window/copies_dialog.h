// SPDX-License-Identifier: MIT
// The dialog of 部数を指定して印刷…: how many copies of the sheet in the
// preview (1 to 99), printed as one job the printer makes the copies of,
// and whether its answer sheet follows once (a key for the teacher, not
// one for every child).
#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QDialogButtonBox;
class QSpinBox;

namespace pikoran {

struct CopiesChoice {
  int copies = 1;
  bool answers = false;  // one answer sheet after the copies
};

class CopiesDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens on `initial`, for the sheet numbered `number`.
  CopiesDialog(QWidget* parent, const CopiesChoice& initial, std::int32_t number);

  CopiesChoice Choice() const;

  QSpinBox* Copies = nullptr;
  QCheckBox* Answers = nullptr;
  QDialogButtonBox* Buttons = nullptr;
};

}  // namespace pikoran
