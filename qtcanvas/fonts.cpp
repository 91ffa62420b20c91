// SPDX-License-Identifier: MIT
#include "qtcanvas/fonts.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <mutex>

#include "qtcanvas/qt_canvas.h"
#include "render/sheet.h"

namespace pikoran {

void InstallFontSubstitutions() {
  QFont::insertSubstitution(kMinchoFace, QStringLiteral("IPAMincho"));
  QFont::insertSubstitution(kGothicFace, QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(kPGothicFace, QStringLiteral("IPAPGothic"));
}

void LoadSheetFonts() {
  static std::once_flag loaded;
  std::call_once(loaded, [] {
    // Title, question, numerals and captions: kana, kanji, full-width and
    // ASCII characters, as a sheet draws them.
    const std::string sample = "ピコラン問題No.-0123456789（\u3000）いま何時ですか？(じふぷん分)";
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    for (std::string_view face : {kSheetGothicFace, kSheetMinchoFace}) {
      canvas.SetFontName(std::string(face));
      canvas.SetFontHeight(12);
      canvas.TextOut(0, 0, sample);
      canvas.TextWidth(sample);
    }
  });
}

}  // namespace pikoran
