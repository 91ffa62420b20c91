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
#include "window/printing/printer.h"

namespace pikoran {

// Collects the size of a set, the answers option and the destination, and reads them back from the
// widgets in Choice(). A change of destination goes through FollowDestination, which switches the
// copies box and then refreshes the number line; the two spin boxes call ShowNumbers directly.
// NoPrinter can be called once the dialog is built, and forces the PDF choice.
ClassSetDialog::ClassSetDialog(QWidget* parent, const ClassSet& initial, std::int32_t firstNumber)
    : QDialog(parent), first_(firstNumber) {
  setWindowTitle(QStringLiteral("まとめて作る"));

  auto* intro = new QLabel(
      QStringLiteral("プレビューのプリント（まだ印刷も保存もしていないとき）から始めて、\n"
                     "1枚ごとに新しい時こくで作ります。"));
  Sheets = new QSpinBox;
  Sheets->setObjectName(QStringLiteral("Sheets"));
  Sheets->setRange(1, kMostSheets);
  Sheets->setSuffix(QStringLiteral(" 枚"));
  Sheets->setValue(initial.sheets);
  Copies = new QSpinBox;
  Copies->setObjectName(QStringLiteral("Copies"));
  Copies->setRange(1, kMostCopies);
  Copies->setSuffix(QStringLiteral(" 部"));
  Copies->setValue(initial.copies);
  Copies->setToolTip(QStringLiteral("全部のプリントを、この部数だけくり返して印刷します"));
  Answers = new QCheckBox(QStringLiteral("答えもつける"));
  Answers->setChecked(initial.answers);
  ToPrinter = new QRadioButton(QStringLiteral("プリンタ"));
  ToPdf = new QRadioButton(QStringLiteral("PDFファイル"));
  (initial.toPrinter ? ToPrinter : ToPdf)->setChecked(true);
  NoPrinterReason = new QLabel;
  NoPrinterReason->setObjectName(QStringLiteral("NoPrinterReason"));
  // The reason is passed in from outside, so it is shown literally, even if it contains markup
  // characters.
  NoPrinterReason->setTextFormat(Qt::PlainText);
  NoPrinterReason->hide();
  Numbers = new QLabel;
  Numbers->setObjectName(QStringLiteral("Numbers"));
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

  // Both radio buttons become children of the dialog when the layouts are installed. Buttons with
  // the same parent exclude each other, so no button group is needed.
  auto* where = new QHBoxLayout;
  where->addWidget(ToPrinter);
  where->addWidget(ToPdf);
  where->addStretch();
  auto* whereRows = new QVBoxLayout;
  whereRows->addLayout(where);
  whereRows->addWidget(NoPrinterReason);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("枚数"), Sheets);
  form->addRow(QString(), Answers);
  form->addRow(QStringLiteral("出力先"), whereRows);
  form->addRow(QStringLiteral("部数"), Copies);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(form);
  layout->addWidget(Numbers);
  layout->addWidget(Buttons);

  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(Sheets, &QSpinBox::valueChanged, this, &ClassSetDialog::ShowNumbers);
  connect(Copies, &QSpinBox::valueChanged, this, &ClassSetDialog::ShowNumbers);
  // Watching ToPrinter alone is enough, because choosing the PDF unticks it and that also emits
  // toggled.
  connect(ToPrinter, &QRadioButton::toggled, this, &ClassSetDialog::FollowDestination);
  // The opening values were set before the connections, so no signal has prepared the copies box
  // or the number line yet.
  FollowDestination();
  Sheets->setFocus();
  Sheets->selectAll();
}

ClassSet ClassSetDialog::Choice() const {
  // The values follow the field order of ClassSet. Copies keeps its number even while disabled, so
  // a PDF choice can still carry 5 copies.
  return {Sheets->value(), Answers->isChecked(), ToPrinter->isChecked(), Copies->value()};
}

void ClassSetDialog::NoPrinter(const QString& why) {
  // Disabling the printer button would not untick it, and Choice() would still report the printer;
  // ticking the PDF does that.
  ToPdf->setChecked(true);
  ToPrinter->setEnabled(false);
  ToPrinter->setToolTip(why);
  NoPrinterReason->setText(why);
  NoPrinterReason->show();
}

void ClassSetDialog::FollowDestination() {
  Copies->setEnabled(ToPrinter->isChecked());
  ShowNumbers();
}

void ClassSetDialog::ShowNumbers() {
  const std::int32_t last = SheetSeries{first_, Sheets->value()}.Last();
  QString text =
      QStringLiteral("問題No.%1 から 問題No.%2 まで")
          .arg(QString::fromStdString(IntToStr(first_)), QString::fromStdString(IntToStr(last)));
  // The destination is tested as well as the count, since a disabled copies box may still hold
  // more than 1.
  if (ToPrinter->isChecked() && Copies->value() > 1) {
    text += QStringLiteral("、%1部").arg(Copies->value());
  }
  Numbers->setText(text);
}

}  // namespace pikoran
