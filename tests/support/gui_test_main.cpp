// SPDX-License-Identifier: MIT
// main() of the test programs that draw with Qt but show no window: a
// QGuiApplication (fonts, the offscreen platform) and the sheet's face
// names mapped to the IPA faces, as the programs have them.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "qtcanvas/fonts.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QGuiApplication app(argc, argv);
  pikoran::InstallFontSubstitutions();
  return RUN_ALL_TESTS();
}
