// SPDX-License-Identifier: MIT
// ピコラン: the program's entry. It reads no command line, environment or
// file and saves nothing; every start begins from the window's defaults.
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "output/allocator.h"
#include "problem/error.h"
#include "qtcanvas/fonts.h"
#include "window/error_display.h"
#include "window/fmain.h"
#include "window/font_check.h"
#include "window/pictures.h"
#include "window/printing/hand_over.h"
#include "window/translations.h"

namespace {

// Runs `then` once, from the event loop, once `window` has been painted for
// the first time: work that can wait does not hold up the first frame.
class AfterFirstPaint : public QObject {
 public:
  AfterFirstPaint(QWidget* window, std::function<void()> then)
      : QObject(window), then_(std::move(then)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && then_) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, watched, std::exchange(then_, nullptr));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

int main(int /*argc*/, char* /*argv*/[]) {
  // SIGTERM, SIGINT, SIGHUP end the run once a print on its way to the
  // server is cancelled there (or known printed): before any thread starts.
  pikoran::EndOnSignals();
  // Under too small a limit on the address space fontconfig and Qt crash
  // without a word: refused before they start, in one line.
  if (const std::string refusal = pikoran::AddressSpaceRefusal("pikoran"); !refusal.empty()) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    return 1;
  }
  pikoran::TuneAllocatorForPages();  // printing and saving write PDF pages
  // fontconfig reads its configuration and its list of fonts, most of the
  // first font's cost, on a thread of its own while Qt starts and connects
  // to the display; Qt's own initialisation of it then finds it done.
  std::thread fontConfiguration([] { FcInit(); });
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

  fontConfiguration.join();

  int status = 0;
  {
    pikoran::TForm1 Form1;
    Form1.show();
    // Without the sheet's fonts every text of a sheet would be boxes: the
    // window says which to install, once it stands (after its first frame),
    // and works on. With no font at all not even the box can be read:
    // standard error says it too.
    new AfterFirstPaint(&Form1, [] {
      pikoran::RunHandler("FontCheck", [] {
        const std::string message = pikoran::MissingFontsMessage(pikoran::MissingSheetFonts());
        if (message.empty()) return;
        std::fprintf(stderr, "pikoran: %s\n", message.c_str());
        throw pikoran::Error(message);
      });
    });
    // Closing Form1, the only window, ends the loop; Form1 is then destroyed.
    status = QApplication::exec();
  }
  // A print given up may still wait inside one of Qt's own calls to the
  // print server, on its thread, for a minute: the program ends without
  // it rather than tear down what it still uses.
  if (pikoran::HandOversRunning() > 0) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
