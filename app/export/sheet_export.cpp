/*
 * Builds the run's numbered problem sets and turns them into JSON text or into PDF, PNG or SVG
 * files. MakeSheets comes first; its result goes to SheetsJson, WriteSheets or both. WriteSheets
 * expands the sheets into a flat page list, then WritePdf puts all pages into one file while
 * WriteImages gives each page its own. Both draw through DrawPage on a QtCanvas and write to a
 * QSaveFile, whose target name is touched only by Commit. Failures to open, draw or commit surface
 * as Error.
 */
#include "sheet_export.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QSvgGenerator>
#include <cstdio>
#include <memory>

#include "error.h"
#include "make_data.h"
#include "number_text.h"
#include "qt_canvas.h"
#include "random_source.h"
#include "sheet.h"

namespace pikoran {

namespace {

ProblemSet ChosenSet(const std::vector<ChosenTime>& times, int characterIndex) {
  ProblemSet set;
  for (const ChosenTime& t : times) {
    AppendProblem(set, IntToStr(t.hour), IntToStr(t.minute), characterIndex);
  }
  return set;
}

// Bytes from 0x80 up pass through unchanged, so UTF-8 input stays UTF-8; only quotes, backslashes
// and control characters are escaped.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    // Where char is signed, a UTF-8 byte such as 0xE3 is negative and would pass the < 0x20 test
    // below without this cast.
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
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
  // Borrowed from the vector given to PagesOf, which must outlive the page and not reallocate.
  const NumberedSheet* sheet;
  // 0 for the problem sheet, 1 for the answer sheet; handed on to MakePrint.
  int kind;
};

std::vector<Page> PagesOf(const ExportOptions& options, const std::vector<NumberedSheet>& sheets) {
  std::vector<Page> pages;
  // Must stay a reference: the pages keep &s, and a copy would be gone after each iteration.
  for (const NumberedSheet& s : sheets) {
    pages.push_back({&s, 0});
    if (options.answers) pages.push_back({&s, 1});
  }
  return pages;
}

void DrawPage(QPainter& painter, int width, int height, const Page& page,
              const ExportOptions& options) {
  QtCanvas canvas(painter);
  const SheetInputs inputs{options.worksheet, page.sheet->set, page.sheet->number};
  MakePrint(canvas, width, height, page.kind, inputs);
}

// Destroying the returned file without a commit discards what was written and leaves an existing
// target as it was.
std::unique_ptr<QSaveFile> OpenForWriting(const std::string& path) {
  auto file = std::make_unique<QSaveFile>(QString::fromStdString(path));
  if (!file->open(QIODevice::WriteOnly)) {
    throw Error("cannot write '" + path + "': " + file->errorString().toStdString());
  }
  return file;
}

void Commit(QSaveFile& file, const std::string& path) {
  if (!file.commit()) {
    throw Error("cannot write '" + path + "': " + file.errorString().toStdString());
  }
}

void WritePdf(const ExportOptions& options, const std::vector<Page>& pages) {
  const std::string path = *options.output;
  auto file = OpenForWriting(path);
  {
    QPdfWriter writer(file.get());
    writer.setResolution(600);
    writer.setTitle(QStringLiteral("ﾋﾟｺﾗﾝ"));
    writer.setCreator(QStringLiteral("pikoran-sheet"));
    // The margins shrink writer.width() and height(), the area the page is laid out in: A4 with 10
    // mm margins is 190 mm wide, about 4490 pixels at 600 dpi.
    writer.setPageLayout(QPageLayout(
        PageSizeOf(options.paper), QPageLayout::Portrait,
        QMarginsF(options.marginMm, options.marginMm, options.marginMm, options.marginMm),
        QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) throw Error("cannot write '" + path + "': PDF output failed");
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // begin() has already opened the first page, so a call for page 0 would leave a blank one in
      // front.
      if (i > 0) writer.newPage();
      DrawPage(painter, writer.width(), writer.height(), pages[i], options);
    }
    // Ending the painter writes the closing part of the PDF, so it has to come before Commit.
    painter.end();
  }
  Commit(*file, path);
}

void WriteImages(const ExportOptions& options, const std::vector<Page>& pages) {
  const std::vector<std::string> paths = OutputPaths(options, static_cast<int>(pages.size()));
  // Keeps every file open and uncommitted until all pages are drawn; a throw in the loop discards
  // them all.
  std::vector<std::unique_ptr<QSaveFile>> files;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    files.push_back(OpenForWriting(paths[i]));
    QSaveFile& file = *files.back();
    if (options.format == OutputFormat::Png) {
      QImage image(options.width, options.height, QImage::Format_RGB32);
      // A new QImage has uninitialised pixels, and the sheet needs a white ground.
      image.fill(Qt::white);
      QPainter painter(&image);
      DrawPage(painter, options.width, options.height, pages[i], options);
      painter.end();
      if (!image.save(&file, "PNG"))
        throw Error("cannot write '" + paths[i] + "': PNG output failed");
    } else {
      QSvgGenerator svg;
      svg.setOutputDevice(&file);
      svg.setSize(QSize(options.width, options.height));
      // Matching the view box to the size makes one canvas pixel one SVG user unit.
      svg.setViewBox(QRect(0, 0, options.width, options.height));
      svg.setTitle(QStringLiteral("ﾋﾟｺﾗﾝ"));
      QPainter painter;
      if (!painter.begin(&svg)) throw Error("cannot write '" + paths[i] + "': SVG output failed");
      DrawPage(painter, options.width, options.height, pages[i], options);
      painter.end();
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) Commit(*files[i], paths[i]);
}

}  // namespace

std::vector<NumberedSheet> MakeSheets(const ExportOptions& options) {
  std::vector<NumberedSheet> sheets;
  // One source serves all sheets, so each continues the sequence where the last stopped. The test
  // is for presence: an explicit seed of 0 is used, not replaced by the clock.
  SeededRandom random(options.seed ? *options.seed : ClockSeed());
  std::int32_t number = options.number;
  for (int i = 0; i < options.sheets; ++i) {
    NumberedSheet sheet{number, {}};
    if (options.times.empty()) {
      MakeData(options.worksheet, random, sheet.set);
    } else {
      sheet.set = ChosenSet(options.times, options.worksheet.CharacterIndex);
    }
    sheets.push_back(std::move(sheet));
    number = WrappingIncrement(number);
  }
  return sheets;
}

std::string SheetsJson(const std::vector<NumberedSheet>& sheets) {
  std::string json = "{\"sheets\": [";
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    const ProblemSet& set = sheets[s].set;
    json += s ? ", " : "";
    json += "{\"number\": " + IntToStr(sheets[s].number) + ", \"problems\": [";
    // HourList sets the count, so the other three lists must be at least as long. Hours and
    // minutes go out unquoted and must therefore be plain decimal text.
    for (std::size_t k = 0; k < set.HourList.size(); ++k) {
      json += k ? ", " : "";
      json += "{\"hour\": " + set.HourList[k] + ", \"minute\": " + set.MinuteList[k] +
              ", \"answer\": " + JsonString(set.AnsList[k]) +
              ", \"blank\": " + JsonString(set.BlankList[k]) + "}";
    }
    json += "]}";
  }
  return json + "]}\n";
}

std::vector<std::string> OutputPaths(const ExportOptions& options, int pages) {
  const std::string& path = *options.output;
  if (options.format == OutputFormat::Pdf || pages == 1) return {path};
  // Splits at the last dot: "a.b.png" with two pages gives "a.b-1.png" and "a.b-2.png". The path
  // needs an extension here, since substr throws when no dot is found.
  const std::size_t dot = path.rfind('.');
  std::vector<std::string> paths;
  for (int i = 1; i <= pages; ++i) {
    paths.push_back(path.substr(0, dot) + "-" + std::to_string(i) + path.substr(dot));
  }
  return paths;
}

// Requires options.output to be set, as the writers dereference it unchecked.
void WriteSheets(const ExportOptions& options, const std::vector<NumberedSheet>& sheets) {
  const std::vector<Page> pages = PagesOf(options, sheets);
  if (options.format == OutputFormat::Pdf) {
    WritePdf(options, pages);
  } else {
    WriteImages(options, pages);
  }
}

}  // namespace pikoran
