// SPDX-License-Identifier: MIT
#include "window/elapsed_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdlib>

#include "problem/elapsed.h"
#include "window/kind_dialog.h"

namespace pikoran {

namespace {

// The limits are written out here in words, so this text has to change along with the checks in
// Span().
const QString kRefused = QStringLiteral("1分から12時間までの長さにしてください");

}  // namespace

ElapsedDialog::ElapsedDialog(QWidget* parent, int span, bool ampm, bool on, bool noon)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("時こくと時間"));
  // 0 means that no span is set; the dialog then opens on 30 minutes after.
  if (span == 0) span = 30;

  auto* intro = new QLabel(QStringLiteral("時計の時こくから、どれだけ後か前の時こくを問います。"));
  Hours = new QSpinBox;
  Hours->setObjectName(QStringLiteral("Hours"));
  Hours->setRange(0, 12);
  // The sign goes to the radio buttons and the size to the boxes: -90 opens as 1 hour, 30 minutes,
  // 前. Without abs, the negative parts would be cut to 0 by the boxes' ranges.
  Hours->setValue(std::abs(span) / 60);
  Minutes = new QSpinBox;
  Minutes->setObjectName(QStringLiteral("Minutes"));
  Minutes->setRange(0, 59);
  Minutes->setValue(std::abs(span) % 60);
  After = new QRadioButton(QStringLiteral("後"));
  Before = new QRadioButton(QStringLiteral("前"));
  (span < 0 ? Before : After)->setChecked(true);
  AmpmBox = new QCheckBox(QStringLiteral("午前・午後をつける"));
  AmpmBox->setObjectName(QStringLiteral("AmpmBox"));
  AmpmBox->setChecked(ampm);
  NoonBox = new QCheckBox(QStringLiteral("答えの「午後0時」を「正午」と書く"));
  NoonBox->setObjectName(QStringLiteral("NoonBox"));
  NoonBox->setChecked(noon);
  // Sets the opening state by hand, because the toggled connection below only reports later
  // changes.
  NoonBox->setEnabled(ampm);
  Question = new QLabel;
  Question->setObjectName(QStringLiteral("Question"));
  Question->setTextFormat(Qt::PlainText);
  Buttons = KindButtons(this, QStringLiteral("時こくと時間をやめる"), on, TurnOff);

  auto* spanRow = new QHBoxLayout;
  spanRow->addWidget(Hours);
  spanRow->addWidget(new QLabel(QStringLiteral("時間")));
  spanRow->addWidget(Minutes);
  spanRow->addWidget(new QLabel(QStringLiteral("分")));
  spanRow->addSpacing(12);
  spanRow->addWidget(After);
  spanRow->addWidget(Before);
  spanRow->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(spanRow);
  layout->addWidget(AmpmBox);
  auto* noonRow = new QHBoxLayout;
  noonRow->addSpacing(20);  // under 午前・午後, which it belongs to
  noonRow->addWidget(NoonBox);
  layout->addLayout(noonRow);
  layout->addWidget(Question);
  layout->addWidget(Buttons);

  connect(Hours, &QSpinBox::valueChanged, this, &ElapsedDialog::ShowSpan);
  connect(Minutes, &QSpinBox::valueChanged, this, &ElapsedDialog::ShowSpan);
  // After alone is enough: the two buttons exclude each other under their shared parent, so
  // choosing either one toggles it.
  connect(After, &QRadioButton::toggled, this, &ElapsedDialog::ShowSpan);
  connect(AmpmBox, &QCheckBox::toggled, NoonBox, &QCheckBox::setEnabled);
  ShowSpan();
  Hours->setFocus();
}

// Joins the controls into signed minutes: 1 hour 15 minutes with 前 gives -75. 0 can stand for a
// refused span because no allowed span has that value.
int ElapsedDialog::Span() const {
  const int minutes = Hours->value() * 60 + Minutes->value();
  // The boxes' own ranges do not ensure this: together they can give anything from 0 to 12 * 60 +
  // 59 = 779.
  if (minutes < 1 || minutes > kLongestSpan) return 0;
  return Before->isChecked() ? -minutes : minutes;
}

bool ElapsedDialog::Ampm() const { return AmpmBox->isChecked(); }

// Disabling NoonBox does not clear its tick, so both boxes are asked. The tick counts again once
// AmpmBox is checked again.
bool ElapsedDialog::Noon() const { return AmpmBox->isChecked() && NoonBox->isChecked(); }

// Keeps the dialog open on a span of 0. The main window hands an accepted span to SetSheetType,
// where 0 would turn the elapsed-time sheets off.
void ElapsedDialog::accept() {
  if (Span() == 0) {
    ShowSpan();
    return;
  }
  QDialog::accept();
}

// Span() is read once, so colour and text agree, and ElapsedQuestion is never asked about a span
// of 0.
void ElapsedDialog::ShowSpan() {
  const int span = Span();
  QPalette palette = Question->palette();
  palette.setColor(QPalette::WindowText, span == 0 ? QColor(0xc0, 0, 0) : QColor(Qt::black));
  Question->setPalette(palette);
  Question->setText(span == 0 ? kRefused : QString::fromStdString(ElapsedQuestion(span)));
}

}  // namespace pikoran
