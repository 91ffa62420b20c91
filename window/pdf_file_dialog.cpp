// SPDX-License-Identifier: MIT
#include "window/pdf_file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QHeaderView>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTreeView>

namespace pikoran {

namespace {

// The documents folder, or the home folder where there is none.
QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

// Qt's file dialog, refusing with the reason a name it would not save
// under as typed: Qt reads a name with '"' as a list of quoted names (and
// would save under another name, in another folder), and a folder that is
// not there would fail only once the sheet is drawn.
class NameCheckingDialog final : public QFileDialog {
 public:
  NameCheckingDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {}

  void accept() override {
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit != nullptr && edit->text().contains(QLatin1Char('"'))) {
      Refuse(QString::fromUtf8(kQuoteInNameMessage));
      return;
    }
    const QStringList files = selectedFiles();
    if (files.size() == 1) {
      const QFileInfo file(files.constFirst());
      if (!file.isDir() && !QFileInfo(file.absolutePath()).isDir()) {
        Refuse(
            QString::fromUtf8(kNoFolderMessage).arg(QDir::toNativeSeparators(file.absolutePath())));
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  void Refuse(const QString& reason) { QMessageBox::warning(this, windowTitle(), reason); }
};

// The files as a list of whole names: the names the program proposes are
// long ("ピコラン-問題No1-30-答えつき.pdf"), and their numbers are what
// tells them apart, so no name is cut short.
void ShowWholeNames(QFileDialog& dialog) {
  dialog.setViewMode(QFileDialog::Detail);
  if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    files->setTextElideMode(Qt::ElideNone);
    files->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  }
  dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 460)));
}

class SystemPdfFileDialog final : public PdfFileDialog {
 public:
  std::optional<QString> Execute(QWidget* parent, const QString& title,
                                 const QString& fileName) override {
    if (folder_.isEmpty() || !QFileInfo(folder_).isDir()) folder_ = DocumentsFolder();
    QString proposed = QDir(folder_).filePath(fileName);
    for (;;) {
      NameCheckingDialog dialog(parent, title);
      // Qt's own dialog, whatever the desktop: its texts are translated,
      // and it behaves the same everywhere.
      dialog.setOption(QFileDialog::DontUseNativeDialog);
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
      dialog.setDefaultSuffix(QStringLiteral("pdf"));
      ShowWholeNames(dialog);
      dialog.setDirectory(QFileInfo(proposed).absolutePath());
      dialog.selectFile(QFileInfo(proposed).fileName());
      if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
      }
      QString path = dialog.selectedFiles().constFirst();
      // The dialog adds ".pdf" only to a name without any extension.
      if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        path += QLatin1String(".pdf");
        // The dialog asked about the name typed, not about this one.
        if (QFileInfo::exists(path) && !ReplaceAllowed(parent, title, path)) {
          proposed = path;
          continue;
        }
      }
      folder_ = QFileInfo(path).absolutePath();
      return path;
    }
  }

 private:
  // Asks, with the words of Qt's own dialog, whether `path` may be replaced.
  static bool ReplaceAllowed(QWidget* parent, const QString& title, const QString& path) {
    const QString question =
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(QFileInfo(path).fileName());
    return QMessageBox::warning(parent, title, question, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
  }

  QString folder_;  // where the last PDF was saved in this run
};

}  // namespace

std::unique_ptr<PdfFileDialog> MakeSystemPdfFileDialog() {
  return std::make_unique<SystemPdfFileDialog>();
}

}  // namespace pikoran
