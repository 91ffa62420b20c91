// SPDX-License-Identifier: MIT
// The progress of a long command (a class set): a box with a bar, the
// pages done and キャンセル, shown once the work has taken `delay` and is
// not about to end. Update processes the window's events, so the box paints
// and its button answers; after キャンセル the next Update throws
// Cancelled, for the command to undo what it started and end quietly.
#pragma once

#include <QString>
#include <chrono>
#include <memory>

class QProgressDialog;
class QWidget;

namespace pikoran {

// Thrown by ProgressBox::Update once the user has cancelled.
struct Cancelled {};

class ProgressBox {
 public:
  ProgressBox(QWidget* parent, const QString& text, int pages, std::chrono::milliseconds delay);
  ~ProgressBox();
  ProgressBox(const ProgressBox&) = delete;
  ProgressBox& operator=(const ProgressBox&) = delete;

  // `done` of the pages are made. Throws Cancelled after キャンセル.
  void Update(int done);
  // The pages are all made: the box goes, so that what follows (the
  // hand-over's own 「印刷しています…」) is the only box with a キャンセル.
  void Close();

 private:
  std::unique_ptr<QProgressDialog> dialog_;
  QString text_;
  int pages_;
};

}  // namespace pikoran
