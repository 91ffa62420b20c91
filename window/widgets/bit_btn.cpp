// SPDX-License-Identifier: MIT
#include "window/widgets/bit_btn.h"

#include <QKeyEvent>

namespace pikoran {

TBitBtn::TBitBtn(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void TBitBtn::keyPressEvent(QKeyEvent* event) {
  // QPushButton takes Enter only as the default button of a dialog.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

}  // namespace pikoran
