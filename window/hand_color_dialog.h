// SPDX-License-Identifier: MIT
// The one colour dialog both hand swatches share.
//
// It starts on black and opens on the last confirmed colour; a colour
// browsed to and then cancelled is forgotten.
#pragma once

#include <memory>

#include "problem/color.h"

class QWidget;

namespace pikoran {

class HandColorDialog {
 public:
  virtual ~HandColorDialog() = default;
  // Shows the dialog, modal; true when the user confirmed a colour.
  virtual bool Execute(QWidget* parent) = 0;
  // The last confirmed colour (black before any).
  virtual Color Chosen() const = 0;
};

std::unique_ptr<HandColorDialog> MakeSystemColorDialog();

}  // namespace pikoran
