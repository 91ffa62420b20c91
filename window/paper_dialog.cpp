// SPDX-License-Identifier: MIT
#include "window/paper_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pikoran {

// Offers the fixed list of papers and reports the one picked. The constructor stores each paper's
// id as the item data beside its name, and Choice reads that data back, so neither depends on the
// list's order or wording.
PaperDialog::PaperDialog(QWidget* parent, QPageSize::PageSizeId current, const QString& why)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("印刷設定"));
  Reason = new QLabel(why + QStringLiteral("。PDFに保存するときの用紙を選べます。"));
  Reason->setObjectName(QStringLiteral("Reason"));
  Reason->setTextFormat(Qt::PlainText);
  Papers = new QComboBox;
  Papers->setObjectName(QStringLiteral("Papers"));
  for (const Paper& paper : kFilePapers) {
    Papers->addItem(QString::fromUtf8(paper.name), static_cast<int>(paper.id));
    // The entry just added is the last: for JisB4, the third paper, count is 3 and index 2 is
    // chosen. With no match the box stays on its first entry, A4.
    if (paper.id == current) Papers->setCurrentIndex(Papers->count() - 1);
  }
  Papers->setAccessibleName(QStringLiteral("用紙"));
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("用紙"), Papers);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Reason);
  layout->addLayout(form);
  layout->addWidget(Buttons);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Papers->setFocus();
}

// Reads the box whether the dialog was accepted or cancelled, so the caller has to look at the
// dialog's result first.
QPageSize::PageSizeId PaperDialog::Choice() const {
  return static_cast<QPageSize::PageSizeId>(Papers->currentData().toInt());
}

}  // namespace pikoran
