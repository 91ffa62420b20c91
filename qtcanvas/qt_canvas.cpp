// SPDX-License-Identifier: MIT
#include "qtcanvas/qt_canvas.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include "qtcanvas/fonts.h"

namespace pikoran {
namespace {

// Enough for the numbers, numerals and captions of any sheet; the question
// sentence a user edits adds a new text at each repaint.
constexpr std::size_t kMaxTextsPerFont = 512;
// Kept text layouts (or glyph runs) a font may have: a layout takes a few
// KiB, and a run of PDF pages brings new texts every page (numbers, times)
// beside the dial's numbers and captions that every page repeats.
constexpr std::size_t kMaxLayoutsPerFont = 64;
// The widest line Qt's text layout takes (its fixed-point maximum): a line
// that never wraps.
constexpr qreal kUnboundedLineWidth = std::numeric_limits<int>::max() / 256;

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

QPen MakePen(Color color, PenStyle style, int width) {
  // Width 0 is Qt's cosmetic pen: one device pixel whatever the device.
  QPen pen(ToQColor(color), width > 0 ? width : 0, ToQt(style), Qt::RoundCap, Qt::RoundJoin);
  // The outline of a shape drawn with a dashed pen: 18 on, 6 off, in pen
  // widths. Dashed lines are drawn in pieces instead (AddDashes).
  if (style == PenStyle::Dash) pen.setDashPattern({18, 6});
  return pen;
}

// A dashed line is two dashes in proportion to its length: from a quarter
// of the way to half way, and from 60% to its end. The sixty guide lines of
// a dial all start at its centre: drawn there they would merge into one
// black blot over the hands, and a short pattern in pixels, in step from
// the centre, draws concentric rings. In proportion, they read as sixty
// radial lines at any size, on the preview as on paper, with the hands
// clear at the centre. The pieces are measured along the line, so the gaps
// of a dial form circles; a wide pen's round caps are kept out of the gaps.
struct Dash {
  double from, to;  // fractions of the line's length
};
constexpr Dash kDashes[] = {{0.25, 0.50}, {0.60, 1.00}};

void AddDashes(std::vector<QLine>& pieces, const QLine& line, int penWidth) {
  const QPointF from(line.p1());
  const QPointF along(line.p2() - line.p1());
  const double length = std::hypot(along.x(), along.y());
  const double cap = length > 0 && penWidth > 1 ? penWidth / 2.0 / length : 0;
  for (const Dash& dash : kDashes) {
    const double a = dash.from > 0 ? dash.from + cap : dash.from;
    const double b = dash.to < 1 ? dash.to - cap : dash.to;
    if (a <= b) pieces.emplace_back((from + along * a).toPoint(), (from + along * b).toPoint());
  }
}

// The image behind `painter` when one-pixel lines may be set straight into
// its pixels: a 32-bit image painted without clip or blending mode of its
// own, and moved by whole pixels if at all (a strip of a page is drawn
// moved up by its top row); `offset` is that move. Null otherwise
// (printers, PDF and SVG, magnified images).
QImage* PlainImage(QPainter& painter, QPoint& offset) {
  QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied) {
    return nullptr;
  }
  const QTransform& transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxTranslate || painter.hasClipping() ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return nullptr;
  }
  offset = QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
  if (offset.x() != transform.dx() || offset.y() != transform.dy()) return nullptr;
  return image;
}

// A one-pixel line from one end to the other, both included, by
// Bresenham's steps, in an opaque colour; what falls outside the image is
// left out. Qt draws these through its general line stroker, a pixel at a
// time, which costs more than the whole rest of a preview's dial.
void SetLinePixels(QImage& image, QLine line, QPoint offset, QRgb colour) {
  line.translate(offset);
  // The painter detached the image when it began, so bits() writes in
  // place, into the pixels the painter paints.
  uchar* pixels = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const int width = image.width(), height = image.height();
  int x = line.x1(), y = line.y1();
  const int dx = std::abs(line.x2() - x), dy = -std::abs(line.y2() - y);
  const int sx = x < line.x2() ? 1 : -1, sy = y < line.y2() ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    if (x >= 0 && y >= 0 && x < width && y < height) {
      reinterpret_cast<QRgb*>(pixels + y * stride)[x] = colour;
    }
    if (x == line.x2() && y == line.y2()) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

// Whether the painter draws a PDF page: a saved PDF, or a printer's page
// (Qt's printers on this system make PDF). There every text drawn is a text
// object of its own, with the colour and graphics state set anew.
bool DrawsPdf(QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  return engine != nullptr && engine->type() == QPaintEngine::Pdf;
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, TextLayoutCache* cache, Shapes shapes)
    : painter_(painter),
      smoothed_(shapes == Shapes::Smoothed),
      cache_(cache != nullptr ? *cache : ownCache_),
      baseFont_(painter.font()),
      holdsTexts_(DrawsPdf(painter)),
      failing_(std::uncaught_exceptions()) {
  painter_.setRenderHint(QPainter::Antialiasing, smoothed_);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QtCanvas::~QtCanvas() {
  if (std::uncaught_exceptions() > failing_) return;  // the page is given up
  try {
    Flush();
  } catch (...) {
    // A destructor may not throw; Flush() told whoever needed to know.
  }
}

void QtCanvas::SolidLines(const std::vector<QLine>& lines, int width) {
  if (width <= 1 && !smoothed_) {
    QPoint offset;
    if (QImage* image = PlainImage(painter_, offset); image != nullptr) {
      const QRgb colour = 0xff000000u | qRgb(penColor_.r, penColor_.g, penColor_.b);
      for (const QLine& line : lines) SetLinePixels(*image, line, offset, colour);
      return;
    }
  }
  painter_.setPen(MakePen(penColor_, PenStyle::Solid, width));
  painter_.drawLines(lines.data(), static_cast<int>(lines.size()));
}

void QtCanvas::FlushTexts() {
  if (heldTexts_.empty()) return;
  painter_.setPen(ToQColor(heldTextColor_));
  penOnPainter_ = false;
  QGlyphRun run;
  for (const GlyphBatch& batch : heldTexts_) {
    run.setRawFont(batch.font);
    run.setGlyphIndexes(batch.glyphs);
    run.setPositions(batch.positions);
    painter_.drawGlyphRun(QPointF(0, 0), run);
  }
  heldTexts_.clear();
}

void QtCanvas::Flush() {
  FlushTexts();
  FlushLines();
}

void QtCanvas::FlushLines() {
  for (const LineBatch& batch : heldLines_) {
    if (batch.style == PenStyle::Dash) {
      // Dashed lines go as their solid pieces.
      dashes_.clear();
      for (const QLine& line : batch.lines) AddDashes(dashes_, line, batch.width);
      SolidLines(dashes_, batch.width);
    } else if (batch.style == PenStyle::Solid) {
      SolidLines(batch.lines, batch.width);
    } else {
      // One call per dotted line, so each starts its own pattern.
      painter_.setPen(MakePen(penColor_, batch.style, batch.width));
      for (const QLine& line : batch.lines) painter_.drawLine(line);
    }
  }
  if (!heldLines_.empty()) penOnPainter_ = false;
  heldLines_.clear();
}

void QtCanvas::SetPenColor(Color color) {
  if (color == penColor_) return;
  Flush();
  penColor_ = color;
  penOnPainter_ = false;
}

void QtCanvas::SetPenStyle(PenStyle style) {
  if (style == penStyle_) return;
  penStyle_ = style;
  penOnPainter_ = false;
}

void QtCanvas::SetPenWidth(int width) {
  if (width == penWidth_) return;
  penWidth_ = width;
  penOnPainter_ = false;
}

void QtCanvas::SetBrushColor(Color color) {
  if (color == brushColor_) return;
  brushColor_ = color;
  brushOnPainter_ = false;
}

void QtCanvas::SetBrushStyle(BrushStyle style) {
  if (style == brushStyle_) return;
  brushStyle_ = style;
  brushOnPainter_ = false;
}

void QtCanvas::SetFontName(const std::string& face) {
  const QString name = QString::fromStdString(face);
  if (name == fontName_) return;
  fontName_ = name;
  font_ = kNoFont;
}

void QtCanvas::SetFontHeight(int height) {
  if (height == fontHeight_) return;
  fontHeight_ = height;
  font_ = kNoFont;
}

int QtCanvas::FontHeight() const { return fontHeight_; }

void QtCanvas::SetFontColor(Color color) { fontColor_ = color; }

void QtCanvas::UseShapeTools() {
  Flush();
  if (!penOnPainter_) {
    painter_.setPen(MakePen(penColor_, penStyle_, penWidth_));
    penOnPainter_ = true;
  }
  if (!brushOnPainter_) {
    if (brushStyle_ == BrushStyle::Solid) {
      painter_.setBrush(ToQColor(brushColor_));
    } else {
      painter_.setBrush(Qt::NoBrush);
    }
    brushOnPainter_ = true;
  }
}

double QtCanvas::CellToEm(const QFont& face) {
  const QString family = face.family();
  if (const auto found = cache_.cellToEm_.find(family); found != cache_.cellToEm_.end()) {
    return found->second;
  }
  // Measured at a large pixel size, so hinting does not round the ratio.
  constexpr int kProbeEm = 1000;
  QFont probe(face);
  probe.setPixelSize(kProbeEm);
  const QFontMetricsF m(probe);
  const double ratio = (m.ascent() + m.descent()) / kProbeEm;
  cache_.cellToEm_.emplace(family, ratio);
  return ratio;
}

QtCanvas::ResolvedFont& QtCanvas::UseFont() {
  if (font_ != kNoFont) return fonts_[font_];
  // A sheet switches between a handful of faces and heights; each is
  // resolved once per canvas.
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i].height == fontHeight_ && fonts_[i].name == fontName_) {
      font_ = i;
      return fonts_[i];
    }
  }
  QFont font(baseFont_);
  // The installed family the face stands for: the same font, without Qt
  // asking fontconfig for faces to fall back on for every script of a text.
  if (!fontName_.isEmpty()) font.setFamily(InstalledFamily(fontName_));
  QPaintDevice* device = painter_.device();
  const int dpi = device->logicalDpiY();
  const double pointsPerPixel = 72.0 / dpi;
  if (fontHeight_ > 0) {
    font.setPointSizeF(fontHeight_ / CellToEm(font) * pointsPerPixel);
  } else if (fontHeight_ < 0) {
    font.setPointSizeF(-fontHeight_ * pointsPerPixel);
  }
  TextLayoutCache::Texts& texts = cache_.fonts_[font.key() + '@' + QString::number(dpi)];
  fonts_.push_back(ResolvedFont{fontName_, fontHeight_, font, QFontMetricsF(font, device), &texts});
  font_ = fonts_.size() - 1;
  return fonts_.back();
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  UseShapeTools();
  painter_.drawEllipse(OutlineBox(x1, y1, x2, y2));
}

void QtCanvas::MoveTo(int x, int y) { position_ = QPoint(x, y); }

void QtCanvas::LineTo(int x, int y) {
  FlushTexts();  // drawn before the line, as they came
  const QPoint to(x, y);
  LineBatch* batch = nullptr;
  for (LineBatch& held : heldLines_) {
    if (held.style == penStyle_ && held.width == penWidth_) batch = &held;
  }
  if (batch == nullptr) batch = &heldLines_.emplace_back(LineBatch{penStyle_, penWidth_, {}});
  batch->lines.emplace_back(position_, to);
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
  brushOnPainter_ = false;
  painter_.drawRect(OutlineBox(x1, y1, x2, y2));
}

namespace {

// Whether Qt draws a static text from the glyphs it laid out for it: on
// images and screens. On the other devices it lays the text out anew each
// time, as a QTextLayout (QStaticTextPrivate::paintText).
bool KeepsStaticText(QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  return engine != nullptr &&
         (engine->type() == QPaintEngine::Raster || engine->type() == QPaintEngine::OpenGL2);
}

}  // namespace

namespace {

// `text` laid out as Qt lays out a static text it cannot keep: one line, as
// wide as it needs, leading included, its top-left at the origin.
std::unique_ptr<QTextLayout> LayOut(const QString& text, const QFont& font) {
  auto layout = std::make_unique<QTextLayout>(text, font);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  for (qreal height = 0;;) {
    QTextLine line = layout->createLine();
    if (!line.isValid()) break;
    line.setLeadingIncluded(true);
    line.setLineWidth(kUnboundedLineWidth);
    line.setPosition(QPointF(0, height));
    height += line.height();
    if (line.leading() < 0) height += std::ceil(line.leading());
  }
  layout->endLayout();
  return layout;
}

}  // namespace

QTextLayout& QtCanvas::LaidOut(TextLayoutCache::Texts& texts, const QString& text,
                               const QFont& font) {
  auto& layouts = texts.layouts;
  auto found = layouts.find(text);
  if (found == layouts.end()) {
    if (layouts.size() >= kMaxLayoutsPerFont) layouts.clear();
    found = layouts.emplace(text, LayOut(text, font)).first;
  }
  return *found->second;
}

void QtCanvas::HoldText(TextLayoutCache::Texts& texts, const QString& text, const QFont& font,
                        QPointF at) {
  if (heldTextColor_ != fontColor_) FlushTexts();
  heldTextColor_ = fontColor_;
  // The glyphs and their places as the layout draws them, moved to `at`:
  // whole pixels, so each place is the one the layout gives (Qt keeps
  // glyph positions in 64ths of a pixel).
  auto found = texts.glyphs.find(text);
  if (found == texts.glyphs.end()) {
    if (texts.glyphs.size() >= kMaxLayoutsPerFont) texts.glyphs.clear();
    found = texts.glyphs.emplace(text, LayOut(text, font)->glyphRuns()).first;
  }
  for (const QGlyphRun& run : found->second) {
    if (heldTexts_.empty() || heldTexts_.back().font != run.rawFont()) {
      heldTexts_.push_back(GlyphBatch{run.rawFont(), {}, {}});
    }
    GlyphBatch& batch = heldTexts_.back();
    batch.glyphs.append(run.glyphIndexes());
    for (const QPointF& p : run.positions()) batch.positions.append(p + at);
  }
}

void QtCanvas::TextOut(int x, int y, const std::string& utf8) {
  // Lines held back are drawn first; on a PDF page the texts held back
  // stay held, unless this text's cell is filled over them.
  FlushLines();
  if (!holdsTexts_ || brushStyle_ == BrushStyle::Solid) FlushTexts();
  const QString text = QString::fromStdString(utf8);
  ResolvedFont& font = UseFont();
  const QFontMetricsF& m = font.metrics;
  if (brushStyle_ == BrushStyle::Solid) {
    auto& advances = font.texts->advances;
    auto advance = advances.find(text);
    if (advance == advances.end()) {
      if (advances.size() >= kMaxTextsPerFont) advances.clear();
      advance = advances.emplace(text, m.horizontalAdvance(text)).first;
    }
    painter_.fillRect(QRectF(x, y, advance->second, m.ascent() + m.descent()),
                      ToQColor(brushColor_));
  }
  if (holdsTexts_) {
    HoldText(*font.texts, text, font.font, QPointF(x, y));
    return;
  }
  if (fontOnPainter_ != font_) {
    painter_.setFont(font.font);
    fontOnPainter_ = font_;
  }
  painter_.setPen(ToQColor(fontColor_));
  penOnPainter_ = false;
  if (!KeepsStaticText(painter_)) {
    LaidOut(*font.texts, text, font.font).draw(&painter_, QPointF(x, y));
    return;
  }
  auto& laidOut = font.texts->laidOut;
  auto found = laidOut.find(text);
  if (found == laidOut.end()) {
    if (laidOut.size() >= kMaxTextsPerFont) laidOut.clear();
    QStaticText staticText(text);
    staticText.setTextFormat(Qt::PlainText);
    staticText.prepare(QTransform(), font.font);
    found = laidOut.emplace(text, staticText).first;
  }
  // A static text's position is the top-left of its line: the cell's.
  painter_.drawStaticText(QPointF(x, y), found->second);
}

int QtCanvas::TextWidth(const std::string& utf8) {
  const QString text = QString::fromStdString(utf8);
  ResolvedFont& font = UseFont();
  auto& widths = font.texts->widths;
  auto found = widths.find(text);
  if (found == widths.end()) {
    if (widths.size() >= kMaxTextsPerFont) widths.clear();
    const int width = static_cast<int>(std::lround(font.metrics.horizontalAdvance(text)));
    found = widths.emplace(text, width).first;
  }
  return found->second;
}

}  // namespace pikoran
