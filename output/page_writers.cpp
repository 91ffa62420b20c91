// SPDX-License-Identifier: MIT
#include "output/page_writers.h"

#include <sys/resource.h>

#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QSvgGenerator>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "output/output_files.h"
#include "output/page_pipeline.h"
#include "output/pdf_document.h"
#include "output/png_strips.h"
#include "output/progress.h"
#include "problem/error.h"
#include "qtcanvas/fonts.h"
#include "qtcanvas/qt_canvas.h"
#include "render/sheet.h"

namespace pikoran {

namespace {

// One page to draw: which sheet, and whether it is the answer sheet.
struct Page {
  const NumberedSheet* sheet;
  int kind;
};

std::vector<Page> PagesOf(const SheetJob& job, const std::vector<NumberedSheet>& sheets) {
  std::vector<Page> pages;
  for (const NumberedSheet& s : sheets) {
    pages.push_back({&s, 0});
    if (job.answers) pages.push_back({&s, 1});
  }
  return pages;
}

// `texts` (may be null) keeps the texts laid out from page to page: a run's
// pages draw the same numbers and words again and again.
void DrawPage(QPainter& painter, int width, int height, const NumberedSheet& sheet, int kind,
              const SheetJob& job, TextLayoutCache* texts = nullptr) {
  QtCanvas canvas(painter, texts);
  SheetInputs inputs{job.plan.options, sheet.SetFor(kind), sheet.number};
  inputs.layout = job.plan.layout;
  inputs.pairs = sheet.PairsToDraw();
  inputs.bigFrames = job.plan.bigFrames;
  inputs.calc = sheet.CalcToDraw();
  inputs.story = sheet.StoryToDraw();
  inputs.digital = sheet.DigitsToDraw();
  MakePrint(canvas, width, height, kind, inputs);
  canvas.Flush();
}

// The strips of page images in flight may take this much memory together;
// a strip larger than this is drawn one at a time.
constexpr qint64 kImageMemory = qint64{2} << 30;

// Under a limit on the process's address space (ulimit -v), a worker
// thread costs its stack and its own malloc arena, tens of megabytes of
// addresses, and loads its own fonts, which fontconfig does not survive
// when memory runs out there. Workers run only while at least two fit
// beside the program; else the calling thread draws every page.
constexpr qint64 kProgramAddresses = qint64{192} << 20;
constexpr qint64 kWorkerAddresses = qint64{96} << 20;

// 0: every page on the calling thread.
int WorkersFor(const SheetJob& job, int pages) {
  int workers = std::max(QThread::idealThreadCount(), 1);
  if (job.format == OutputFormat::Png) {
    const PngStrips strips;
    const qint64 strip =
        qint64{job.width} * (std::min(strips.rows, job.height) + 2 * strips.overlap) * 4;
    workers = static_cast<int>(std::clamp<qint64>(kImageMemory / strip, 1, workers));
  }
  struct rlimit addresses;
  if (getrlimit(RLIMIT_AS, &addresses) == 0 && addresses.rlim_cur != RLIM_INFINITY) {
    const qint64 limit = static_cast<qint64>(addresses.rlim_cur);
    const qint64 fit = std::max<qint64>(limit - kProgramAddresses, 0) / kWorkerAddresses;
    workers = fit < 2 ? 0 : static_cast<int>(std::min<qint64>(workers, fit));
  }
  return std::min(workers, pages);
}

// `strip` is the worker's own, kept from page to page: a fresh one would
// cost the system the time to hand over and clear its memory every page.
QByteArray PngPage(const SheetJob& job, const Page& page, QImage& strip) {
  return EncodePngStrips(
      PngStrips{QSize(job.width, job.height)},
      [&](QImage& into, int first) { DrawImageRows(job, *page.sheet, page.kind, into, first); },
      strip);
}

// What an SVG page says of a face of the sheet: the font it was laid out in
// here (the face name the sheet asks for resolves to it through the
// substitutions of fonts.h), then a generic family, so that any renderer
// draws it in that font or one of its kind, not in a Latin fallback.
struct SvgFace {
  QByteArray asked;  // the attribute as the SVG writer puts it
  QByteArray named;  // the attribute the page gets instead
};

// On the thread that starts the workers: asks the font database.
std::vector<SvgFace> SvgFaces() {
  const struct {
    std::string_view face;
    const char* generic;
  } faces[] = {{kSheetMinchoFace, "serif"}, {kSheetGothicFace, "sans-serif"}};
  std::vector<SvgFace> named;
  for (const auto& f : faces) {
    const QString face = QString::fromUtf8(f.face.data(), static_cast<qsizetype>(f.face.size()));
    // The canvas names the installed family the face stands for; asked by
    // that name, Qt sorts no faces to fall back on.
    const QString installed = InstalledFamily(face);
    const QString family = QFontInfo(QFont(installed)).family().toHtmlEscaped();
    named.push_back({"font-family=\"" + installed.toUtf8() + "\"",
                     "font-family=\"'" + family.toUtf8() + "', " + f.generic + "\""});
  }
  return named;
}

QByteArray SvgPage(const SheetJob& job, const Page& page, const std::vector<SvgFace>& faces) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(job.width, job.height));
  svg.setViewBox(QRect(0, 0, job.width, job.height));
  svg.setTitle(QStringLiteral("ﾋﾟｺﾗﾝ"));
  QPainter painter;
  if (!painter.begin(&svg)) throw Error("SVG output failed");
  DrawPage(painter, job.width, job.height, *page.sheet, page.kind, job);
  painter.end();
  for (const SvgFace& face : faces) bytes.replace(face.asked, face.named);
  return bytes;
}

// A paint engine that draws nothing. A page painted on it still lays out
// every text, which loads its fonts.
class NoPaintEngine : public QPaintEngine {
 public:
  NoPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawRects(const QRect*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawEllipse(const QRect&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPoints(const QPointF*, int) override {}
  void drawPoints(const QPoint*, int) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  Type type() const override { return QPaintEngine::User; }
};

// A PDF writer that makes no document: what is painted on it is laid out
// at its page's size and resolution, and goes nowhere.
class PdfLayoutOnly : public QPdfWriter {
 public:
  PdfLayoutOnly() : QPdfWriter(QString()) {}

 protected:
  QPaintEngine* paintEngine() const override { return &engine_; }

 private:
  mutable NoPaintEngine engine_;
};

// Lays out the first sheet's pages as on a PDF page, drawing nothing, so
// that every font the pages use is loaded before the file is opened: a
// process short of memory can die inside fontconfig loading one, and must
// leave no file then. No document is made: making one and finishing it
// (embedding its fonts, compressing its page) would cost a one-sheet run
// a fifth of its time.
void LoadPdfFonts(const SheetJob& job, const std::vector<Page>& pages) {
  PdfLayoutOnly page;
  page.setResolution(job.pdfDpi);
  page.setPageLayout(job.pdfPage);
  for (std::size_t i = 0; i < pages.size() && pages[i].sheet == pages.front().sheet; ++i) {
    QPainter painter;
    if (!painter.begin(&page)) throw Error("PDF output failed");
    DrawPage(painter, page.width(), page.height(), *pages[i].sheet, pages[i].kind, job);
  }
}

void WritePdf(const SheetJob& job, const std::string& path, const std::vector<Page>& pages,
              Progress& progress) {
  if (!pages.empty()) LoadPdfFonts(job, pages);
  OutputFiles files;
  files.Open(path);
  OutputDevice device(files);
  {
    std::optional<PdfDocument> pdf;
    try {
      pdf.emplace(device, job.pdfPage, job.pdfDpi, QStringLiteral("ﾋﾟｺﾗﾝ"));
    } catch (const Error& e) {
      files.Fail(e.what());
    }
    TextLayoutCache texts;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (i > 0) pdf->NewPage();
      DrawPage(pdf->Painter(), pdf->Width(), pdf->Height(), *pages[i].sheet, pages[i].kind, job,
               &texts);
      progress.Update(static_cast<int>(i) + 1);
    }
    pdf->Finish();
  }
  // The PDF writer goes on after a failed write; the device remembers it.
  device.Finish();
  files.Commit();
}

void WriteImages(const SheetJob& job, const std::string& path, const std::vector<Page>& pages,
                 Progress& progress, int workers) {
  const int count = static_cast<int>(pages.size());
  const std::vector<std::string> paths = OutputPaths(job.format, path, count);
  if (workers <= 0) workers = WorkersFor(job, count);
  OutputFiles files;
  LoadSheetFonts();  // before any worker draws
  const std::vector<SvgFace> faces =
      job.format == OutputFormat::Svg ? SvgFaces() : std::vector<SvgFace>();
  std::vector<QImage> strips(static_cast<std::size_t>(std::max(workers, 1)));
  int written = 0;
  MakePagesInOrder(
      count, workers, 2 * workers,
      [&](int i, int worker) {
        return job.format == OutputFormat::Png
                   ? PngPage(job, pages[i], strips[static_cast<std::size_t>(worker)])
                   : SvgPage(job, pages[i], faces);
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

QPageLayout DefaultPdfPage(QPageSize::PageSizeId paper) {
  return QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                     QPageLayout::Millimeter);
}

std::vector<std::string> OutputPaths(OutputFormat format, const std::string& path, int pages) {
  if (format == OutputFormat::Pdf || pages == 1 || path == "-") return {path};
  // The extension is what follows the last dot of the last path element.
  std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  std::vector<std::string> paths;
  for (int i = 1; i <= pages; ++i) {
    paths.push_back(path.substr(0, dot) + "-" + std::to_string(i) + path.substr(dot));
  }
  return paths;
}

void DrawImagePage(const SheetJob& job, const NumberedSheet& sheet, int kind, QImage& image) {
  const QSize size(job.width, job.height);
  if (image.size() != size || image.format() != QImage::Format_RGB32) {
    image = QImage(size, QImage::Format_RGB32);
    if (image.isNull()) {
      throw Error("not enough memory for a page of " + std::to_string(job.width) + " x " +
                  std::to_string(job.height) + " pixels");
    }
  }
  DrawImageRows(job, sheet, kind, image, 0);
}

void DrawImageRows(const SheetJob& job, const NumberedSheet& sheet, int kind, QImage& strip,
                   int top) {
  // White is 0xffffffff in RGB32: every byte 0xff, which memset writes
  // faster than QImage::fill does.
  std::memset(strip.bits(), 0xff, static_cast<std::size_t>(strip.sizeInBytes()));
  QPainter painter(&strip);
  painter.translate(0, -top);
  DrawPage(painter, job.width, job.height, sheet, kind, job);
}

void WriteSheets(const SheetJob& job, const std::string& path,
                 const std::vector<NumberedSheet>& sheets, Progress& progress, int workers) {
  const std::vector<Page> pages = PagesOf(job, sheets);
  if (job.format == OutputFormat::Pdf) {
    WritePdf(job, path, pages, progress);
  } else {
    WriteImages(job, path, pages, progress, workers);
  }
  progress.Finish();
}

}  // namespace pikoran
