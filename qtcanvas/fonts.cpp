// SPDX-License-Identifier: MIT
#include "qtcanvas/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "qtcanvas/qt_canvas.h"
#include "render/sheet.h"

namespace pikoran {

void InstallFontSubstitutions() {
  QFont::insertSubstitution(kMinchoFace, QStringLiteral("IPAMincho"));
  QFont::insertSubstitution(kGothicFace, QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(kPGothicFace, QStringLiteral("IPAPGothic"));
}

namespace {

QString LookUpInstalledFamily(const QString& face, const QString& substitute) {
  const QStringList listed = QFontDatabase::families();
  // The family as the database spells it (substitutes are kept in lower
  // case); fonts of several foundries are listed as "family [foundry]".
  const auto installed = [&listed](const QString& family) {
    for (const QString& entry : listed) {
      const QString name = entry.section(QStringLiteral(" ["), 0, 0);
      if (name.compare(family, Qt::CaseInsensitive) == 0) return name;
    }
    return QString();
  };
  if (const QString named = installed(face); !named.isEmpty()) return named;
  if (const QString named = installed(substitute); substitute != face && !named.isEmpty()) {
    return named;
  }
  return face;
}

}  // namespace

QString InstalledFamily(const QString& face) {
  // Every page's canvas asks for its faces, on every drawing thread: the
  // answer is kept for the face and the substitute it has now. Qt reads
  // the database of installed fonts once a process, so it stays right.
  // Never destroyed: a thread still drawing as the process ends may ask.
  static std::mutex guard;
  static auto* known = new std::map<std::pair<QString, QString>, QString>;
  const QString substitute = QFont::substitute(face);
  std::pair<QString, QString> key{face, substitute};
  const std::lock_guard<std::mutex> lock(guard);
  const auto found = known->find(key);
  if (found != known->end()) return found->second;
  return known->emplace(std::move(key), LookUpInstalledFamily(face, substitute)).first->second;
}

std::vector<MissingFont> MissingSheetFonts() {
  struct Face {
    QString face, family, package;
  };
  const Face faces[] = {
      {kMinchoFace, QStringLiteral("IPAMincho"), QStringLiteral("fonts-ipafont-mincho")},
      {kGothicFace, QStringLiteral("IPAGothic"), QStringLiteral("fonts-ipafont-gothic")},
  };
  const QString sample = QStringLiteral("時ふん0123456789");
  std::vector<MissingFont> missing;
  for (const Face& f : faces) {
    // By the installed family the face stands for, as the sheet draws it:
    // Qt then looks for faces to fall back on only for a character the
    // font lacks, not for each script of the sample, twice.
    const QFontMetricsF metrics{QFont(InstalledFamily(f.face))};
    bool all = true;
    for (const uint c : sample.toUcs4()) all = all && metrics.inFontUcs4(c);
    if (!all) missing.push_back({f.face, f.family, f.package});
  }
  return missing;
}

void LoadSheetFonts() {
  static std::once_flag loaded;
  std::call_once(loaded, [] {
    const auto draw = [] {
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
    };
    // What the thread throws (memory running out) is the caller's to
    // handle: nothing may leave a thread's function.
    std::exception_ptr failure;
    try {
      std::thread([&draw, &failure] {
        try {
          draw();
        } catch (...) {
          failure = std::current_exception();
        }
      }).join();
    } catch (const std::system_error&) {
      draw();  // no thread to spare (a limit on the address space): here then
    }
    if (failure) std::rethrow_exception(failure);
  });
}

}  // namespace pikoran
