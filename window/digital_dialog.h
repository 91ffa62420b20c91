// SPDX-License-Identifier: MIT
// The dialog of デジタル時計…: which way the digital-clock sheets ask (read
// the dial and write the digital time, or draw the hands of the digital
// time shown) and whether their times are of the whole day on the 24-hour
// clock (24時間制). The question the choice gives stands in the dialog as
// the user changes it. Opened while the sheets are on, it offers to turn
// them off (TurnOff, ending the dialog with kTurnedOff).
#pragma once

#include <QDialog>

#include "sheet/kinds.h"
#include "window/kind_dialog.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace pikoran {

class DigitalDialog : public QDialog {
  Q_OBJECT

 public:
  // What exec() returns when the user turned the sheets off.
  static constexpr int kTurnedOff = kKindTurnedOff;

  // Opens on `mode` (Off opens on Read) and `hours24`, with the question
  // in hiragana for `kana`; `on`: the sheets are on, and may be turned off.
  DigitalDialog(QWidget* parent, DigitalMode mode, bool hours24, bool kana, bool on = false);

  DigitalMode Mode() const;
  bool Hours24() const;

  QRadioButton* Read = nullptr;
  QRadioButton* Draw = nullptr;
  QCheckBox* Hours24Box = nullptr;
  QLabel* Question = nullptr;  // the question the choice gives
  QDialogButtonBox* Buttons = nullptr;
  QPushButton* TurnOff = nullptr;  // only while the sheets are on

 private:
  void ShowQuestion();
  bool kana_;
};

}  // namespace pikoran
