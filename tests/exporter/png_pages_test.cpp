// SPDX-License-Identifier: MIT
// PNG pages: what is written decodes to exactly what was drawn, in the
// smallest kind of PNG that holds it, and parallel runs write the same bytes.
#include <gtest/gtest.h>
#include <zlib.h>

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
#include "output/png_encoder.h"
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
int BitDepth(const QByteArray& png) { return static_cast<unsigned char>(png.at(24)); }

// Checks what a lenient decoder might let pass: every chunk's CRC, and the
// zlib stream (its checksum included) inflating to exactly the rows.
void ExpectWellFormed(const QByteArray& png, qsizetype rowBytes, int rows) {
  ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
  QByteArray stream;
  for (qsizetype at = 8; at < png.size();) {
    ASSERT_LE(at + 12, png.size());
    const auto* p = reinterpret_cast<const unsigned char*>(png.constData() + at);
    const qsizetype length = qsizetype{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3];
    ASSERT_LE(at + 12 + length, png.size());
    const uLong crc = crc32(0, p + 4, static_cast<uInt>(length + 4));
    const unsigned char* stored = p + 8 + length;
    EXPECT_EQ(crc, uLong{stored[0]} << 24 | stored[1] << 16 | stored[2] << 8 | stored[3]);
    if (png.mid(at + 4, 4) == "IDAT") stream += png.mid(at + 8, length);
    at += 12 + length;
  }
  QByteArray raw((rowBytes + 1) * rows + 1, '\0');  // one byte more: nothing may be left over
  uLongf size = static_cast<uLongf>(raw.size());
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                       reinterpret_cast<const Bytef*>(stream.constData()),
                       static_cast<uLong>(stream.size())),
            Z_OK);
  EXPECT_EQ(static_cast<qsizetype>(size), (rowBytes + 1) * rows);
}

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

// 256 colours still make a palette, in as few bits a pixel as they need;
// one more does not. Every pixel comes back, whichever it is.
TEST(PngPages, PaletteUpTo256ColoursThenRgb) {
  for (const int colours : {1, 2, 3, 4, 5, 16, 17, 256, 257}) {
    SCOPED_TRACE(colours);
    QImage image(101, 73, QImage::Format_RGB32);  // large enough for a palette to pay
    for (int i = 0; i < image.width() * image.height(); ++i) {
      const int c = i % colours;
      image.setPixel(i % image.width(), i / image.width(), qRgb(c & 255, c * 7 & 255, c >> 8));
    }
    const QByteArray png = EncodePng(image);
    EXPECT_EQ(Decode(png), image);
    const int depth = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
    EXPECT_EQ(ColourType(png), colours <= 256 ? kPalette : kRgb);
    EXPECT_EQ(BitDepth(png), depth);
    ExpectWellFormed(png, colours <= 256 ? (image.width() * depth + 7) / 8 : image.width() * 3,
                     image.height());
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

// The encoder filters the rows into the image's own memory; these shapes
// meet each way a filtered row can lie over the pixels: a single pixel, a
// single column (a filtered RGB row as long as its pixels), a single row,
// an image much wider than high (the first rows' filtered bytes reach into
// the row above, which the RGB filter still needs), an odd size. Each
// decodes to the image with every compressor and level the encoder offers.
TEST(PngPages, EveryCompressionDecodesToTheImageWhateverItsShape) {
  const std::vector<PngCompression> compressions = {
      {},
      {PngDeflater::kZlib, 0},
      {PngDeflater::kZlib, 1},
      {PngDeflater::kZlib, 9},
      {PngDeflater::kLibdeflate, 1},
      {PngDeflater::kLibdeflate, 6},
      {PngDeflater::kLibdeflate, 12},
      {PngDeflater::kSparse, 0},
  };
  for (const QSize size :
       {QSize(1, 1), QSize(1, 5000), QSize(5000, 1), QSize(4999, 3), QSize(97, 89)}) {
    for (const int colours : {2, 1000}) {
      const QImage image = Patterned(size, colours);
      const bool rgb = image.width() * image.height() > 256 && colours > 256;
      for (const PngCompression& c : compressions) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << ", " << colours
                                        << " colours, deflater " << static_cast<int>(c.deflater)
                                        << " level " << c.level);
        const QByteArray png = EncodePng(image, c);
        EXPECT_EQ(Decode(png), image);
        if (image.width() * image.height() > 4096) {  // not Qt's file of a tiny image
          EXPECT_EQ(ColourType(png), rgb ? kRgb : kPalette);
          ExpectWellFormed(png, rgb ? image.width() * 3 : (image.width() + 7) / 8, image.height());
        }
      }
    }
  }
}

TEST(PngPages, Adler32AsZlibHasIt) {
  std::vector<std::uint8_t> bytes(200003);
  std::uint32_t seed = 7;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    seed = seed * 1103515245u + 12345u;
    // Long runs of zeros, as on a page, between stretches of anything.
    bytes[i] = (i / 5000) % 3 == 0 ? 0 : static_cast<std::uint8_t>(seed >> 24);
  }
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8},
                                 std::size_t{65537}, bytes.size()}) {
    const uLong expected = adler32(1, bytes.data(), static_cast<uInt>(size));
    EXPECT_EQ(Adler32(1, bytes.data(), size), expected) << size;
    // The same in two parts.
    const std::size_t part = size / 3;
    EXPECT_EQ(Adler32(Adler32(1, bytes.data(), part), bytes.data() + part, size - part), expected)
        << size;
  }
  const std::vector<std::uint8_t> ones(100000, 0xff);  // the largest sums
  EXPECT_EQ(Adler32(1, ones.data(), ones.size()), adler32(1, ones.data(), 100000));
}

}  // namespace
}  // namespace pikoran
