// SPDX-License-Identifier: MIT
#include "qtcanvas/qt_canvas.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QFontInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStaticText>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <string>

#include "qtcanvas/fonts.h"
#include "render/sheet.h"
#include "tests/qtcanvas/pixels.h"

namespace pikoran {
namespace {

using test::Blank;
using test::IsDark;

const QColor kGrey(200, 200, 200);
constexpr Color kBlue{0, 0, 255};

void Paint(QImage& image, const std::function<void(QtCanvas&)>& draw) {
  QPainter painter(&image);
  QtCanvas canvas(painter);
  draw(canvas);
}

struct Extent {
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  int height() const { return bottom - top + 1; }
  int width() const { return right - left + 1; }
};

// The bounding box of the pixels that differ from `background` (or, with
// `only`, of the pixels of exactly that colour).
Extent Touched(const QImage& image, QColor background, bool only = false) {
  Extent e;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) == background.rgb()) != only) continue;
      e.left = std::min(e.left, x);
      e.right = std::max(e.right, x);
      e.top = std::min(e.top, y);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

TEST(QtCanvasFonts, SheetFaceNamesResolveToTheIpaFaces) {
  EXPECT_EQ(QString::fromUtf8(kSheetMinchoFace.data(), kSheetMinchoFace.size()), kMinchoFace);
  EXPECT_EQ(QString::fromUtf8(kSheetGothicFace.data(), kSheetGothicFace.size()), kGothicFace);
  const std::pair<QString, QString> faces[] = {
      {kMinchoFace, "IPAMincho"}, {kGothicFace, "IPAGothic"}, {kPGothicFace, "IPAPGothic"}};
  for (const auto& [face, family] : faces) {
    EXPECT_EQ(QFontInfo(QFont(face)).family(), family) << face.toStdString();
  }
}

TEST(QtCanvasFonts, InstalledFamilyIsTheFaceTheSubstituteOrTheNameAsItIs) {
  QFont::insertSubstitution(QStringLiteral("Pikoran Test Face"), QStringLiteral("No Such Family"));
  const std::pair<QString, QString> cases[] = {
      {kPGothicFace, "IPAPGothic"},  // not installed: its substitute
      {kMinchoFace, "IPAMincho"},
      {"IPAGothic", "IPAGothic"},                  // installed itself
      {"ipagothic", "IPAGothic"},                  // in any case, spelt as installed
      {"Pikoran Test Face", "Pikoran Test Face"},  // its substitute is not installed
      {"No Such Face", "No Such Face"},            // nothing to stand for it
  };
  for (const auto& [face, family] : cases) {
    EXPECT_EQ(InstalledFamily(face), family) << face.toStdString();
  }
  // A font naming the family found draws with the font the face draws with.
  for (const QString& face : {kMinchoFace, kGothicFace, kPGothicFace}) {
    EXPECT_EQ(QFontInfo(QFont(InstalledFamily(face))).family(), QFontInfo(QFont(face)).family());
  }
  // The answers are kept, but one for a face whose substitute changed is
  // asked again.
  QFont::removeSubstitutions(QStringLiteral("Pikoran Test Face"));
  QFont::insertSubstitution(QStringLiteral("Pikoran Test Face"), QStringLiteral("IPAGothic"));
  EXPECT_EQ(InstalledFamily(QStringLiteral("Pikoran Test Face")), QStringLiteral("IPAGothic"));
  QFont::removeSubstitutions(QStringLiteral("Pikoran Test Face"));
  EXPECT_EQ(InstalledFamily(QStringLiteral("Pikoran Test Face")),
            QStringLiteral("Pikoran Test Face"));
}

struct CellCase {
  const char* name;
  const char* face;
  int height;
  int dpi;
};

class TextCell : public testing::TestWithParam<CellCase> {};

TEST_P(TextCell, CellIsTheRequestedHeightWithItsTopLeftAtThePoint) {
  const CellCase& c = GetParam();
  const std::string text = "問題No.12ピ";
  QImage filled = Blank(c.height * 12, c.height * 2 + 20, Qt::white, c.dpi);
  int width = 0;
  Paint(filled, [&](QtCanvas& canvas) {
    canvas.SetFontName(c.face);
    canvas.SetFontHeight(c.height);
    EXPECT_EQ(canvas.FontHeight(), c.height);
    canvas.SetBrushColor(kBlue);
    width = canvas.TextWidth(text);
    canvas.TextOut(5, 7, text);
  });
  const Extent cell = Touched(filled, Qt::blue, true);
  EXPECT_EQ(cell.left, 5);
  EXPECT_EQ(cell.top, 7);
  EXPECT_NEAR(cell.height(), c.height, 1);
  EXPECT_NEAR(cell.width(), width, 1);

  // The glyphs stand inside the cell (give or take a smoothed pixel),
  // reaching into both of its halves.
  QImage clear = Blank(c.height * 12, c.height * 2 + 20, Qt::white, c.dpi);
  Paint(clear, [&](QtCanvas& canvas) {
    canvas.SetFontName(c.face);
    canvas.SetFontHeight(c.height);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.TextOut(5, 7, text);
  });
  const Extent glyphs = Touched(clear, Qt::white);
  EXPECT_GE(glyphs.top, 7 - 1);
  EXPECT_LE(glyphs.bottom, 7 + c.height);
  EXPECT_LT(glyphs.top, 7 + c.height / 2);
  EXPECT_GT(glyphs.bottom, 7 + c.height / 2);
}

INSTANTIATE_TEST_SUITE_P(Faces, TextCell,
                         testing::Values(CellCase{"mincho_6", "ＭＳ 明朝", 6, 96},
                                         CellCase{"mincho_12", "ＭＳ 明朝", 12, 96},
                                         CellCase{"mincho_14", "ＭＳ 明朝", 14, 96},
                                         CellCase{"mincho_178_at_600dpi", "ＭＳ 明朝", 178, 600},
                                         CellCase{"gothic_6", "ＭＳ ゴシック", 6, 96},
                                         CellCase{"gothic_24", "ＭＳ ゴシック", 24, 96},
                                         CellCase{"gothic_89_at_600dpi", "ＭＳ ゴシック", 89, 600},
                                         CellCase{"pgothic_13", "ＭＳ Ｐゴシック", 13, 96},
                                         CellCase{"pgothic_150_at_600dpi", "ＭＳ Ｐゴシック", 150,
                                                  600}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(QtCanvasText, WidthIsMeasuredWithTheTargetDevice) {
  // A cell height is in device pixels, so the same height gives the same
  // width on any device, provided each device's own metrics are used.
  const std::string text = "問題No.123 (  3 時 15 分 )";
  auto widthOn = [&](QPaintDevice& device) {
    QPainter painter(&device);
    QtCanvas canvas(painter);
    canvas.SetFontName("ＭＳ 明朝");
    canvas.SetFontHeight(120);
    return canvas.TextWidth(text);
  };
  QImage screen = Blank(10, 10, Qt::white, 96);
  QImage fine = Blank(10, 10, Qt::white, 600);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("width.pdf"));
  printer.setResolution(600);
  const int onScreen = widthOn(screen);
  const int onFine = widthOn(fine);
  const int onPaper = widthOn(printer);
  EXPECT_GT(onScreen, 1000);
  EXPECT_NEAR(onFine, onScreen, onScreen / 50);
  EXPECT_NEAR(onPaper, onScreen, onScreen / 50);
}

TEST(QtCanvasText, DrawnInTheFontColourOverTheBrushOrTheBackground) {
  for (BrushStyle brush : {BrushStyle::Solid, BrushStyle::Clear}) {
    QImage image = Blank(200, 40, kGrey);
    Paint(image, [&](QtCanvas& canvas) {
      canvas.SetPenColor(kWhite);  // as the title is written
      canvas.SetFontName("ＭＳ 明朝");
      canvas.SetFontHeight(24);
      canvas.SetBrushColor(kBlue);
      canvas.SetBrushStyle(brush);
      canvas.TextOut(4, 4, "ピコラン");
    });
    int dark = 0, blue = 0, grey = 0, white = 0;
    for (int y = 4; y < 28; ++y) {
      for (int x = 4; x < 60; ++x) {
        const QRgb p = image.pixel(x, y);
        dark += IsDark(p);
        blue += p == QColor(Qt::blue).rgb();
        grey += p == kGrey.rgb();
        white += p == QColor(Qt::white).rgb();
      }
    }
    EXPECT_GT(dark, 20);
    EXPECT_EQ(white, 0) << "nothing in the pen's colour";
    if (brush == BrushStyle::Solid) {
      EXPECT_GT(blue, 100);
      EXPECT_EQ(grey, 0);
    } else {
      EXPECT_EQ(blue, 0);
      EXPECT_GT(grey, 100);
    }
  }
}

// A glyph as a PDF page places it: the font size, the glyph in the font's
// subset, its place on the page.
struct PlacedGlyph {
  double size;
  QString glyph;
  double x, y;
  bool operator==(const PlacedGlyph&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PlacedGlyph& g) {
  return out << g.glyph.toStdString() << "@" << g.size << " (" << g.x << ", " << g.y << ")";
}

struct PdfText {
  int objects = 0;  // BT ... ET
  std::vector<PlacedGlyph> glyphs;
};

// The texts of a one-page PDF as Qt writes them: each text object sets its
// font and matrix, then moves to each glyph and shows it.
PdfText TextsOf(const QByteArray& pdf) {
  PdfText texts;
  const QRegularExpression tf(QStringLiteral("^/F\\d+ ([\\d.]+) Tf"));
  const QRegularExpression td(QStringLiteral("^(-?[\\d.]+) (-?[\\d.]+) Td <([0-9A-F]+)> Tj$"));
  for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
    const qsizetype begin = at + 7, end = pdf.indexOf("endstream", begin);
    std::vector<Bytef> inflated(std::size_t{1} << 20);
    uLongf size = static_cast<uLongf>(inflated.size());
    if (end < 0 ||
        uncompress(inflated.data(), &size, reinterpret_cast<const Bytef*>(pdf.constData() + begin),
                   static_cast<uLong>(end - begin)) != Z_OK) {
      continue;
    }
    const QByteArray content(reinterpret_cast<const char*>(inflated.data()),
                             static_cast<qsizetype>(size));
    if (!content.contains("BT\n")) continue;
    double em = 0, x = 0, y = 0;
    for (const QByteArray& line : content.split('\n')) {
      const QString text = QString::fromLatin1(line);
      if (text == QLatin1String("BT")) {
        ++texts.objects;
        x = y = 0;
      } else if (const auto font = tf.match(text); font.hasMatch()) {
        em = font.captured(1).toDouble();
      } else if (const auto move = td.match(text); move.hasMatch()) {
        x += move.captured(1).toDouble();
        y -= move.captured(2).toDouble();
        texts.glyphs.push_back(
            {em, move.captured(3), std::round(x * 64) / 64, std::round(y * 64) / 64});
      }
    }
  }
  return texts;
}

QByteArray OnePdfPage(const std::function<void(QPainter&)>& draw) {
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&bytes);
    pdf.setResolution(600);
    QPainter painter(&pdf);
    draw(painter);
  }
  return bytes.data();
}

// On a PDF page the texts of one colour go together into one text object
// (a dial's numerals were a text object each, a fifth of a page), each
// glyph where Qt's own drawing of each text puts it, in the order drawn; a
// text of another colour, a line or a filled cell between them starts a
// new one.
TEST(QtCanvasPdf, TextsOfOneColourShareATextObjectWithEveryGlyphInPlace) {
  constexpr int kEm = 120;  // pixels at 600 dpi
  struct Text {
    int x, y;
    std::string text;
    Color colour;
    bool line = false;  // a line drawn before it
    bool filled = false;
  };
  std::vector<Text> texts;
  for (int n = 1; n <= 12; ++n) {
    const double angle = n * M_PI / 6;
    texts.push_back({1000 + int(700 * std::sin(angle)), 1000 - int(700 * std::cos(angle)),
                     std::to_string(n), kBlack});
  }
  texts.push_back({300, 2000, "問題No.3", Color{255, 0, 0}});
  texts.push_back({300, 2300, "(  3 時 15 分 )", kBlack});
  texts.push_back({300, 2600, "こたえ", kBlack, true});
  texts.push_back({300, 2900, "ふん", kBlack, false, true});
  const auto setFont = [&](QtCanvas& canvas) {
    canvas.SetFontName("ＭＳ 明朝");
    canvas.SetFontHeight(-kEm);  // an em in pixels
  };
  const QByteArray held = OnePdfPage([&](QPainter& painter) {
    QtCanvas canvas(painter);
    setFont(canvas);
    for (const Text& t : texts) {
      if (t.line) {
        canvas.MoveTo(0, t.y - 10);
        canvas.LineTo(2000, t.y - 10);
      }
      canvas.SetBrushStyle(t.filled ? BrushStyle::Solid : BrushStyle::Clear);
      canvas.SetFontColor(t.colour);
      canvas.TextOut(t.x, t.y, t.text);
    }
  });
  // Qt's own: each text a static text, its line's top-left at the point.
  const QByteArray own = OnePdfPage([&](QPainter& painter) {
    QFont font(kMinchoFace);
    font.setPointSizeF(kEm * 72.0 / 600);
    painter.setFont(font);
    for (const Text& t : texts) {
      painter.setPen(QColor(t.colour.r, t.colour.g, t.colour.b));
      painter.drawStaticText(QPointF(t.x, t.y), QStaticText(QString::fromStdString(t.text)));
    }
  });
  const PdfText canvasTexts = TextsOf(held), qtTexts = TextsOf(own);
  ASSERT_GE(qtTexts.objects, 16) << "Qt's own drawing: a text object a text at least";
  ASSERT_GE(qtTexts.glyphs.size(), 30u);
  EXPECT_EQ(canvasTexts.glyphs, qtTexts.glyphs);
  EXPECT_EQ(canvasTexts.objects, 5)
      << "the numerals, the red title, the caption, one after the line, one after the fill";
}

TEST(QtCanvasShapes, RectangleLeavesOutItsRightAndBottomEdge) {
  QImage image = Blank(20, 20, kGrey);
  Paint(image, [](QtCanvas& canvas) {
    canvas.SetBrushColor(Color{255, 0, 0});
    canvas.Rectangle(2, 3, 10, 12);
  });
  EXPECT_EQ(image.pixel(2, 3), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(9, 11), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(5, 6), qRgb(255, 0, 0));
  const Extent e = Touched(image, kGrey);
  EXPECT_EQ((std::array{e.left, e.top, e.right, e.bottom}), (std::array{2, 3, 9, 11}));
}

TEST(QtCanvasShapes, DottedOutlineOverASolidFillLeavesNoGaps) {
  QImage image = Blank(40, 40, kGrey);
  Paint(image, [](QtCanvas& canvas) {
    canvas.SetPenColor(kWhite);
    canvas.SetPenStyle(PenStyle::Dot);
    canvas.Rectangle(0, 0, 30, 30);
  });
  for (int x = 0; x < 30; ++x) {
    EXPECT_EQ(image.pixel(x, 0), qRgb(255, 255, 255)) << x;
    EXPECT_EQ(image.pixel(x, 29), qRgb(255, 255, 255)) << x;
  }
  EXPECT_EQ(image.pixel(30, 5), kGrey.rgb());
}

TEST(QtCanvasShapes, CrispEllipseInsideItsBox) {
  QImage image = Blank(20, 20);
  Paint(image, [](QtCanvas& canvas) {
    canvas.SetPenWidth(0);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.Ellipse(1, 2, 12, 13);
  });
  const Extent e = Touched(image, Qt::white);
  EXPECT_EQ((std::array{e.left, e.top, e.right, e.bottom}), (std::array{1, 2, 11, 12}));
  EXPECT_EQ(image.pixel(6, 7), qRgb(255, 255, 255)) << "a clear brush leaves the inside";
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const QRgb p = image.pixel(x, y);
      EXPECT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255))
          << "anti-aliased at " << x << "," << y;
    }
  }
}

// A smoothing canvas draws the same shapes with shades of grey at their
// edges, thin lines on an image included; the aliased one only black.
TEST(QtCanvasShapes, SmoothedCanvasShadesEdges) {
  for (const Shapes shapes : {Shapes::Aliased, Shapes::Smoothed}) {
    QImage image = Blank(40, 40);
    {
      QPainter painter(&image);
      QtCanvas canvas(painter, nullptr, shapes);
      canvas.SetPenWidth(0);
      canvas.SetBrushStyle(BrushStyle::Clear);
      canvas.Ellipse(1, 2, 20, 21);
      canvas.MoveTo(22, 1);
      canvas.LineTo(38, 30);
    }
    int grey = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) grey += qGray(image.pixel(x, y)) % 255 != 0;
    }
    if (shapes == Shapes::Smoothed) {
      EXPECT_GT(grey, 20);
    } else {
      EXPECT_EQ(grey, 0);
    }
  }
}

TEST(QtCanvasShapes, SolidBrushFillsEllipseAndPolygon) {
  QImage image = Blank(60, 30);
  Paint(image, [](QtCanvas& canvas) {
    canvas.SetBrushColor(kBlue);
    canvas.Ellipse(0, 0, 20, 20);
    const Point kite[] = {{30, 10}, {40, 2}, {55, 10}, {40, 18}};
    canvas.Polygon(kite);
  });
  EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(42, 10), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(55, 10), qRgb(0, 0, 0)) << "outlined with the pen";
}

int DarkRunsAlongRow(const QImage& image, int y) {
  int runs = 0;
  bool inRun = false;
  for (int x = 0; x < image.width(); ++x) {
    const bool dark = IsDark(image.pixel(x, y));
    runs += dark && !inRun;
    inRun = dark;
  }
  return runs;
}

TEST(QtCanvasPens, WidthZeroIsOnePixelAndWidePensHaveRoundCaps) {
  QImage image = Blank(80, 60);
  Paint(image, [](QtCanvas& canvas) {
    canvas.SetPenWidth(0);
    canvas.MoveTo(5, 10);
    canvas.LineTo(70, 10);
    canvas.SetPenWidth(9);
    canvas.MoveTo(20, 40);
    canvas.LineTo(60, 40);
  });
  int thin = 0, wide = 0;
  for (int y = 0; y < 60; ++y) {
    thin += y < 25 && IsDark(image.pixel(40, y));
    wide += y >= 25 && IsDark(image.pixel(40, y));
  }
  EXPECT_EQ(thin, 1);
  EXPECT_NEAR(wide, 9, 1);
  EXPECT_TRUE(IsDark(image.pixel(17, 40))) << "the cap reaches past the end";
  EXPECT_FALSE(IsDark(image.pixel(16, 36))) << "and is round, not square";
}

// A dashed line is a dash from 25% to 50% of its length and one from 60% to
// its end, whatever its length and pen width.
TEST(QtCanvasPens, DashedStaysDashedInProportionAtAnyLengthAndWidth) {
  for (int width : {0, 1, 6}) {
    for (int length : {40, 285}) {
      SCOPED_TRACE(testing::Message() << "width " << width << ", length " << length);
      QImage image = Blank(300, 20);
      Paint(image, [&](QtCanvas& canvas) {
        canvas.SetPenWidth(width);
        canvas.SetPenStyle(PenStyle::Dash);
        canvas.MoveTo(5, 10);
        canvas.LineTo(5 + length, 10);
      });
      EXPECT_EQ(DarkRunsAlongRow(image, 10), 2);
      const auto at = [&](double fraction) {
        return image.pixel(5 + static_cast<int>(fraction * length), 10);
      };
      EXPECT_FALSE(IsDark(at(0.1)));
      EXPECT_TRUE(IsDark(at(0.375)));
      EXPECT_FALSE(IsDark(at(0.55)));
      EXPECT_TRUE(IsDark(at(0.8)));
    }
  }
}

// One-pixel lines on an image: a connected run of pixels from one end to
// the other, each on the line, whatever the direction; a line leaving the
// image is cut at its edge.
TEST(QtCanvasPens, ThinLinesOnAnImageRunFromEndToEnd) {
  const QLine lines[] = {{2, 3, 37, 3},  {30, 2, 30, 37}, {3, 5, 36, 18},  {35, 36, 4, 2},
                         {5, 30, 33, 9}, {1, 1, 38, 38},  {20, 20, 20, 20}};
  for (int width : {0, 1}) {
    for (const QLine& line : lines) {
      SCOPED_TRACE(testing::Message() << "width " << width << ", line " << line.x1() << ","
                                      << line.y1() << " to " << line.x2() << "," << line.y2());
      QImage image = Blank(40, 40);
      Paint(image, [&](QtCanvas& canvas) {
        canvas.SetPenColor(kBlue);
        canvas.SetPenWidth(width);
        canvas.MoveTo(line.x1(), line.y1());
        canvas.LineTo(line.x2(), line.y2());
      });
      EXPECT_EQ(image.pixel(line.p1()), qRgb(0, 0, 255));
      EXPECT_EQ(image.pixel(line.p2()), qRgb(0, 0, 255));
      const QPointF a(line.p1()), d(line.p2() - line.p1());
      const double length = std::hypot(d.x(), d.y());
      int set = 0;
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
          if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
          ++set;
          const QPointF p = QPointF(x, y) - a;
          const double off = length > 0 ? std::abs(p.x() * d.y() - p.y() * d.x()) / length : 0;
          EXPECT_LE(off, 0.75) << x << "," << y;
        }
      }
      EXPECT_EQ(set, std::max(std::abs(line.dx()), std::abs(line.dy())) + 1);
    }
  }
  QImage image = Blank(20, 20);
  Paint(image, [](QtCanvas& canvas) {
    canvas.MoveTo(-30, 10);
    canvas.LineTo(50, 10);
  });
  EXPECT_EQ(DarkRunsAlongRow(image, 10), 1);
  EXPECT_TRUE(IsDark(image.pixel(0, 10)) && IsDark(image.pixel(19, 10)));
}

// One-pixel lines are set straight into a plain image's pixels; whatever
// the painter was told beyond that (a clip, a transform, another way of
// combining colours, another pixel format) sends them back through Qt,
// which honours it. Each case draws a blue line across row 10 of a white
// image and looks where it landed.
TEST(QtCanvasPens, ThinLinesHonourWhatThePainterWasToldBesides) {
  struct Case {
    const char* name;
    QImage::Format format;
    std::function<void(QPainter&)> setUp;
    int row;         // where the line lands
    int fromX, toX;  // the part of that row it covers
    QRgb colour;     // the colour it leaves there
  };
  const QRgb blue = qRgb(0, 0, 255);
  const std::vector<Case> cases = {
      {"plain", QImage::Format_RGB32, [](QPainter&) {}, 10, 0, 39, blue},
      {"clipped", QImage::Format_RGB32, [](QPainter& p) { p.setClipRect(QRect(10, 0, 10, 40)); },
       10, 10, 19, blue},
      {"translated", QImage::Format_RGB32, [](QPainter& p) { p.translate(0, 5); }, 15, 0, 39, blue},
      {"xor", QImage::Format_RGB32,
       [](QPainter& p) { p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); }, 10, 0,
       39, qRgb(255, 255, 0)},
      {"16-bit", QImage::Format_RGB16, [](QPainter&) {}, 10, 0, 39, blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image(40, 40, c.format);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      c.setUp(painter);
      QtCanvas canvas(painter);
      canvas.SetPenColor(kBlue);
      canvas.SetPenWidth(0);
      canvas.MoveTo(0, 10);
      canvas.LineTo(39, 10);
    }
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        const bool onLine = y == c.row && x >= c.fromX && x <= c.toX;
        ASSERT_EQ(image.pixel(x, y), onLine ? c.colour : qRgb(255, 255, 255)) << x << "," << y;
      }
    }
  }
}

TEST(QtCanvasPens, LineToContinuesFromTheLastPoint) {
  QImage image = Blank(20, 20);
  Paint(image, [](QtCanvas& canvas) {
    canvas.MoveTo(2, 3);
    canvas.LineTo(12, 3);
    canvas.LineTo(12, 15);
  });
  EXPECT_TRUE(IsDark(image.pixel(7, 3)));
  EXPECT_TRUE(IsDark(image.pixel(12, 9)));
  EXPECT_FALSE(IsDark(image.pixel(7, 9)));
}

}  // namespace
}  // namespace pikoran

namespace pikoran {
namespace {

// Lines are held back and drawn in groups; what is drawn later must still
// cover them, and a later line of another colour must lie on top.
TEST(QtCanvasOrder, LaterOperationsCoverEarlierLines) {
  QImage image = Blank(60, 40);
  {
    QPainter painter(&image);
    QtCanvas canvas(painter);
    canvas.MoveTo(0, 10);
    canvas.LineTo(59, 10);
    canvas.SetBrushColor(kBlue);
    canvas.Ellipse(20, 0, 40, 20);  // over the first line
    canvas.SetPenColor(Color{255, 0, 0});
    canvas.MoveTo(50, 0);
    canvas.LineTo(50, 39);
    canvas.SetPenColor(kBlack);
    canvas.MoveTo(0, 30);
    canvas.LineTo(59, 30);  // crosses the red line; still held at the end
    canvas.MoveTo(10, 0);
    canvas.LineTo(10, 39);
    canvas.SetFontHeight(12);
    canvas.TextOut(5, 14, "ab");  // a solid cell over the black vertical line
    canvas.MoveTo(0, 36);
    canvas.LineTo(59, 36);  // drawn when the canvas ends
  }
  EXPECT_EQ(image.pixel(30, 10), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(5, 10), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(50, 30), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(50, 5), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(10, 14), qRgb(0, 0, 255)) << "the text cell covers the line";
  EXPECT_EQ(image.pixel(30, 36), qRgb(0, 0, 0));
}

TEST(QtCanvasOrder, KeptTextLayoutsDrawTheSameSheet) {
  WorksheetOptions options;
  options.AddLineIndex = 3;
  ProblemSet set;
  for (int k = 0; k < 9; ++k) {
    set.HourList.push_back(std::to_string(k + 1));
    set.MinuteList.push_back(std::to_string(k * 7));
    set.AnsList.push_back("( " + std::to_string(k) + " )");
    set.BlankList.push_back("(   )");
  }
  auto draw = [&](TextLayoutCache* cache) {
    QImage image = Blank(320, 441);
    QPainter painter(&image);
    QtCanvas canvas(painter, cache);
    MakePrint(canvas, 320, 441, 0, SheetInputs{options, set, 3});
    canvas.Flush();
    return image;
  };
  TextLayoutCache kept;
  const QImage fresh = draw(nullptr);
  EXPECT_EQ(draw(&kept), fresh);
  EXPECT_EQ(draw(&kept), fresh) << "drawn again from the kept layouts";
}

}  // namespace
}  // namespace pikoran
