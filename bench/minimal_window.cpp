// SPDX-License-Identifier: MIT
// The yardstick of the window's first paint (window-first-paint in
// tools/bench.sh): the least a Qt widget program shows, a main window
// holding one label, started as pikoran starts its window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("ピコラン"));
  window.setCentralWidget(new QLabel(QStringLiteral("とけいの よみかた"), &window));
  window.show();
  return QApplication::exec();
}
