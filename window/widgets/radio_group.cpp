// SPDX-License-Identifier: MIT
#include "window/widgets/radio_group.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>

#include "window/widgets/window_style.h"

namespace pikoran {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)), columns_(columns) {
  group_->setExclusive(true);
  // The caption on the frame line and small circles: see window_style.h.
  setStyle(TheWindowStyle());
  for (const QString& text : items) {
    auto* button = new QRadioButton(text, this);
    button->setStyle(TheWindowStyle());
    group_->addButton(button, Count());
    buttons_.push_back(button);
    // toggled(true) comes once per change of the selection and after the
    // group has recorded the new item; the old item's toggled(false) and a
    // click on the selected item are not reported.
    connect(button, &QRadioButton::toggled, this, [this](bool checked) {
      if (checked) emit OnClick();
    });
  }
  ArrangeButtons();
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) { Item(index)->setChecked(true); }

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  ArrangeButtons();
}

void TRadioGroup::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  if (event->type() == QEvent::FontChange) ArrangeButtons();
}

// The items share the box below the caption evenly: each column is
// (width - 10) / columns wide from eight pixels in, each row
// (height - caption height - 5) / rows high, starting one pixel below the
// caption. With the caption on the frame line this keeps every item inside
// the frame (contentsRect()).
void TRadioGroup::ArrangeButtons() {
  if (buttons_.empty()) return;
  const int textHeight = QFontMetrics(font()).height();
  const int rows = (Count() + columns_ - 1) / columns_;
  const int buttonWidth = (width() - 10) / columns_;
  const int space = height() - textHeight - 5;
  const int buttonHeight = space / rows;
  const int topMargin = textHeight + 1 + (space % rows) / 2;
  for (int i = 0; i < Count(); ++i) {
    Item(i)->setGeometry((i / rows) * buttonWidth + 8, (i % rows) * buttonHeight + topMargin,
                         buttonWidth, buttonHeight);
  }
}

}  // namespace pikoran
