// SPDX-License-Identifier: MIT
// The notice after a PDF was saved: which folder and which file (「ドキュ
// メント/ピコラン-問題No1-30-答えつき.pdf に保存しました」, the folder by its
// own name, the whole path beneath), with a button that opens the file in
// the desktop's PDF viewer and one that opens its folder.
#pragma once

#include <QString>
#include <functional>

class QMessageBox;
class QUrl;
class QWidget;

namespace pikoran {

// "<folder name>/<file name> に保存しました" for the file at `path`.
QString SavedText(const QString& path);

// Shows the notice for `path`, modal, and opens what the user asks for.
void ShowSaved(QWidget* parent, const QString& path);

// The notice's buttons, in their order.
inline const QString kOpenFileButton = QStringLiteral("PDFを開く");
inline const QString kOpenFolderButton = QStringLiteral("フォルダを開く");

// Test hooks. A notice hook receives the prepared box instead of it being
// shown modally (it may click a button); an opener receives the address
// the desktop would open. An empty function restores the normal
// behaviour; both return the hook they replace.
using SavedNoticeHook = std::function<void(QMessageBox&)>;
SavedNoticeHook SetSavedNoticeHook(SavedNoticeHook hook);
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener SetUrlOpener(UrlOpener opener);

}  // namespace pikoran
