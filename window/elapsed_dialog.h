// SPDX-License-Identifier: MIT
// The dialog of 時こくと時間…: how long a span the elapsed-time sheets ask
// about, in hours (0 to 12) and minutes (0 to 59), after (後) or before
// (前) the clocks' times, whether every clock carries 午前 or 午後, and
// whether the answers then write noon as 正午.
//
// OK is refused, with the reason shown in the dialog, for a span of 0 or
// of more than twelve hours; the dialog then stays open. The question the
// span gives stands in the dialog as the user changes it. Opened while
// the sheets are on, it offers to turn them off (TurnOff, ending the
// dialog with kTurnedOff).
#pragma once

#include <QDialog>

#include "window/kind_dialog.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace pikoran {

class ElapsedDialog : public QDialog {
  Q_OBJECT

 public:
  // What exec() returns when the user turned the sheets off.
  static constexpr int kTurnedOff = kKindTurnedOff;

  // Opens on `span` minutes, negative before (0 opens on 30 minutes
  // after), and `ampm`; `on`: the sheets are on, and may be turned off.
  ElapsedDialog(QWidget* parent, int span, bool ampm, bool on = false, bool noon = false);

  // The span in minutes, negative before (0 when it is not allowed).
  int Span() const;
  bool Ampm() const;
  // 正午と書く, which only a sheet of 午前・午後 offers.
  bool Noon() const;

  void accept() override;

  QSpinBox* Hours = nullptr;
  QSpinBox* Minutes = nullptr;
  QRadioButton* After = nullptr;
  QRadioButton* Before = nullptr;
  QCheckBox* AmpmBox = nullptr;
  QCheckBox* NoonBox = nullptr;  // enabled while AmpmBox is checked
  QLabel* Question = nullptr;    // the question the span gives, or why it is refused
  QDialogButtonBox* Buttons = nullptr;
  QPushButton* TurnOff = nullptr;  // only while the sheets are on

 private:
  void ShowSpan();
};

}  // namespace pikoran
