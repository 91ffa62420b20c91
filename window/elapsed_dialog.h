// SPDX-License-Identifier: MIT
// The dialog of 時こくと時間…: how long a span the elapsed-time sheets ask
// about, in hours (0 to 12) and minutes (0 to 59), after (後) or before
// (前) the clocks' times, and whether every clock carries 午前 or 午後.
//
// OK is refused, with the reason shown in the dialog, for a span of 0 or
// of more than twelve hours; the dialog then stays open. The question the
// span gives stands in the dialog as the user changes it.
#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace pikoran {

class ElapsedDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens on `span` minutes, negative before (0 opens on 30 minutes
  // after), and `ampm`.
  ElapsedDialog(QWidget* parent, int span, bool ampm);

  // The span in minutes, negative before (0 when it is not allowed).
  int Span() const;
  bool Ampm() const;

  void accept() override;

  QSpinBox* Hours = nullptr;
  QSpinBox* Minutes = nullptr;
  QRadioButton* After = nullptr;
  QRadioButton* Before = nullptr;
  QCheckBox* AmpmBox = nullptr;
  QLabel* Question = nullptr;  // the question the span gives, or why it is refused
  QDialogButtonBox* Buttons = nullptr;

 private:
  void ShowSpan();
};

}  // namespace pikoran
