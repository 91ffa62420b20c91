// SPDX-License-Identifier: MIT
// Window tests need a QApplication, the face names mapped to the IPA faces
// and Qt's Japanese texts, as the program has them.
#include <gtest/gtest.h>

#include <QApplication>

#include "qtcanvas/fonts.h"
#include "window/translations.h"

namespace {

// The offscreen platform warns about what it cannot do for popups (raise,
// grab the keyboard); those lines say nothing about the program.
QtMessageHandler standardHandler = nullptr;

void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  standardHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  standardHandler = qInstallMessageHandler(QuietOffscreen);
  QApplication application(argc, argv);
  pikoran::InstallFontSubstitutions();
  pikoran::InstallQtTranslations();
  return RUN_ALL_TESTS();
}
