// SPDX-License-Identifier: MIT
#include "window/digital_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "sheet/plan.h"
#include "window/kind_dialog.h"

namespace pikoran {

// Offers two directions of exercise and a 24-hour option, and shows the question they lead to.
// Each change runs ShowQuestion, which reads the widgets through Mode() and Hours24() and combines
// them with kana_, fixed when the dialog is built.
DigitalDialog::DigitalDialog(QWidget* parent, DigitalMode mode, bool hours24, bool kana, bool on)
    : QDialog(parent), kana_(kana) {
  setWindowTitle(QStringLiteral("デジタル時計"));
  auto* intro = new QLabel(QStringLiteral("6この時計の下に、デジタル時計をかきます。"));
  Read = new QRadioButton(QStringLiteral("時計を読んで、デジタル時計に書く"));
  Read->setObjectName(QStringLiteral("Read"));
  Draw = new QRadioButton(QStringLiteral("デジタル時計の時こくに、針を書く"));
  Draw->setObjectName(QStringLiteral("Draw"));
  (mode == DigitalMode::Draw ? Draw : Read)->setChecked(true);
  Hours24Box = new QCheckBox(QStringLiteral("24時間制（午後は13時から23時）"));
  Hours24Box->setObjectName(QStringLiteral("Hours24Box"));
  Hours24Box->setChecked(hours24);
  Question = new QLabel;
  Question->setObjectName(QStringLiteral("Question"));
  Question->setTextFormat(Qt::PlainText);
  Buttons = KindButtons(this, QStringLiteral("デジタル時計をやめる"), on, TurnOff);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(Read);
  layout->addWidget(Draw);
  layout->addWidget(Hours24Box);
  layout->addWidget(Question);
  layout->addWidget(Buttons);

  // Read and Draw exclude each other as children of one dialog, so either choice toggles Read and
  // one connection covers both.
  connect(Read, &QRadioButton::toggled, this, &DigitalDialog::ShowQuestion);
  connect(Hours24Box, &QCheckBox::toggled, this, &DigitalDialog::ShowQuestion);
  // The opening choice was set before the connections, so the first question is filled in here.
  ShowQuestion();
  (mode == DigitalMode::Draw ? Draw : Read)->setFocus();
}

DigitalMode DigitalDialog::Mode() const {
  // The result is either Draw or Read, so a dialog opened with Off and accepted unchanged returns
  // Read.
  return Draw->isChecked() ? DigitalMode::Draw : DigitalMode::Read;
}

bool DigitalDialog::Hours24() const { return Hours24Box->isChecked(); }

void DigitalDialog::ShowQuestion() {
  const std::string_view question = DigitalQuestion(Mode() == DigitalMode::Draw, Hours24(), kana_);
  // The length is passed explicitly because a string_view need not end in a zero byte.
  Question->setText(QString::fromUtf8(question.data(), static_cast<qsizetype>(question.size())));
}

}  // namespace pikoran
