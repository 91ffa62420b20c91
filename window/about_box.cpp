// SPDX-License-Identifier: MIT
#include "window/about_box.h"

#include <QMessageBox>
#include <QtGlobal>

#include "window/pictures.h"

namespace pikoran {

// Fills the text with the program's version and that of the Qt library loaded at run time, and
// shows it in a message box that blocks until it is closed.
QString AboutText() {
  return QStringLiteral(
             "ピコラン %1\n\n"
             "時計の読み方を練習するプリントを作るプログラムです。\n"
             "時こくを読む問題、針を書く問題、時こくと時間の問題を、\n"
             "答えのプリントと一緒に印刷したり、PDFに保存したりできます。\n\n"
             "ライセンス: MIT\n"
             "Qt %2")
      .arg(QStringLiteral(PIKORAN_VERSION), QString::fromLatin1(qVersion()));
}

void ShowAbout(QWidget* parent) {
  QMessageBox box(parent);
  box.setWindowTitle(QStringLiteral("ピコランについて"));
  // Plain text keeps the line breaks, which rich text would collapse.
  box.setTextFormat(Qt::PlainText);
  box.setText(AboutText());
  box.setIconPixmap(ApplicationIcon().pixmap(32, 32));
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

}  // namespace pikoran
