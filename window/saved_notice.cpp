// SPDX-License-Identifier: MIT
#include "window/saved_notice.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <utility>

#include "window/error_display.h"

namespace pikoran {

namespace {

// Builds the message box shown after a save and acts on the button that closed it. ShowSaved
// passes the box to the hook if one is set, or else runs it modally, then sends a file or folder
// URL through Open. Hook and opener are process-wide function statics, empty until set.
SavedNoticeHook& NoticeHook() {
  static SavedNoticeHook hook;
  return hook;
}

UrlOpener& Opener() {
  static UrlOpener opener;
  return opener;
}

void Open(const QUrl& url) {
  if (Opener()) {
    Opener()(url);
  } else {
    QDesktopServices::openUrl(url);
  }
}

}  // namespace

QString SavedText(const QString& path) {
  const QFileInfo file(path);
  const QString folder = file.absoluteDir().dirName();
  // The root directory has no name, so "/a.pdf" gives "a.pdf" alone, while "/home/x/a.pdf" gives
  // "x/a.pdf".
  const QString where = folder.isEmpty() ? file.fileName() : folder + u'/' + file.fileName();
  return where + QStringLiteral(" に保存しました");
}

void ShowSaved(QWidget* parent, const QString& path) {
  QMessageBox box(QMessageBox::Information, kApplicationTitle, SavedText(path),
                  QMessageBox::NoButton, parent);
  // Keeps a file name that contains markup characters from being rendered as rich text.
  box.setTextFormat(Qt::PlainText);
  box.setInformativeText(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
  QPushButton* openFile = box.addButton(kOpenFileButton, QMessageBox::ActionRole);
  QPushButton* openFolder = box.addButton(kOpenFolderButton, QMessageBox::ActionRole);
  box.addButton(QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  if (NoticeHook()) {
    NoticeHook()(box);
  } else {
    box.exec();
  }
  // OK, or a hook that clicks nothing, matches neither button, so nothing opens.
  if (box.clickedButton() == openFile) {
    Open(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  } else if (box.clickedButton() == openFolder) {
    Open(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
  }
}

SavedNoticeHook SetSavedNoticeHook(SavedNoticeHook hook) {
  return std::exchange(NoticeHook(), std::move(hook));
}

UrlOpener SetUrlOpener(UrlOpener opener) { return std::exchange(Opener(), std::move(opener)); }

}  // namespace pikoran
