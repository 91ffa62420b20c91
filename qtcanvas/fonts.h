// SPDX-License-Identifier: MIT
// The Japanese faces the window and the sheet ask for, by name.
//
// Sheets and controls name the faces "ＭＳ 明朝", "ＭＳ ゴシック" and
// "ＭＳ Ｐゴシック". On Linux these resolve to the IPA faces, which have the
// same metrics; a system that has the original faces keeps using them.
#pragma once

#include <QString>
#include <vector>

namespace pikoran {

inline const QString kMinchoFace = QStringLiteral("ＭＳ 明朝");
inline const QString kGothicFace = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothicFace = QStringLiteral("ＭＳ Ｐゴシック");

// Maps the three face names to IPAMincho, IPAGothic and IPAPGothic.
// Call once after the QGuiApplication exists and before any text is drawn.
void InstallFontSubstitutions();

// The installed family a face name stands for: the face itself where a font
// of that name is installed, else the family it is substituted by where
// that is installed, else the face name as it is. A font naming the family
// found draws as one naming the face, without Qt asking fontconfig, for
// each script of a text, for the faces to fall back on when the name is
// not installed: the window's controls, the sheet's canvas and the font
// check name their faces this way. The answer is kept for the face and its
// substitute of the moment (Qt reads the installed fonts once a process);
// any thread may ask.
QString InstalledFamily(const QString& face);

// Resolves the sheet's faces and draws a text in each, with every kind of
// character a sheet holds; once a process, later calls do nothing. Qt,
// fontconfig and HarfBuzz initialise some of their shared font state
// lazily, on first use, without a lock that the threads drawing pages
// would see: whoever draws pages on several threads calls this first, so
// that the workers find it all done. The drawing runs on a short-lived
// thread of its own and has ended when this returns: the shared state stays
// initialised, while the font engines and glyphs Qt keeps per thread go with
// that thread instead of staying in memory beside the workers' own (about
// 4 MiB of an A4 run's peak). Call it after InstallFontSubstitutions.
void LoadSheetFonts();

// A face of the sheet with no font for the characters a sheet writes.
struct MissingFont {
  QString face;     // as the sheet names it, "ＭＳ 明朝"
  QString family;   // the font it stands for here, "IPAMincho"
  QString package;  // the Debian package that has it
};

// The sheet's faces ("ＭＳ 明朝", "ＭＳ ゴシック") that have no font with
// its kanji, kana and digits (時, ふん, 0-9), where drawing would show boxes
// or bars: none when all is well. A face that resolves to another font
// with those characters (the original faces, another Japanese font) is
// not missing. Call after InstallFontSubstitutions, on the thread that
// draws first.
std::vector<MissingFont> MissingSheetFonts();

}  // namespace pikoran
