// SPDX-License-Identifier: MIT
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
//   joins; dashed pens stay dashed at any width: a dashed line is drawn as
//   two dashes in proportion to its length (from 25% to 50% and from 60%
//   to the end), so a dial's guide lines look the same at every size;
// - Rectangle and Ellipse leave out the right and bottom edge of their box;
// - shapes are drawn without anti-aliasing (unless the canvas is made to
//   smooth them, for a picture of the page as paper shows it); text is
//   smoothed;
// - TextWidth measures with the metrics of the painter's device (printer
//   resolution on paper).
// Lines of one pen colour are held back and drawn together, grouped by pen,
// before the next other drawing operation, a change of pen colour, Flush()
// or the end of the canvas: opaque, aliased lines of one colour give the
// same pixels in any order, and a dial's sixty ticks and hint lines then
// cost a few pen changes instead of a hundred. On a PDF page (a saved PDF,
// a printer's page) texts of one colour are held back the same way, until
// the next operation that is not such a text, and drawn as one run of
// glyphs a font: the same glyphs at the same places, in one text object of
// the page where each text was one, with its own graphics state (a dial's
// twelve numerals made a fifth of a page's content). A failure of what is
// held back (memory running out) is thrown by Flush(); the end of the
// canvas swallows it, and draws nothing when the canvas ends because a
// drawing failed: call Flush() at the end of a page that must be whole.
// Face names resolve through QFont's substitutions (see fonts.h).
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QRawFont>
#include <QStaticText>
#include <QString>
#include <QTextLayout>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/canvas.h"

class QPainter;

namespace pikoran {

// Texts laid out for drawing, and their widths, per font and device
// resolution. Every canvas works with one, by default its own. A preview
// that repaints keeps one for its lifetime and hands it to each canvas, so
// the numbers of the dials are shaped once rather than on every paint; so
// does a PDF written page by page. For one thread; each font keeps a
// bounded number of texts.
class TextLayoutCache {
 private:
  friend class QtCanvas;
  struct Texts {
    std::unordered_map<QString, QStaticText> laidOut;
    // For PDF, SVG and printers, on which Qt lays a static text out anew
    // every time it is drawn: the same layout, kept.
    std::unordered_map<QString, std::unique_ptr<QTextLayout>> layouts;
    // For PDF pages: the glyphs of such a layout and their places, kept.
    std::unordered_map<QString, QList<QGlyphRun>> glyphs;
    std::unordered_map<QString, int> widths;
    std::unordered_map<QString, qreal> advances;  // unrounded, for a cell's fill
  };
  std::unordered_map<QString, Texts> fonts_;      // by QFont::key() and dpi
  std::unordered_map<QString, double> cellToEm_;  // by family
};

// How shapes and lines are drawn: crisp device pixels, or smoothed
// (anti-aliased).
enum class Shapes { Aliased, Smoothed };

class QtCanvas final : public Canvas {
 public:
  // `cache` may be null: the canvas then lays out texts for itself alone.
  explicit QtCanvas(QPainter& painter, TextLayoutCache* cache = nullptr,
                    Shapes shapes = Shapes::Aliased);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  // Draws the lines held back so far.
  void Flush();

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
  // `text` laid out once in `font`, its line's top-left at the origin.
  QTextLayout& LaidOut(TextLayoutCache::Texts& texts, const QString& text, const QFont& font);
  // Holds back the glyphs of `text` in `font`, its line's top-left at `at`,
  // in the font colour, to be drawn by FlushTexts().
  void HoldText(TextLayoutCache::Texts& texts, const QString& text, const QFont& font, QPointF at);
  // Draws the texts, or the lines, held back so far.
  void FlushTexts();
  void FlushLines();

  // A face at a height, as this device draws and measures it.
  struct ResolvedFont {
    QString name;
    int height;
    QFont font;
    QFontMetricsF metrics;
    TextLayoutCache::Texts* texts;  // in cache_
  };
  static constexpr std::size_t kNoFont = static_cast<std::size_t>(-1);

  // Glyphs of one font, held back in the order they were drawn.
  struct GlyphBatch {
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };

  struct LineBatch {
    PenStyle style;
    int width;
    std::vector<QLine> lines;
  };

  // Draws solid lines of the pen colour and `width`.
  void SolidLines(const std::vector<QLine>& lines, int width);
  // Puts the canvas pen and brush on the painter where they changed or the
  // painter was last used otherwise.
  void UseShapeTools();
  ResolvedFont& UseFont();
  double CellToEm(const QFont& face);

  QPainter& painter_;
  const bool smoothed_;
  TextLayoutCache ownCache_;
  TextLayoutCache& cache_;
  Color penColor_ = kBlack;
  PenStyle penStyle_ = PenStyle::Solid;
  int penWidth_ = 1;
  Color brushColor_ = kWhite;
  BrushStyle brushStyle_ = BrushStyle::Solid;
  QFont baseFont_;  // the painter's font: face and size until set
  QString fontName_;
  int fontHeight_ = 0;  // 0: the painter's font size as it is
  Color fontColor_ = kBlack;
  QPoint position_;

  bool penOnPainter_ = false;
  bool brushOnPainter_ = false;
  std::vector<ResolvedFont> fonts_;
  std::size_t font_ = kNoFont;           // index into fonts_ of the current font
  std::size_t fontOnPainter_ = kNoFont;  // index of the font last set on the painter
  std::vector<LineBatch> heldLines_;     // all in penColor_
  const bool holdsTexts_;                // a PDF page: texts are held back too
  std::vector<GlyphBatch> heldTexts_;    // all in heldTextColor_
  Color heldTextColor_ = kBlack;
  std::vector<QLine> dashes_;  // the pieces of dashed lines, reused
  int failing_ = 0;            // exceptions on their way when the canvas began
};

}  // namespace pikoran
