// SPDX-License-Identifier: MIT
#include "window/kind_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace pikoran {

// Builds the parts the sheet-kind dialogs have in common, a button row and a label for refusals.
// Both are returned without a parent, so the caller must put them in a layout or delete them.
QDialogButtonBox* KindButtons(QDialog* dialog, const QString& turnOffText, bool on,
                              QPushButton*& turnOff) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  if (on) {
    turnOff = buttons->addButton(turnOffText, QDialogButtonBox::DestructiveRole);
    turnOff->setObjectName(QStringLiteral("TurnOff"));
    // A button of this role triggers neither accepted nor rejected, so it ends the dialog itself,
    // with a result distinct from Rejected (0) and Accepted (1).
    QObject::connect(turnOff, &QPushButton::clicked, dialog,
                     [dialog] { dialog->done(kKindTurnedOff); });
  }
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

QLabel* RefusalLabel() {
  auto* label = new QLabel;
  label->setObjectName(QStringLiteral("Refusal"));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
  label->setPalette(palette);
  return label;
}

}  // namespace pikoran
