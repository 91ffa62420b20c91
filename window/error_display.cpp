// SPDX-License-Identifier: MIT
#include "window/error_display.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <exception>
#include <new>
#include <string>
#include <utility>

namespace pikoran {

namespace {

ErrorBoxHook& BoxHook() {
  static ErrorBoxHook hook;
  return hook;
}

HandlerObserver& Observer() {
  static HandlerObserver observer;
  return observer;
}

// The window the box belongs over: the active one, or, where none is (a
// dialog just closed and the desktop has not yet given the focus back),
// the program's window.
QWidget* BoxParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowType() == Qt::Window) return w;
  }
  return nullptr;
}

void ShowErrorBox(const QString& text) {
  QMessageBox box(QMessageBox::Critical, kApplicationTitle, text, QMessageBox::Ok, BoxParent());
  box.setTextFormat(Qt::PlainText);
  if (BoxHook()) {
    BoxHook()(box);
  } else {
    box.exec();
  }
}

// The message of whatever the handler threw. Anything that is not a
// std::exception carries no message of its own; memory running out says
// so in the window's language.
std::string CurrentMessage() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "メモリが足りません";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "エラーが発生しました";
  }
}

}  // namespace

QString ErrorBoxText(std::string_view message) {
  QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
  // In UTF-8 every byte of a multi-byte character is 0x80 or above, so the
  // last byte tells an ASCII last character from any other.
  if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') return text;
  return text + QLatin1Char('.');
}

void RunHandler(std::string_view name, const std::function<void()>& handler) {
  if (Observer()) Observer()(name);
  try {
    handler();
  } catch (...) {
    ShowErrorBox(ErrorBoxText(CurrentMessage()));
  }
}

void RunPaintHandler(std::string_view name, QPainter& painter,
                     const std::function<void()>& handler) {
  if (Observer()) Observer()(name);
  try {
    handler();
  } catch (...) {
    if (painter.isActive()) painter.end();
    const QString text = ErrorBoxText(CurrentMessage());
    QMetaObject::invokeMethod(
        qApp, [text] { ShowErrorBox(text); }, Qt::QueuedConnection);
  }
}

ErrorBoxHook SetErrorBoxHook(ErrorBoxHook hook) {
  return std::exchange(BoxHook(), std::move(hook));
}

HandlerObserver SetHandlerObserver(HandlerObserver observer) {
  return std::exchange(Observer(), std::move(observer));
}

}  // namespace pikoran
