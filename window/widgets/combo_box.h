// SPDX-License-Identifier: MIT
// TComboBox: a list-only drop-down list (no typing), as the window's hour
// and interval boxes are.
//
// Its list rows are ItemHeight pixels high and it drops down below the box
// (window_style.h). The mouse wheel changes the selection only while the box
// has the keyboard focus: a wheel turned over a box the user is not working
// with must not change an option behind their back.
#pragma once

#include <QComboBox>

namespace pikoran {

class TComboBox : public QComboBox {
  Q_OBJECT

 public:
  static constexpr int ItemHeight = 15;

  explicit TComboBox(QWidget* parent = nullptr);

 protected:
  void wheelEvent(QWheelEvent* event) override;
};

}  // namespace pikoran
