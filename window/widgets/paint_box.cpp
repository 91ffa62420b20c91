// SPDX-License-Identifier: MIT
#include "window/widgets/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace pikoran {

// Passes paint events to a settable handler and left double-clicks to a signal.
TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {}

void TPaintBox::paintEvent(QPaintEvent* /*event*/) {
  // Calling an empty std::function would throw std::bad_function_call.
  if (!onPaint_) return;
  QPainter painter(this);
  onPaint_(painter);
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit OnDblClick();
}

}  // namespace pikoran
