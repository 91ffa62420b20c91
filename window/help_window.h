// SPDX-License-Identifier: MIT
// The guide of ヘルプ → 使い方: a short page in Japanese, with pictures, on
// the controls, saving, class sets, copies, paper and the sheet types. The
// page and its pictures are compiled into the program (resources/help.qrc),
// so the guide needs no network and no files beside the program.
#pragma once

#include <QDialog>
#include <QUrl>

class QTextBrowser;

namespace pikoran {

// The guide's first page.
inline const QUrl kHelpPage = QUrl(QStringLiteral("qrc:/help/index.html"));

// A window of its own beside the main window, not modal: the guide stays
// open while the user works. Its 閉じる button and Esc close it.
class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* owner);

  QTextBrowser* Browser = nullptr;
};

}  // namespace pikoran
