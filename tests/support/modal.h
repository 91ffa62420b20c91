// SPDX-License-Identifier: MIT
// Answers a modal window the command under test opens: `act` runs on the
// first modal window of type T (a QDialog subclass) once it is open, from
// the dialog's own event loop, as a user's answer would.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace pikoran::test {

template <typename T>
void WhenOpen(std::function<void(T&)> act) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
    if (modal == nullptr || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(*modal);
  });
  timer->start(10);
}

}  // namespace pikoran::test
