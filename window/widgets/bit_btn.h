// SPDX-License-Identifier: MIT
// TBitBtn: a push button with a picture left of its caption that a press
// of Enter (or the keypad's Enter) clicks while it has the focus, as Space
// does: a button of the window is pressed from the keyboard as on the
// platform the window comes from. A key held down clicks once.
#pragma once

#include <QPushButton>

namespace pikoran {

class TBitBtn : public QPushButton {
  Q_OBJECT

 public:
  explicit TBitBtn(const QString& text, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace pikoran
