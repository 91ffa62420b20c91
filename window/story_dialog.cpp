// SPDX-License-Identifier: MIT
#include "window/story_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "window/kind_dialog.h"

namespace pikoran {

namespace {

// Lets the user pick a span range and a problem count, and holds OK back while the range is
// unusable. The constructor fills the spin boxes from the plan, and Plan reads them back, so the
// widgets are the only state. ShowChoice judges the range for both the live message and accept.
QSpinBox* Minutes(const QString& name, int value) {
  auto* box = new QSpinBox;
  box->setObjectName(name);
  // Set before the value: a new QSpinBox spans 0 to 99 and setValue clamps to the current range.
  box->setRange(5, kStoryLongest);
  box->setSingleStep(5);
  box->setSuffix(QStringLiteral(" 分"));
  box->setValue(value);
  return box;
}

}  // namespace

StoryDialog::StoryDialog(QWidget* parent, StoryPlan plan, bool on) : QDialog(parent) {
  setWindowTitle(QStringLiteral("文章題"));
  if (!plan.On()) plan = StoryPlan{kDefaultStoryRange, kDefaultStories};

  auto* intro = new QLabel(QStringLiteral(
      "家を 出る時こく、えいがの 長さのような、時こくと時間の 文章題を 出します。\n"
      "時こくは 時刻の範囲の設定から、時間は 5分きざみで 下の はんいから えらびます。"));
  Shortest = Minutes(QStringLiteral("Shortest"), plan.range.min);
  Longest = Minutes(QStringLiteral("Longest"), plan.range.max);
  Count = new QSpinBox;
  Count->setObjectName(QStringLiteral("Count"));
  Count->setRange(kFewestStories, kMostStories);
  Count->setSuffix(QStringLiteral(" 問"));
  Count->setValue(plan.count);
  Refusal = RefusalLabel();
  Buttons = KindButtons(this, QStringLiteral("文章題をやめる"), on, TurnOff);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("いちばん短い時間"), Shortest);
  form->addRow(QStringLiteral("いちばん長い時間"), Longest);
  form->addRow(QStringLiteral("問題の数"), Count);
  // The boxes were made without a parent; adding them to the dialog's layout makes the dialog own
  // them.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(form);
  layout->addWidget(Refusal);
  layout->addWidget(Buttons);

  // Connected only after Refusal exists, since ShowChoice writes to it. Count has no part in the
  // check and needs no connection.
  for (QSpinBox* box : {Shortest, Longest}) {
    connect(box, &QSpinBox::valueChanged, this, [this] { ShowChoice(); });
  }
  ShowChoice();
}

StoryPlan StoryDialog::Plan() const {
  return StoryPlan{{Shortest->value(), Longest->value()}, Count->value()};
}

void StoryDialog::accept() {
  if (ShowChoice()) QDialog::accept();
}

// Whether the spans make a range; if not, the dialog says why OK does
// nothing.
bool StoryDialog::ShowChoice() {
  const StoryPlan plan = Plan();
  // Equal ends pass the first test, 30 to 20 fails it, and StorySpans is asked only about an
  // ordered range.
  const bool fits = plan.range.min <= plan.range.max && !StorySpans(plan.range).empty();
  Refusal->setText(fits ? QString()
                        : QStringLiteral("いちばん短い時間を いちばん長い時間より 長くする "
                                         "ことは できません"));
  return fits;
}

}  // namespace pikoran
