// SPDX-License-Identifier: MIT
#include "window/translations.h"

#include <QCoreApplication>
#include <QTranslator>
#include <string_view>

namespace pikoran {

namespace {

// Texts of Qt's printer and file dialogs that Qt's Japanese translation
// leaves in English. They are matched by their English text alone: whatever dialog
// shows them, this program wants them in Japanese.
struct Supplement {
  std::string_view english;
  std::string_view japanese;
};

constexpr Supplement kSupplements[] = {
    {"Double Sided Printing", "両面印刷"},
    {"Off", "しない"},
    {"Long side binding", "長辺とじ"},
    {"Short side binding", "短辺とじ"},
    {"Pages", "ページ指定"},
    {"Advanced", "詳細設定"},
    {"There are conflicts in some options. Please fix them.",
     "設定の組み合わせに矛盾があります。設定を直してください。"},
    // The file dialog's タイプ column for folders and drives.
    {"Folder", "フォルダー"},
    {"Drive", "ドライブ"},
};

class SupplementTranslator final : public QTranslator {
 public:
  using QTranslator::QTranslator;

  bool isEmpty() const override { return false; }

  QString translate(const char* /*context*/, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (sourceText == nullptr) return {};
    const std::string_view source(sourceText);
    for (const Supplement& s : kSupplements) {
      if (s.english == source) {
        return QString::fromUtf8(s.japanese.data(), static_cast<qsizetype>(s.japanese.size()));
      }
    }
    return {};
  }
};

}  // namespace

bool InstallQtTranslations(const QString& folder) {
  QCoreApplication* app = QCoreApplication::instance();
  auto* translator = new QTranslator(app);
  if (!translator->load(QStringLiteral("qtbase_ja"), folder)) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  // Installed last, so asked first.
  QCoreApplication::installTranslator(new SupplementTranslator(app));
  return true;
}

}  // namespace pikoran
