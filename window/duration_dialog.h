// SPDX-License-Identifier: MIT
// The dialog of 時間の長さ…: which spans the duration sheets ask about, from
// the shortest (最短) to the longest (最長) in minutes, 1 to 720, with three
// presets that fill both (〜1時間, 〜2時間, 〜半日), and whether every clock
// carries 午前 or 午後.
//
// OK is refused, with the reason shown in the dialog, for a shortest span
// longer than the longest, and for a range that no sheet of six different
// pairs of clocks can meet under the time options it was opened with (the
// hour, the interval, minute 0): twelve hours apart without 午前・午後, or
// spans the interval cannot make. The dialog then stays open. The question
// the range gives stands in the dialog as the user changes it. Opened
// while the sheets are on, it offers to turn them off (TurnOff, ending the
// dialog with kTurnedOff).
#pragma once

#include <QDialog>
#include <array>

#include "problem/duration.h"
#include "problem/worksheet_options.h"
#include "window/kind_dialog.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace pikoran {

// A preset of the dialog: its button's text and the range it sets.
struct DurationPreset {
  const char* text;
  DurationRange range;
};

inline constexpr std::array<DurationPreset, 3> kDurationPresets = {{
    {"〜1時間", {5, 55}},
    {"〜2時間", {10, 120}},
    {"〜半日", {30, 720}},
}};

class DurationDialog : public QDialog {
  Q_OBJECT

 public:
  // What exec() returns when the user turned the sheets off.
  static constexpr int kTurnedOff = kKindTurnedOff;

  // Opens on `range` (none: the first preset) and `ampm`; checks ranges
  // against the time options of `options`; `on`: the sheets are on, and
  // may be turned off.
  DurationDialog(QWidget* parent, DurationRange range, bool ampm, const WorksheetOptions& options,
                 bool on = false);

  // The range chosen; none when it is refused.
  DurationRange Range() const;
  bool Ampm() const;

  void accept() override;

  QSpinBox* Shortest = nullptr;
  QSpinBox* Longest = nullptr;
  std::array<QPushButton*, kDurationPresets.size()> Presets{};
  QCheckBox* AmpmBox = nullptr;
  QLabel* Question = nullptr;  // the question the range gives, or why it is refused
  QDialogButtonBox* Buttons = nullptr;
  QPushButton* TurnOff = nullptr;  // only while the sheets are on

 private:
  // Why the range is refused; empty when it is not.
  QString Refusal() const;
  void ShowRange();

  WorksheetOptions options_;
};

}  // namespace pikoran
