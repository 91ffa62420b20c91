// SPDX-License-Identifier: MIT
// The dialog of 文章題…: the spans the word problems tell of (from the
// shortest to the longest, in five minutes) and how many problems a sheet
// has (4 to 6).
//
// OK is refused, with the reason shown in the dialog, while the shortest
// span is longer than the longest; the dialog then stays open. Opened while
// the sheets are on, it offers to turn them off (TurnOff, ending the dialog
// with kTurnedOff).
#pragma once

#include <QDialog>

#include "problem/story.h"
#include "window/kind_dialog.h"

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace pikoran {

class StoryDialog : public QDialog {
  Q_OBJECT

 public:
  // What exec() returns when the user turned the sheets off.
  static constexpr int kTurnedOff = kKindTurnedOff;

  // Opens on `plan` (no spans: 5 to 90 minutes, 5 problems); `on`: the
  // sheets are on, and may be turned off.
  StoryDialog(QWidget* parent, StoryPlan plan, bool on = false);

  // The plan chosen.
  StoryPlan Plan() const;

  void accept() override;

  QSpinBox* Shortest = nullptr;
  QSpinBox* Longest = nullptr;
  QSpinBox* Count = nullptr;
  QLabel* Refusal = nullptr;  // why OK is refused; empty otherwise
  QDialogButtonBox* Buttons = nullptr;
  QPushButton* TurnOff = nullptr;  // only while the sheets are on

 private:
  bool ShowChoice();
};

}  // namespace pikoran
