// SPDX-License-Identifier: MIT
#include "window/copies_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "problem/number_text.h"
#include "window/printing/printer.h"

namespace pikoran {

// Asks how many copies of one sheet to print and whether to add its answers, and returns both
// through Choice(). The sheet's number appears only in the introduction and is not stored. Nothing
// on the form depends on another field, so only the two buttons are connected.
CopiesDialog::CopiesDialog(QWidget* parent, const CopiesChoice& initial, std::int32_t number)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("部数を指定して印刷"));

  auto* intro = new QLabel(
      QStringLiteral("プレビューのプリント (問題No.%1) を、同じ番号のまま何部も印刷します。")
          .arg(QString::fromStdString(IntToStr(number))));
  intro->setObjectName(QStringLiteral("Intro"));
  intro->setTextFormat(Qt::PlainText);
  Copies = new QSpinBox;
  Copies->setObjectName(QStringLiteral("Copies"));
  // The range is set before the value, so setValue clamps to it: an initial 0 becomes 1.
  Copies->setRange(1, kMostCopies);
  Copies->setSuffix(QStringLiteral(" 部"));
  Copies->setValue(initial.copies);
  Answers = new QCheckBox(QStringLiteral("答えも1枚印刷する"));
  Answers->setChecked(initial.answers);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // Only the label changes; the button keeps its role and still emits accepted.
  Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("印刷"));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("部数"), Copies);
  form->addRow(QString(), Answers);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(form);
  layout->addWidget(Buttons);

  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Copies->setFocus();
  // With the number selected, typing replaces it at once.
  Copies->selectAll();
}

CopiesChoice CopiesDialog::Choice() const { return {Copies->value(), Answers->isChecked()}; }

}  // namespace pikoran
