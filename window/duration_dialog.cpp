// SPDX-License-Identifier: MIT
#include "window/duration_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

#include "sheet/plan.h"
#include "window/kind_dialog.h"

namespace pikoran {

namespace {

// The longest span a sheet may ask for: twelve hours.
constexpr int kLongestRange = 720;

// Makes one of the two minute boxes, limited to 1 to kLongestRange. The box has no parent yet; it
// gets one when the dialog's layout takes it in.
QSpinBox* MinuteBox(const char* name, int value) {
  auto* box = new QSpinBox;
  box->setObjectName(QLatin1String(name));
  // The range must come before the value: a new QSpinBox stops at 99, so 720 set first would be
  // cut to 99.
  box->setRange(1, kLongestRange);
  box->setSuffix(QStringLiteral(" 分"));
  box->setValue(value);
  return box;
}

}  // namespace

DurationDialog::DurationDialog(QWidget* parent, DurationRange range, bool ampm,
                               const WorksheetOptions& options, bool on)
    : QDialog(parent), options_(options) {
  setWindowTitle(QStringLiteral("時間の長さ"));
  // A range that is not on would give the boxes no usable numbers, so the first preset, 5 to 55
  // minutes, stands in.
  if (!range.On()) range = kDurationPresets[0].range;

  auto* intro =
      new QLabel(QStringLiteral("はじめの時計から おわりの時計まで どれだけの時間かを問います。"));
  Shortest = MinuteBox("Shortest", range.min);
  Longest = MinuteBox("Longest", range.max);
  AmpmBox = new QCheckBox(QStringLiteral("午前・午後をつける"));
  AmpmBox->setObjectName(QStringLiteral("AmpmBox"));
  AmpmBox->setChecked(ampm);
  Question = new QLabel;
  Question->setObjectName(QStringLiteral("Question"));
  Question->setTextFormat(Qt::PlainText);
  Question->setWordWrap(true);
  Buttons = KindButtons(this, QStringLiteral("時間の長さをやめる"), on, TurnOff);

  auto* spans = new QHBoxLayout;
  spans->addWidget(new QLabel(QStringLiteral("最短")));
  spans->addWidget(Shortest);
  spans->addWidget(new QLabel(QStringLiteral("〜 最長")));
  spans->addWidget(Longest);
  spans->addStretch();
  auto* presets = new QHBoxLayout;
  for (std::size_t i = 0; i < kDurationPresets.size(); ++i) {
    const DurationPreset& preset = kDurationPresets[i];
    auto* button = new QPushButton(QString::fromUtf8(preset.text));
    // Enter in a box still means OK.
    button->setAutoDefault(false);
    // The preset is captured by value. Each setValue that changes a box runs ShowRange at once, so
    // a mixed range may be checked on the way: from 5 to 20, the last preset passes through 30 to
    // 20, which is refused, before it reaches 30 to 720.
    connect(button, &QPushButton::clicked, this, [this, preset] {
      Shortest->setValue(preset.range.min);
      Longest->setValue(preset.range.max);
    });
    presets->addWidget(button);
    Presets[i] = button;
  }
  presets->addStretch();
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("長さ"), spans);
  form->addRow(QString(), presets);
  form->addRow(QString(), AmpmBox);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(form);
  layout->addWidget(Question);
  layout->addWidget(Buttons);

  // Connected only after the boxes have their values and Question exists, so ShowRange cannot run
  // on a half-built dialog. No signal reports the opening values, hence the direct call below.
  connect(Shortest, &QSpinBox::valueChanged, this, &DurationDialog::ShowRange);
  connect(Longest, &QSpinBox::valueChanged, this, &DurationDialog::ShowRange);
  // Refusal also depends on this box, so ticking it can change the verdict on the same minutes.
  connect(AmpmBox, &QCheckBox::toggled, this, &DurationDialog::ShowRange);
  ShowRange();
  Shortest->setFocus();
  Shortest->selectAll();
}

// Checks the boxes afresh at each call, against the copy of the options taken on opening. Callers
// take an empty string as acceptance, so a failure must carry a non-empty windowMessage.
QString DurationDialog::Refusal() const {
  const std::optional<SheetFailure> failure =
      CheckDurationRange(options_, {Shortest->value(), Longest->value()}, Ampm());
  return failure ? QString::fromStdString(failure->windowMessage) : QString();
}

DurationRange DurationDialog::Range() const {
  if (!Refusal().isEmpty()) return {};
  return {Shortest->value(), Longest->value()};
}

bool DurationDialog::Ampm() const { return AmpmBox->isChecked(); }

// Closes with Accepted only for a range that passes, so the caller can use Range() without
// checking it again.
void DurationDialog::accept() {
  if (!Range().On()) {
    ShowRange();
    return;
  }
  QDialog::accept();
}

void DurationDialog::ShowRange() {
  const QString refusal = Refusal();
  QPalette palette = Question->palette();
  palette.setColor(QPalette::WindowText,
                   refusal.isEmpty() ? QColor(Qt::black) : QColor(0xc0, 0, 0));
  Question->setPalette(palette);
  // Read straight from the boxes, since Range() would run the same check again.
  const DurationRange range{Shortest->value(), Longest->value()};
  Question->setText(refusal.isEmpty() ? QString::fromStdString(DurationQuestion(range)) : refusal);
}

}  // namespace pikoran
