// SPDX-License-Identifier: MIT
// TShape: an ellipse filling the control, drawn with a black one-pixel
// outline and filled with its brush colour. Serves as a colour swatch: a
// press of any mouse button on it raises OnMouseDown.
#pragma once

#include <QColor>
#include <QWidget>

namespace pikoran {

class TShape : public QWidget {
  Q_OBJECT

 public:
  explicit TShape(QWidget* parent = nullptr);

  QColor BrushColor() const { return brush_; }
  // Repaints the swatch in the new colour.
  void SetBrushColor(const QColor& color);

 signals:
  void OnMouseDown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor brush_ = Qt::white;
};

}  // namespace pikoran
