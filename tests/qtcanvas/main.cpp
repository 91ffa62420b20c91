// Qt canvas tests need a QGuiApplication (fonts, the offscreen platform) and
// the sheet's face names mapped to the IPA faces, as the program has them.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "qtcanvas/fonts.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QGuiApplication app(argc, argv);
  pikoran::InstallFontSubstitutions();
  return RUN_ALL_TESTS();
}
