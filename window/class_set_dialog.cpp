// SPDX-License-Identifier: MIT
#include "window/class_set_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "problem/number_text.h"
#include "sheet/generator.h"

namespace pikoran {

ClassSetDialog::ClassSetDialog(QWidget* parent, const ClassSet& initial, std::int32_t firstNumber)
    : QDialog(parent), first_(firstNumber) {
  setWindowTitle(QStringLiteral("まとめて作る"));

  auto* intro = new QLabel(
      QStringLiteral("プレビューのプリントから始めて、1枚ごとに新しい時こくで作ります。"));
  Sheets = new QSpinBox;
  Sheets->setObjectName(QStringLiteral("Sheets"));
  Sheets->setRange(1, kMostSheets);
  Sheets->setSuffix(QStringLiteral(" 枚"));
  Sheets->setValue(initial.sheets);
  Answers = new QCheckBox(QStringLiteral("答えもつける"));
  Answers->setChecked(initial.answers);
  ToPrinter = new QRadioButton(QStringLiteral("プリンタ"));
  ToPdf = new QRadioButton(QStringLiteral("PDFファイル"));
  (initial.toPrinter ? ToPrinter : ToPdf)->setChecked(true);
  Numbers = new QLabel;
  Numbers->setObjectName(QStringLiteral("Numbers"));
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

  auto* where = new QHBoxLayout;
  where->addWidget(ToPrinter);
  where->addWidget(ToPdf);
  where->addStretch();
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("枚数"), Sheets);
  form->addRow(QString(), Answers);
  form->addRow(QStringLiteral("出力先"), where);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(form);
  layout->addWidget(Numbers);
  layout->addWidget(Buttons);

  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(Sheets, &QSpinBox::valueChanged, this, &ClassSetDialog::ShowNumbers);
  ShowNumbers();
  Sheets->setFocus();
  Sheets->selectAll();
}

ClassSet ClassSetDialog::Choice() const {
  return {Sheets->value(), Answers->isChecked(), ToPrinter->isChecked()};
}

void ClassSetDialog::ShowNumbers() {
  const std::int32_t last = SheetSeries{first_, Sheets->value()}.Last();
  Numbers->setText(
      QStringLiteral("問題No.%1 から 問題No.%2 まで")
          .arg(QString::fromStdString(IntToStr(first_)), QString::fromStdString(IntToStr(last))));
}

}  // namespace pikoran
