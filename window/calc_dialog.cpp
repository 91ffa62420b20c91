// SPDX-License-Identifier: MIT
#include "window/calc_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "window/kind_dialog.h"

namespace pikoran {

// Fills the form from a plan and reads the plan back from the widgets, which hold the only copy of
// the choice. A change to a kind's box runs ShowChoice, which sets the carrying list and the
// refusal text from Plan(). accept() tests the same Plan(), so the message and the refusal agree.
CalcDialog::CalcDialog(QWidget* parent, CalcPlan plan, bool on) : QDialog(parent) {
  setWindowTitle(QStringLiteral("時間の計算"));
  // A plan without kinds is replaced whole, so its count and carrying are dropped too.
  if (!plan.On()) plan = CalcPlan{kAllCalcKinds, kDefaultCalc, CalcCarry::Mixed};

  auto* intro = new QLabel(
      QStringLiteral("時計を使わずに、時間の単位のかえ方と 時間のたし算・ひき算を問います。"));
  auto* kinds = new QVBoxLayout;
  for (int k = 0; k < kCalcKinds; ++k) {
    auto* box = new QCheckBox(QString::fromUtf8(kCalcKindItems[static_cast<std::size_t>(k)]));
    box->setObjectName(QStringLiteral("Kind%1").arg(k));
    // Bit k stands for box k: kinds 5 (binary 101) ticks boxes 0 and 2. Plan() packs them the same
    // way.
    box->setChecked((plan.kinds & (1u << k)) != 0);
    // Connected after setChecked, so filling the boxes cannot call ShowChoice while Carry and
    // Refusal are still null.
    connect(box, &QCheckBox::toggled, this, &CalcDialog::ShowChoice);
    kinds->addWidget(box);
    Kinds[static_cast<std::size_t>(k)] = box;
  }
  Count = new QSpinBox;
  Count->setObjectName(QStringLiteral("Count"));
  Count->setRange(kFewestCalc, kMostCalc);
  Count->setSuffix(QStringLiteral(" 問"));
  Count->setValue(plan.count);
  Carry = new QComboBox;
  Carry->setObjectName(QStringLiteral("Carry"));
  for (const char* item : kCalcCarryItems) Carry->addItem(QString::fromUtf8(item));
  Carry->setCurrentIndex(static_cast<int>(plan.carry));
  Refusal = RefusalLabel();
  Buttons = KindButtons(this, QStringLiteral("時間の計算をやめる"), on, TurnOff);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("問題の種類"), kinds);
  form->addRow(QStringLiteral("問題の数"), Count);
  form->addRow(QStringLiteral("くり上がり・くり下がり"), Carry);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(form);
  layout->addWidget(Refusal);
  layout->addWidget(Buttons);

  ShowChoice();
}

CalcPlan CalcDialog::Plan() const {
  CalcPlan plan;
  plan.kinds = 0;
  for (int k = 0; k < kCalcKinds; ++k) {
    if (Kinds[static_cast<std::size_t>(k)]->isChecked()) plan.kinds |= 1u << k;
  }
  plan.count = Count->value();
  plan.carry = static_cast<CalcCarry>(Carry->currentIndex());
  return plan;
}

void CalcDialog::accept() {
  if (!Plan().On()) {
    // Returning without calling the base class keeps the dialog open.
    ShowChoice();
    return;
  }
  QDialog::accept();
}

// The carrying applies only to sums and differences; with no kind ticked
// the dialog says why OK does nothing.
void CalcDialog::ShowChoice() {
  const CalcPlan plan = Plan();
  // A disabled list keeps its selection, and Plan() still returns it.
  Carry->setEnabled((plan.kinds & (KindBit(CalcKind::Add) | KindBit(CalcKind::Subtract))) != 0);
  Refusal->setText(plan.On() ? QString() : QStringLiteral("問題の種類を 1つ以上 えらんでください"));
}

}  // namespace pikoran
