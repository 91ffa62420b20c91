#include "qt_canvas.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <cmath>
#include <vector>

namespace pikoran {
namespace {

constexpr qreal kDashLength = 3;
constexpr qreal kDashGap = 3;

QColor ToQColor(Color c) { return QColor(c.r, c.g, c.b); }

Qt::PenStyle ToQt(PenStyle style) {
  switch (style) {
    case PenStyle::Dash:
      return Qt::DashLine;
    case PenStyle::Dot:
      return Qt::DotLine;
    case PenStyle::Solid:
      break;
  }
  return Qt::SolidLine;
}

// A box with exclusive right and bottom edges as the rectangle QPainter
// strokes: a one-pixel aliased outline of QRect(x, y, w, h) covers w + 1
// columns.
QRect OutlineBox(int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1); }

}  // namespace

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter), baseFont_(painter.font()) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void QtCanvas::SetPenColor(Color color) {
  penColor_ = color;
  toolsDirty_ = true;
}

void QtCanvas::SetPenStyle(PenStyle style) {
  penStyle_ = style;
  toolsDirty_ = true;
}

void QtCanvas::SetPenWidth(int width) {
  penWidth_ = width;
  toolsDirty_ = true;
}

void QtCanvas::SetBrushColor(Color color) {
  brushColor_ = color;
  toolsDirty_ = true;
}

void QtCanvas::SetBrushStyle(BrushStyle style) {
  brushStyle_ = style;
  toolsDirty_ = true;
}

void QtCanvas::SetFontName(const std::string& face) {
  const QString name = QString::fromStdString(face);
  if (name == fontName_) return;
  fontName_ = name;
  metrics_.reset();
}

void QtCanvas::SetFontHeight(int height) {
  if (height == fontHeight_) return;
  fontHeight_ = height;
  metrics_.reset();
}

int QtCanvas::FontHeight() const { return fontHeight_; }

void QtCanvas::SetFontColor(Color color) { fontColor_ = color; }

void QtCanvas::UseShapeTools() {
  if (!toolsDirty_) return;
  // Width 0 is Qt's cosmetic pen: one device pixel whatever the device.
  QPen pen(ToQColor(penColor_), penWidth_ > 0 ? penWidth_ : 0, ToQt(penStyle_), Qt::RoundCap,
           Qt::RoundJoin);
  if (penStyle_ == PenStyle::Dash) {
    // Dashes and gaps of equal length, in pen widths (pixels for the
    // thinnest pen): sixty hint lines converge on a small dial, and shorter
    // gaps would make its centre one dark blot.
    pen.setDashPattern({kDashLength, kDashGap});
  }
  painter_.setPen(pen);
  if (brushStyle_ == BrushStyle::Solid) {
    painter_.setBrush(ToQColor(brushColor_));
  } else {
    painter_.setBrush(Qt::NoBrush);
  }
  toolsDirty_ = false;
}

double QtCanvas::CellToEm(const QFont& face) {
  const QString key = face.family();
  if (const auto found = cellToEm_.constFind(key); found != cellToEm_.constEnd()) {
    return found.value();
  }
  // Measured at a large pixel size, so hinting does not round the ratio.
  constexpr int kProbeEm = 1000;
  QFont probe(face);
  probe.setPixelSize(kProbeEm);
  const QFontMetricsF m(probe);
  const double ratio = (m.ascent() + m.descent()) / kProbeEm;
  cellToEm_.insert(key, ratio);
  return ratio;
}

const QFontMetricsF& QtCanvas::UseFont() {
  if (!metrics_) {
    QFont font(baseFont_);
    if (!fontName_.isEmpty()) font.setFamily(fontName_);
    QPaintDevice* device = painter_.device();
    const double pointsPerPixel = 72.0 / device->logicalDpiY();
    if (fontHeight_ > 0) {
      font.setPointSizeF(fontHeight_ / CellToEm(font) * pointsPerPixel);
    } else if (fontHeight_ < 0) {
      font.setPointSizeF(-fontHeight_ * pointsPerPixel);
    }
    font_ = font;
    metrics_.emplace(font_, device);
  }
  return *metrics_;
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  UseShapeTools();
  painter_.drawEllipse(OutlineBox(x1, y1, x2, y2));
}

void QtCanvas::MoveTo(int x, int y) { position_ = QPoint(x, y); }

void QtCanvas::LineTo(int x, int y) {
  UseShapeTools();
  const QPoint to(x, y);
  painter_.drawLine(position_, to);
  position_ = to;
}

void QtCanvas::Polygon(std::span<const Point> points) {
  UseShapeTools();
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const Point& p : points) polygon.append(QPoint(p.x, p.y));
  painter_.drawPolygon(polygon);
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  UseShapeTools();
  if (brushStyle_ == BrushStyle::Solid) {
    // The whole box is filled, so the gaps of a dotted outline show the brush.
    painter_.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ToQColor(brushColor_));
  }
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(OutlineBox(x1, y1, x2, y2));
  toolsDirty_ = true;
}

void QtCanvas::TextOut(int x, int y, const std::string& utf8) {
  const QString text = QString::fromStdString(utf8);
  const QFontMetricsF& m = UseFont();
  if (brushStyle_ == BrushStyle::Solid) {
    painter_.fillRect(QRectF(x, y, m.horizontalAdvance(text), m.ascent() + m.descent()),
                      ToQColor(brushColor_));
  }
  painter_.setFont(font_);
  painter_.setPen(ToQColor(fontColor_));
  painter_.drawText(QPointF(x, y + m.ascent()), text);
  toolsDirty_ = true;
}

int QtCanvas::TextWidth(const std::string& utf8) {
  return static_cast<int>(std::lround(UseFont().horizontalAdvance(QString::fromStdString(utf8))));
}

}  // namespace pikoran
