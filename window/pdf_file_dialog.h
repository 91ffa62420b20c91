// SPDX-License-Identifier: MIT
// Where a PDF is saved: Qt's own file dialog (in Japanese, with Qt's
// translation), opened on a proposed name in the folder last saved to in
// this run, or the user's documents folder.
//
// The name field has the focus and holds the proposed name; a typed full
// path and Enter save there. A name not ending in ".pdf" gets it, and a
// file that is there already is replaced only when the user says so. A
// name with '"', or in a folder that is not there, is refused with the
// reason, and the dialog stays open on it.
#pragma once

#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace pikoran {

inline constexpr const char* kQuoteInNameMessage =
    "ファイル名に \" は使えません。別の名前にしてください。";
inline constexpr const char* kNoFolderMessage = "フォルダ '%1' がありません。";

class PdfFileDialog {
 public:
  virtual ~PdfFileDialog() = default;
  // Shows the dialog, modal, titled `title`, proposing `fileName` (a name
  // without a folder). The full path chosen, or none when cancelled.
  virtual std::optional<QString> Execute(QWidget* parent, const QString& title,
                                         const QString& fileName) = 0;
};

std::unique_ptr<PdfFileDialog> MakeSystemPdfFileDialog();

}  // namespace pikoran
