// SPDX-License-Identifier: MIT
// The box of ヘルプ → ピコランについて: the program's name and version, what
// it is, its licence and the version of Qt it runs on.
#pragma once

#include <QString>

class QWidget;

namespace pikoran {

// The box's text.
QString AboutText();

// Shows the box, modal, over `parent`.
void ShowAbout(QWidget* parent);

}  // namespace pikoran
