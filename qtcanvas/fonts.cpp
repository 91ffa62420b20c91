#include "qtcanvas/fonts.h"

#include <QFont>

namespace pikoran {

void InstallFontSubstitutions() {
  QFont::insertSubstitution(kMinchoFace, QStringLiteral("IPAMincho"));
  QFont::insertSubstitution(kGothicFace, QStringLiteral("IPAGothic"));
  QFont::insertSubstitution(kPGothicFace, QStringLiteral("IPAPGothic"));
}

}  // namespace pikoran
