// SPDX-License-Identifier: MIT
// TPaintBox: an area that draws nothing of its own. At every paint event it
// hands a QPainter on itself to its paint handler; without a handler, or
// while the handler draws nothing, the parent's face colour shows through.
// A double-click of the left button on it raises OnDblClick.
#pragma once

#include <QWidget>
#include <functional>
#include <utility>

class QPainter;

namespace pikoran {

class TPaintBox : public QWidget {
  Q_OBJECT

 public:
  using PaintHandler = std::function<void(QPainter&)>;

  explicit TPaintBox(QWidget* parent = nullptr);

  void SetOnPaint(PaintHandler handler) { onPaint_ = std::move(handler); }

 signals:
  void OnDblClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  PaintHandler onPaint_;
};

}  // namespace pikoran
