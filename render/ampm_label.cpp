// SPDX-License-Identifier: MIT
#include "render/ampm_label.h"

#include "render/scale.h"

namespace pikoran {

// Writes one word at a dial square's top left corner, leaving its font height set.
void DrawAmpmLabel(Canvas& canvas, int X, int Y, int R, double size, const std::string& half) {
  canvas.SetFontHeight(Scaled(6 * size));
  canvas.TextOut(Scaled(X - R), Scaled(Y - R), half);
}

}  // namespace pikoran
