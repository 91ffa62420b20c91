// SPDX-License-Identifier: MIT
#include "window/widgets/combo_box.h"

#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "window/widgets/window_style.h"

namespace pikoran {

namespace {

// List rows of a fixed height, whatever the font's line height.
class FixedRowDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), TComboBox::ItemHeight};
  }
};

}  // namespace

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setStyle(TheWindowStyle());
  setItemDelegate(new FixedRowDelegate(this));
  // Focus by click or Tab, not by the wheel.
  setFocusPolicy(Qt::StrongFocus);
}

void TComboBox::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

}  // namespace pikoran
