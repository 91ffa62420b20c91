// SPDX-License-Identifier: MIT
// Qt's own texts (dialog titles, standard buttons, the printer and colour
// dialogs) in Japanese, whatever the user's locale: every text of this
// program is Japanese by design.
#pragma once

#include <QLibraryInfo>
#include <QString>

namespace pikoran {

// Loads Qt's Japanese translation (qtbase_ja from `folder`, by default Qt's
// translations folder) into the application and says whether it did. Call
// once after the QApplication exists. Where the file is missing Qt's
// dialogs stay English, without a word: the program works the same.
bool InstallQtTranslations(
    const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

}  // namespace pikoran
