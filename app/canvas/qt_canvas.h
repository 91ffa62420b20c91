// The canvas on a QPainter: the preview widget, an image, a printer page.
//
// The painter must already be begun on its device and must outlive the
// canvas. Coordinates are device pixels of that device. The canvas follows
// the contract of render/canvas.h:
// - a positive font height is the character cell (ascent + descent): the em
//   size is the height divided by the face's cell-to-em ratio, set as a
//   fractional point size for the device's logical dpi; a negative height is
//   an em size in pixels;
// - TextOut puts the cell's top-left at (x, y), fills the cell first when the
//   brush is solid, and draws in the font colour;
// - pen width 0 is a cosmetic one-pixel pen; wider pens have round caps and
//   joins; dashed pens stay dashed;
// - Rectangle and Ellipse leave out the right and bottom edge of their box;
// - shapes are drawn without anti-aliasing; text is smoothed;
// - TextWidth measures with the metrics of the painter's device (printer
//   resolution on paper).
// Face names resolve through QFont's substitutions (see fonts.h).
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPoint>
#include <QString>
#include <optional>

#include "canvas.h"

class QPainter;

namespace pikoran {

class QtCanvas final : public Canvas {
 public:
  explicit QtCanvas(QPainter& painter);

  void SetPenColor(Color color) override;
  void SetPenStyle(PenStyle style) override;
  void SetPenWidth(int width) override;
  void SetBrushColor(Color color) override;
  void SetBrushStyle(BrushStyle style) override;
  void SetFontName(const std::string& face) override;
  void SetFontHeight(int height) override;
  int FontHeight() const override;
  void SetFontColor(Color color) override;

  void Ellipse(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polygon(std::span<const Point> points) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& utf8) override;
  int TextWidth(const std::string& utf8) override;

 private:
  // Puts the canvas pen and brush on the painter when they changed or the
  // painter was last used for text.
  void UseShapeTools();
  // The font for the current face and height on this device, with metrics.
  const QFontMetricsF& UseFont();
  double CellToEm(const QFont& face);

  QPainter& painter_;
  Color penColor_ = kBlack;
  PenStyle penStyle_ = PenStyle::Solid;
  int penWidth_ = 1;
  Color brushColor_ = kWhite;
  BrushStyle brushStyle_ = BrushStyle::Solid;
  QFont baseFont_;
  QString fontName_;
  int fontHeight_ = 0;  // 0: the painter's font size as it is
  Color fontColor_ = kBlack;
  QPoint position_;

  bool toolsDirty_ = true;
  std::optional<QFontMetricsF> metrics_;  // empty when face or height changed
  QFont font_;
  QHash<QString, double> cellToEm_;
};

}  // namespace pikoran
