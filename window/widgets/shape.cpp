// SPDX-License-Identifier: MIT
#include "window/widgets/shape.h"

#include <QMouseEvent>
#include <QPainter>

namespace pikoran {

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::SetBrushColor(const QColor& color) {
  if (brush_ == color) return;
  brush_ = color;
  update();
}

void TShape::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(brush_);
  // The outline runs along the inside of the control: a one-pixel pen on
  // the rectangle (0, 0, w - 1, h - 1) covers exactly w × h pixels.
  painter.drawEllipse(QRect(0, 0, width() - 1, height() - 1));
}

void TShape::mousePressEvent(QMouseEvent* event) {
  event->accept();
  emit OnMouseDown();
}

}  // namespace pikoran
