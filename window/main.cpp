// SPDX-License-Identifier: MIT
// ピコラン: the program's entry. It reads no command line, environment or
// file and saves nothing; every start begins from the window's defaults.
#include <QApplication>

#include "output/allocator.h"
#include "qtcanvas/fonts.h"
#include "window/error_display.h"
#include "window/fmain.h"
#include "window/pictures.h"
#include "window/translations.h"

int main(int /*argc*/, char* /*argv*/[]) {
  pikoran::TuneAllocatorForPages();  // printing and saving write PDF pages
  // Qt would read its own options from the command line; hand it only the
  // program name so that nothing there changes the window.
  static char name[] = "pikoran";
  static char* args[] = {name, nullptr};
  static int argCount = 1;
  QApplication application(argCount, args);

  pikoran::InstallFontSubstitutions();
  pikoran::InstallQtTranslations();
  QApplication::setApplicationDisplayName(pikoran::kApplicationTitle);
  // Ties the window to its menu entry (and so its icon) on the desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pikoran.Pikoran"));
  QApplication::setWindowIcon(pikoran::ApplicationIcon());

  pikoran::TForm1 Form1;
  Form1.show();
  // Closing Form1, the only window, ends the loop; Form1 is then destroyed.
  return QApplication::exec();
}
