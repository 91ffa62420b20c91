// SPDX-License-Identifier: MIT
#include "window/help_window.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "qtcanvas/fonts.h"

// The guide's page and pictures live in this static library; naming their
// initialiser here keeps the linker from dropping them. Q_INIT_RESOURCE must
// be used outside any namespace.
static void InitHelpResources() { Q_INIT_RESOURCE(help); }

namespace pikoran {

HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner) {
  static const bool initialised = [] {
    InitHelpResources();
    return true;
  }();
  (void)initialised;
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("使い方 - ピコラン"));
  setModal(false);
  setSizeGripEnabled(true);

  Browser = new QTextBrowser(this);
  Browser->setObjectName(QStringLiteral("HelpBrowser"));
  QFont text(kPGothicFace);
  text.setPixelSize(15);
  Browser->setFont(text);
  Browser->setSource(kHelpPage);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* column = new QVBoxLayout(this);
  column->addWidget(Browser, 1);
  column->addWidget(buttons);

  // Wide enough for the two sheets side by side; no larger than the screen
  // the owner is on.
  QSize size(760, 640);
  if (const QScreen* screen = owner != nullptr ? owner->screen() : this->screen()) {
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  }
  resize(size);
}

}  // namespace pikoran
