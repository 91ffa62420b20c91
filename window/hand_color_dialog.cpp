// SPDX-License-Identifier: MIT
#include "window/hand_color_dialog.h"

#include <QColorDialog>
#include <QPointer>

namespace pikoran {

namespace {

// Keeps the confirmed colour apart from the Qt dialog, which the first Execute builds and later
// ones reuse, so a cancel leaves the colour alone.
class SystemColorDialog final : public HandColorDialog {
 public:
  ~SystemColorDialog() override { delete dialog_; }

  bool Execute(QWidget* parent) override {
    if (!dialog_) dialog_ = new QColorDialog(parent);
    // Needed on every run: the reused dialog still holds whatever was browsed to before a cancel.
    dialog_->setCurrentColor(QColor(chosen_.r, chosen_.g, chosen_.b));
    if (dialog_->exec() != QDialog::Accepted) return false;
    const QColor c = dialog_->selectedColor();
    chosen_ = Color{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                    static_cast<std::uint8_t>(c.blue())};
    return true;
  }

  Color Chosen() const override { return chosen_; }

 private:
  // Becomes null if the parent deletes the dialog first, which prevents a double delete.
  QPointer<QColorDialog> dialog_;
  Color chosen_ = kBlack;
};

}  // namespace

std::unique_ptr<HandColorDialog> MakeSystemColorDialog() {
  return std::make_unique<SystemColorDialog>();
}

}  // namespace pikoran
