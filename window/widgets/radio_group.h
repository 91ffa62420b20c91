// SPDX-License-Identifier: MIT
// A captioned box of radio items laid out in columns, with one item always
// selected once the program has chosen one.
//
// OnClick is raised whenever the selected item changes to another item,
// whether the user clicks it or the program sets ItemIndex, and never for a
// click on the item that is already selected. When it is raised, ItemIndex
// already holds the new item. The option rules rely on exactly this.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace pikoran {

class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  // Items fill the columns top to bottom, left column first.
  TRadioGroup(const QString& caption, const QStringList& items, int columns,
              QWidget* parent = nullptr);

  // The selected item, or -1 while none is.
  int ItemIndex() const;
  // Selects item `index`; raises OnClick when that changes the selection.
  void SetItemIndex(int index);

  int Count() const { return static_cast<int>(buttons_.size()); }
  QRadioButton* Item(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

 signals:
  void OnClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ArrangeButtons();

  QButtonGroup* group_;
  int columns_;
  std::vector<QRadioButton*> buttons_;
};

}  // namespace pikoran
