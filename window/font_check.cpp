// SPDX-License-Identifier: MIT
#include "window/font_check.h"

#include <QStringList>

namespace pikoran {

// Fills two lists in step, so the nth family and the nth package belong to the same face; a
// package shared by two missing faces is named twice.
std::string MissingFontsMessage(const std::vector<MissingFont>& missing) {
  if (missing.empty()) return {};
  QStringList families, packages;
  for (const MissingFont& font : missing) {
    families << font.family;
    packages << font.package;
  }
  return QStringLiteral("プリントの日本語フォントがありません (%1: apt-get install %2)")
      .arg(families.join(QStringLiteral(", ")), packages.join(QLatin1Char(' ')))
      .toStdString();
}

}  // namespace pikoran
