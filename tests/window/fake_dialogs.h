// SPDX-License-Identifier: MIT
// Dialogs for window tests that answer at once: where a PDF goes, and a
// hand colour.
#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "window/hand_color_dialog.h"
#include "window/pdf_file_dialog.h"

namespace pikoran::test {

class FakePdfFileDialog final : public PdfFileDialog {
 public:
  std::optional<QString> Execute(QWidget*, const QString& title, const QString& fileName) override {
    titles.push_back(title);
    proposed.push_back(fileName);
    if (paths.empty()) return std::nullopt;
    QString path = paths.front();
    paths.pop_front();
    return path;
  }

  std::deque<QString> paths;  // the next answers; none left: cancelled
  std::vector<QString> titles;
  std::vector<QString> proposed;  // the file names proposed
};

class FakeColorDialog final : public HandColorDialog {
 public:
  bool Execute(QWidget*) override {
    ++shown;
    if (!next) return false;
    chosen = *next;
    return true;
  }
  Color Chosen() const override { return chosen; }

  std::optional<Color> next;  // confirmed when set, cancelled otherwise
  Color chosen = kBlack;
  int shown = 0;
};

}  // namespace pikoran::test
