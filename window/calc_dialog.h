// SPDX-License-Identifier: MIT
// The dialog of 時間の計算…: which exercises the sheets of time arithmetic
// ask (時間↔分, 日↔時間, 分↔秒, たし算, ひき算; one or several), how many a
// sheet (12 to 20), and whether the sums and differences carry (くり上がり・
// くり下がり: some, all or none; only with たし算 or ひき算 chosen).
//
// OK is refused, with the reason shown in the dialog, while no kind is
// chosen; the dialog then stays open. Opened while the sheets are on, it
// offers to turn them off (TurnOff, ending the dialog with kTurnedOff).
#pragma once

#include <QDialog>
#include <array>

#include "problem/time_calc.h"
#include "window/kind_dialog.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace pikoran {

// The kinds as the dialog lists them, in the order of CalcKind.
inline constexpr std::array<const char*, kCalcKinds> kCalcKindItems = {
    "時間と分（80分 = □時間□分）", "日と時間（30時間 = □日□時間）", "分と秒（90秒 = □分□秒）",
    "たし算（40分 ＋ 30分）", "ひき算（2時間10分 － 50分）"};

// The carrying choices, in the order of CalcCarry.
inline constexpr std::array<const char*, 3> kCalcCarryItems = {"まぜる", "ぜんぶ あり", "なし"};

class CalcDialog : public QDialog {
  Q_OBJECT

 public:
  // What exec() returns when the user turned the sheets off.
  static constexpr int kTurnedOff = kKindTurnedOff;

  // Opens on `plan` (no kinds: every kind, 12 exercises); `on`: the sheets
  // are on, and may be turned off.
  CalcDialog(QWidget* parent, CalcPlan plan, bool on = false);

  // The plan chosen; no kinds while none is ticked.
  CalcPlan Plan() const;

  void accept() override;

  std::array<QCheckBox*, kCalcKinds> Kinds{};
  QSpinBox* Count = nullptr;
  QComboBox* Carry = nullptr;
  QLabel* Refusal = nullptr;  // why OK is refused; empty otherwise
  QDialogButtonBox* Buttons = nullptr;
  QPushButton* TurnOff = nullptr;  // only while the sheets are on

 private:
  void ShowChoice();
};

}  // namespace pikoran
