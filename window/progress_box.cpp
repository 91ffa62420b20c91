// SPDX-License-Identifier: MIT
#include "window/progress_box.h"

#include <QProgressDialog>

#include "window/error_display.h"

namespace pikoran {

// Wraps a QProgressDialog so that one call both reports progress and learns of a cancel, which
// Update turns into a Cancelled exception.
ProgressBox::ProgressBox(QWidget* parent, const QString& text, int pages,
                         std::chrono::milliseconds delay)
    : dialog_(std::make_unique<QProgressDialog>(parent)), text_(text), pages_(pages) {
  dialog_->setWindowTitle(kApplicationTitle);
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setCancelButtonText(QStringLiteral("キャンセル"));
  dialog_->setAutoClose(false);
  // Auto-reset would call reset() at the last page, clearing the cancelled flag before Update's
  // second check could see it.
  dialog_->setAutoReset(false);
  dialog_->setRange(0, pages);
  dialog_->setMinimumDuration(static_cast<int>(delay.count()));
  dialog_->setLabelText(text_);
  dialog_->setValue(0);
}

ProgressBox::~ProgressBox() = default;

void ProgressBox::Close() { dialog_->hide(); }

void ProgressBox::Update(int done) {
  if (dialog_->wasCanceled()) throw Cancelled{};
  dialog_->setLabelText(QStringLiteral("%1 (%2/%3)").arg(text_).arg(done).arg(pages_));
  dialog_->setValue(done);  // a window-modal box handles the events here
  // Catches a press handled inside setValue now, before the caller makes another page.
  if (dialog_->wasCanceled()) throw Cancelled{};
}

}  // namespace pikoran
