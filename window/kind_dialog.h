// SPDX-License-Identifier: MIT
// What the dialogs of the sheet kinds (時こくと時間, 時間の長さ, 時間の計算,
// デジタル時計, 文章題) share.
#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QPushButton;

namespace pikoran {

// What a sheet kind's dialog returns from exec() when the user turns the
// kind off.
inline constexpr int kKindTurnedOff = 2;

// OK and キャンセル, wired to the dialog's accept() and reject(); while the
// kind is on (`on`) also `turnOffText` ("…をやめる", named "TurnOff"),
// which ends the dialog with kKindTurnedOff, stored in `turnOff` (left as
// it is otherwise).
QDialogButtonBox* KindButtons(QDialog* dialog, const QString& turnOffText, bool on,
                              QPushButton*& turnOff);

// A label named "Refusal" in dark red, for why OK does nothing; empty.
QLabel* RefusalLabel();

}  // namespace pikoran
