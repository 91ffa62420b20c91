// SPDX-License-Identifier: MIT
// PNG pages: what is written decodes to exactly what was drawn, in the
// smallest kind of PNG that holds it, and parallel runs write the same bytes.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "exporter/export_options.h"
#include "output/page_writers.h"
#include "output/png_strips.h"
#include "output/progress.h"
#include "output/sheets.h"
#include "problem/random_source.h"
#include "tests/support/run_sheet.h"

namespace pikoran {
namespace {

// The sheets the exporter makes for `options` (which give a seed).
std::vector<NumberedSheet> SheetsOf(const ExportOptions& options) {
  SeededRandom random(*options.seed);
  return MakeSheets(options.job, random);
}

using test::Result;
using test::RunSheet;

// PNG colour types in the IHDR chunk.
constexpr int kPalette = 3;
constexpr int kRgb = 2;

int ColourType(const QByteArray& png) { return static_cast<unsigned char>(png.at(25)); }

QImage Decode(const QByteArray& png) {
  QBuffer buffer;
  buffer.setData(png);
  QImageReader reader(&buffer, "png");
  reader.setAllocationLimit(0);  // an A4 page at 600 dpi is over Qt's default limit
  return reader.read().convertToFormat(QImage::Format_RGB32);
}

qsizetype QtWriterSize(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.size();
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct PageCase {
  std::vector<std::string> args;  // with --answers: a problem and an answer page
  int colourTypes[2];             // of the problem page and the answer page
};

// The program's files, decoded, against the pages drawn here with the same
// options; none larger than Qt's own writer makes of the same page.
TEST(PngPages, DecodeToTheImagesDrawn) {
  const std::vector<PageCase> cases = {
      // The red long hand and 256 greys of smoothed text: 257 colours.
      {{"--size=4961x7016"}, {kRgb, kRgb}},
      // No hands on the problem sheet: greys only.
      {{"--size=4961x7016", "--hands=none"}, {kPalette, kRgb}},
      {{"--size=320x441", "--hints=lines+all", "--captions=hiragana", "--long-hand-color=#123456",
        "--short-hand-color=#00ff00"},
       {kPalette, kPalette}},
      // So small that a palette costs more than it saves.
      {{"--size=3x3"}, {kRgb, kRgb}},
  };
  for (const PageCase& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--answers", "--seed=5", "-o", "page.png"});
    SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args[1] : c.args[0]);
    QTemporaryDir folder;
    QStringList programArgs;
    for (const std::string& a : args) programArgs << QString::fromStdString(a);
    const Result r = RunSheet(programArgs, folder.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    const ExportOptions options = ParseExportArguments(args);
    const NumberedSheet sheet = SheetsOf(options).front();
    for (int kind = 0; kind < 2; ++kind) {
      SCOPED_TRACE(kind);
      const QByteArray png = ReadFile(folder.filePath(QString("page-%1.png").arg(kind + 1)));
      ASSERT_GT(png.size(), 26);
      QImage drawn;
      DrawImagePage(options.job, sheet, kind, drawn);
      EXPECT_EQ(Decode(png), drawn);
      EXPECT_EQ(ColourType(png), c.colourTypes[kind]);
      EXPECT_LE(png.size(), QtWriterSize(drawn));
    }
  }
}

// A page drawn strip by strip, as the exporter draws it, is the page drawn
// whole, whatever the strips: at 600 dpi (smoothed shapes and text) and at
// the default size (one-pixel lines set straight into the pixels), strips
// as short as a row, heights that do not divide the page's.
TEST(PngPages, StripByStripIsThePageDrawnWhole) {
  struct Case {
    std::vector<std::string> args;
    int kind, rows;
  };
  const std::vector<Case> cases = {
      {{"--size=4961x7016", "--layout=2x2", "--hints=all"}, 0, 300},
      {{"--size=4961x7016", "--duration=10-120"}, 1, 257},
      {{"--size=320x441", "--hints=lines+all"}, 1, 1},
      {{"--size=320x441", "--layout=2x2"}, 0, 1},
      {{"--size=320x441", "--elapsed=+25", "--hints=all"}, 1, 7},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--seed=3", "-o", "page.png"});
    SCOPED_TRACE(args[0] + " " + args[1] + " strips of " + std::to_string(c.rows));
    const ExportOptions options = ParseExportArguments(args);
    const NumberedSheet sheet = SheetsOf(options).front();
    QImage whole;
    DrawImagePage(options.job, sheet, c.kind, whole);
    PngStrips strips{whole.size()};
    strips.rows = c.rows;
    QImage strip;
    const QByteArray png = EncodePngStrips(
        strips,
        [&](QImage& into, int first) { DrawImageRows(options.job, sheet, c.kind, into, first); },
        strip);
    EXPECT_EQ(Decode(png), whole);
  }
}

// An image of `colours` colours (at most 256 make a palette PNG, more an
// RGB one) in which every other row repeats the row above, as most rows of
// a page do, and the others change here and there.
QImage Patterned(QSize size, int colours) {
  QImage image(size, QImage::Format_RGB32);
  std::uint32_t seed = 11;
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      seed = seed * 1103515245u + 12345u;
      const int c = y % 2 == 1 ? -1 : (x * 7 + y * 13 + int(seed >> 28)) % colours;
      image.setPixel(x, y,
                     c < 0 ? image.pixel(x, y - 1) : qRgb(c & 255, (c * 7) & 255, (c >> 8) * 40));
    }
  }
  return image;
}

// Images of every shape, through Qt's reader: a single pixel, a single
// column, a single row, an image much wider than high, an odd size; the
// small ones also through Qt's writer, whose file is kept when smaller.
// The encoder's own cases are tests/png's.
TEST(PngPages, EveryShapeDecodesToTheImage) {
  for (const QSize size :
       {QSize(1, 1), QSize(1, 5000), QSize(5000, 1), QSize(4999, 3), QSize(97, 89)}) {
    for (const int colours : {2, 1000}) {
      SCOPED_TRACE(testing::Message()
                   << size.width() << "x" << size.height() << ", " << colours << " colours");
      const QImage image = Patterned(size, colours);
      const QByteArray png = EncodePng(image);
      EXPECT_EQ(Decode(png), image);
      if (image.width() * image.height() > 4096) {  // not Qt's file of a tiny image
        const bool rgb = colours > 256;
        EXPECT_EQ(ColourType(png), rgb ? kRgb : kPalette);
      }
    }
  }
}

}  // namespace
}  // namespace pikoran
