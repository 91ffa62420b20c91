// SPDX-License-Identifier: MIT
// Small adjustments of the platform style for the window's own controls.
//
// The window is laid out to the pixel at 96 dpi, with radio groups and
// drop-down lists sized for a platform whose group caption sits on the
// frame line, whose radio circles are 13 pixels and whose drop-down arrow
// is 17 pixels wide. Qt's styles draw the caption above the frame and use
// larger indicators and arrows, so in those boxes the items would straddle
// the frame, touch each other or lose their last character. This style,
// set on those controls only (dialogs keep the plain style), changes just
// that, on top of whatever style the application runs with:
// - a group box draws its caption on the top frame line, with the items'
//   area (SC_GroupBoxContents, hence the box's contentsRect) below it;
// - radio circles are 13 × 13 with 4 pixels before the text;
// - a drop-down list has a 17-pixel arrow, and its list opens below the box
//   instead of over it.
// Sizes are logical pixels: at a device pixel ratio above 1 they scale as
// everything else does.
#pragma once

#include <QProxyStyle>

namespace pikoran {

class WindowStyle final : public QProxyStyle {
  Q_OBJECT

 public:
  static constexpr int kIndicatorSize = 13;
  static constexpr int kIndicatorSpacing = 4;
  static constexpr int kComboArrowWidth = 17;

  // Builds on a fresh instance of the application's current style.
  WindowStyle();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
};

// The one instance the window's controls share; it belongs to the
// application object and lives as long as it.
WindowStyle* TheWindowStyle();

}  // namespace pikoran
