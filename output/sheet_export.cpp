/*
 * Turns the export options into numbered sheets and the sheets into files. MakeSheets builds the
 * problem sets; WriteSheets lists their pages and sends them down one of two paths. A PDF is drawn
 * page after page by one painter into one file, while PNG and SVG pages are made by workers as
 * byte arrays and handed on to be written. Both paths draw through DrawPage and write through
 * OutputFiles, whose Commit comes only after the last page. The page list points into the caller's
 * sheets, which must therefore stay in place until the writing ends.
 */
#include "output/sheet_export.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QSvgGenerator>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "output/output_files.h"
#include "output/page_pipeline.h"
#include "output/png_encoder.h"
#include "output/progress.h"
#include "problem/elapsed.h"
#include "problem/error.h"
#include "problem/make_data.h"
#include "problem/number_text.h"
#include "problem/random_source.h"
#include "qtcanvas/qt_canvas.h"
#include "render/sheet.h"

namespace pikoran {

namespace {

ProblemSet ChosenSet(const std::vector<ChosenTime>& times, int characterIndex) {
  ProblemSet set;
  for (const ChosenTime& t : times) {
    AppendProblem(set, IntToStr(t.hour), IntToStr(t.minute), characterIndex);
  }
  return set;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test for control
    // characters below without this cast.
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      // Room for the six characters of the escape and the closing null.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

QPageSize PageSizeOf(Paper paper) {
  switch (paper) {
    case Paper::B5:
      return QPageSize(QPageSize::B5);
    case Paper::Letter:
      return QPageSize(QPageSize::Letter);
    case Paper::A4:
      break;
  }
  return QPageSize(QPageSize::A4);
}

// One page to draw: which sheet, and whether it is the answer sheet.
struct Page {
  // Borrowed from the vector given to PagesOf; it dangles if that vector is resized or destroyed.
  const NumberedSheet* sheet;
  int kind;
};

// An answer page directly follows its problem page: with answers, the second sheet gives the third
// and fourth pages.
std::vector<Page> PagesOf(const ExportOptions& options, const std::vector<NumberedSheet>& sheets) {
  std::vector<Page> pages;
  for (const NumberedSheet& s : sheets) {
    pages.push_back({&s, 0});
    if (options.answers) pages.push_back({&s, 1});
  }
  return pages;
}

// Shared by all formats. `width` and `height` are in the painter's own units: pixels for an image,
// view box units for SVG, dots at the writer's resolution for PDF.
void DrawPage(QPainter& painter, int width, int height, const NumberedSheet& sheet, int kind,
              const ExportOptions& options) {
  QtCanvas canvas(painter);
  SheetInputs inputs{options.worksheet, sheet.SetFor(kind), sheet.number};
  inputs.layout = options.layout;
  MakePrint(canvas, width, height, kind, inputs);
}

// Page images in flight may take this much memory together; a page larger
// than this is drawn one at a time.
constexpr qint64 kImageMemory = qint64{2} << 30;

// For PNG the memory limit can lower the count: a page of 4960 x 7016 pixels takes 139,197,440
// bytes, so at most 15 fit into 2 GiB. SVG pages have no such image and are bound only by threads
// and pages.
int WorkersFor(const ExportOptions& options, int pages) {
  // At least 1, which also keeps the clamp below valid: its upper bound must not be under its
  // lower one.
  int workers = std::max(QThread::idealThreadCount(), 1);
  if (options.format == OutputFormat::Png) {
    // Widened before multiplying, as the product can exceed an int.
    const qint64 image = qint64{options.width} * options.height * 4;
    workers = static_cast<int>(std::clamp<qint64>(kImageMemory / image, 1, workers));
  }
  return std::min(workers, pages);
}

// `image` is the worker's own, kept from page to page: a fresh one would
// cost the system the time to hand over and clear its memory every page.
QByteArray PngPage(const ExportOptions& options, const Page& page, QImage& image) {
  DrawImagePage(options, *page.sheet, page.kind, image);
  return EncodePng(image);
}

QByteArray SvgPage(const ExportOptions& options, const Page& page) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(options.width, options.height));
  svg.setViewBox(QRect(0, 0, options.width, options.height));
  svg.setTitle(QStringLiteral("ﾋﾟｺﾗﾝ"));
  QPainter painter;
  if (!painter.begin(&svg)) throw Error("SVG output failed");
  DrawPage(painter, options.width, options.height, *page.sheet, page.kind, options);
  // The generator writes its document to the buffer when painting ends, so this must come before
  // `bytes` is returned.
  painter.end();
  return bytes;
}

void WritePdf(const ExportOptions& options, const std::vector<Page>& pages, Progress& progress) {
  OutputFiles files;
  files.Open(*options.output);
  QFile device;
  // The device only borrows the descriptor: DontCloseHandle leaves it open after close(), for
  // `files` to finish with.
  if (!device.open(files.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
    files.Fail(device.errorString().toStdString());
  }
  {
    // The block destroys the writer before the device is checked for errors. The painter is
    // declared after the writer, so it goes first even when an exception leaves the block.
    QPdfWriter writer(&device);
    writer.setResolution(600);
    writer.setTitle(QStringLiteral("ﾋﾟｺﾗﾝ"));
    writer.setCreator(QStringLiteral("pikoran-sheet"));
    // The writer's width() and height() then measure the area inside the margins: A4 is 210 mm
    // wide, so margins of 10 mm leave 190 mm, about 4488 dots at 600 dpi.
    writer.setPageLayout(QPageLayout(
        PageSizeOf(options.paper), QPageLayout::Portrait,
        QMarginsF(options.marginMm, options.marginMm, options.marginMm, options.marginMm),
        QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) files.Fail("PDF output failed");
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // begin() has already started the first page; a call before it would leave a blank one.
      if (i > 0) writer.newPage();
      DrawPage(painter, writer.width(), writer.height(), *pages[i].sheet, pages[i].kind, options);
      progress.Update(static_cast<int>(i) + 1);
    }
    painter.end();
  }
  // The PDF writer goes on after a failed write; the device remembers it.
  if (!device.flush() || device.error() != QFileDevice::NoError) {
    files.Fail(device.errorString().toStdString());
  }
  device.close();
  files.Commit();
}

// `workers` of 0 or less lets WorkersFor choose.
void WriteImages(const ExportOptions& options, const std::vector<Page>& pages, Progress& progress,
                 int workers) {
  const int count = static_cast<int>(pages.size());
  const std::vector<std::string> paths = OutputPaths(options, count);
  if (workers <= 0) workers = WorkersFor(options, count);
  OutputFiles files;
  // One image per worker number, allocated when that worker first draws a PNG page; for SVG they
  // stay null.
  std::vector<QImage> images(static_cast<std::size_t>(workers));
  // Pages written so far, kept outside the callbacks so that the last one can report the count
  // again when no new page has been written.
  int written = 0;
  MakePagesInOrder(
      count, workers, 2 * workers,
      [&](int i, int worker) {
        return options.format == OutputFormat::Png
                   ? PngPage(options, pages[i], images[static_cast<std::size_t>(worker)])
                   : SvgPage(options, pages[i]);
      },
      [&](int i, const QByteArray& bytes) {
        files.Open(paths[i]);
        files.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        files.Close();
        progress.Update(written = i + 1);
      },
      [&] { progress.Update(written); });
  files.Commit();
}

}  // namespace

// One random source runs through all the sheets, so a seed fixes the run as a whole. Chosen times
// draw nothing from it: each sheet then gets the same times, under its own number.
std::vector<NumberedSheet> MakeSheets(const ExportOptions& options) {
  std::vector<NumberedSheet> sheets;
  SeededRandom random(options.seed ? *options.seed : ClockSeed());
  std::int32_t number = options.number;
  for (int i = 0; i < options.sheets; ++i) {
    NumberedSheet sheet{number, {}, 0, {}};
    if (options.times.empty()) {
      MakeData(options.worksheet, random, sheet.set);
      // MakeData is not told the layout; the set is cut to the layout's cells only afterwards.
      sheet.set.KeepFirst(static_cast<std::size_t>(options.layout.Cells()));
    } else {
      sheet.set = ChosenSet(options.times, options.worksheet.CharacterIndex);
    }
    // Works on the set from either branch above and replaces it, so `results` is filled only when
    // `elapsed` is not 0.
    if (options.elapsed != 0) {
      ElapsedSheets elapsed =
          MakeElapsed(sheet.set, options.elapsed, options.worksheet.CharacterIndex);
      sheet.set = std::move(elapsed.problem);
      sheet.results = std::move(elapsed.answer);
      sheet.elapsed = options.elapsed;
    }
    sheets.push_back(std::move(sheet));
    number = WrappingIncrement(number);
  }
  return sheets;
}

// Hours and minutes go in unquoted, so their strings must be valid JSON numbers. HourList sets the
// count; the other lists must be at least as long.
std::string SheetsJson(const std::vector<NumberedSheet>& sheets) {
  std::string json = "{\"sheets\": [";
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    const NumberedSheet& sheet = sheets[s];
    const ProblemSet& set = sheet.set;
    json += s ? ", " : "";
    json += "{\"number\": " + IntToStr(sheet.number);
    if (sheet.elapsed != 0) json += ", \"elapsed\": " + IntToStr(sheet.elapsed);
    json += ", \"problems\": [";
    for (std::size_t k = 0; k < set.HourList.size(); ++k) {
      json += k ? ", " : "";
      json += "{\"hour\": " + set.HourList[k] + ", \"minute\": " + set.MinuteList[k] +
              ", \"answer\": " + JsonString(set.AnsList[k]) +
              ", \"blank\": " + JsonString(set.BlankList[k]);
      if (sheet.elapsed != 0) {
        // Results match the problems by index, and are read only for sheets with elapsed time,
        // which have them.
        const ProblemSet& r = sheet.results;
        json += ", \"result\": {\"hour\": " + r.HourList[k] + ", \"minute\": " + r.MinuteList[k] +
                ", \"answer\": " + JsonString(r.AnsList[k]) + "}";
      }
      json += "}";
    }
    json += "]}";
  }
  return json + "]}\n";
}

// `options.output` must be set. Three PNG pages to "out/sheet.png" give "out/sheet-1.png" to
// "out/sheet-3.png"; a single page keeps the path as given.
std::vector<std::string> OutputPaths(const ExportOptions& options, int pages) {
  const std::string& path = *options.output;
  if (options.format == OutputFormat::Pdf || pages == 1 || path == "-") return {path};
  // The extension is what follows the last dot of the last path element.
  std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // With no extension the number goes at the end: in "my.dir/sheet" the last dot is before the
  // slash, so the first path is "my.dir/sheet-1".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  std::vector<std::string> paths;
  for (int i = 1; i <= pages; ++i) {
    paths.push_back(path.substr(0, dot) + "-" + std::to_string(i) + path.substr(dot));
  }
  return paths;
}

// Reuses `image` when size and format already fit. The whole image is then painted white, as it
// may still hold the page before.
void DrawImagePage(const ExportOptions& options, const NumberedSheet& sheet, int kind,
                   QImage& image) {
  const QSize size(options.width, options.height);
  if (image.size() != size || image.format() != QImage::Format_RGB32) {
    image = QImage(size, QImage::Format_RGB32);
    // QImage reports a failed allocation by being null, not by throwing.
    if (image.isNull()) {
      throw Error("not enough memory for a page of " + std::to_string(options.width) + " x " +
                  std::to_string(options.height) + " pixels");
    }
  }
  // White is 0xffffffff in RGB32: every byte 0xff, which memset writes
  // faster than QImage::fill does.
  std::memset(image.bits(), 0xff, static_cast<std::size_t>(image.sizeInBytes()));
  QPainter painter(&image);
  DrawPage(painter, options.width, options.height, sheet, kind, options);
}

// `workers` has no effect on a PDF. If writing throws, Finish() is not reached here and the
// destructor of `progress` wipes the line instead.
void WriteSheets(const ExportOptions& options, const std::vector<NumberedSheet>& sheets,
                 Progress& progress, int workers) {
  const std::vector<Page> pages = PagesOf(options, sheets);
  if (options.format == OutputFormat::Pdf) {
    WritePdf(options, pages, progress);
  } else {
    WriteImages(options, pages, progress, workers);
  }
  progress.Finish();
}

// `pages` must be the count that was written, since the paths are worked out anew from it. Six
// pages to "a.png" read "wrote 6 pages to a-1.png ... a-6.png".
std::string WroteLine(const ExportOptions& options, int pages) {
  const std::vector<std::string> paths = OutputPaths(options, pages);
  const std::string where = paths.front() == "-" ? "standard output"
                            : paths.size() == 1  ? paths.front()
                                                 : paths.front() + " ... " + paths.back();
  return "wrote " + std::to_string(pages) + (pages == 1 ? " page" : " pages") + " to " + where;
}

}  // namespace pikoran
