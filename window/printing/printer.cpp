// SPDX-License-Identifier: MIT
#include "window/printing/printer.h"

#include <QAbstractSpinBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QVariant>
#include <memory>
#include <optional>

#include "output/sheet_job.h"
#include "problem/error.h"
#include "qtcanvas/qt_canvas.h"
#include "window/printing/print_server.h"

namespace pikoran {

namespace {

constexpr const char* kCannotStart = "印刷を開始できません";

// The print engine property under which Qt's CUPS engine keeps the job
// options the dialog's printer properties set (page set, PPD choices).
constexpr auto kCupsOptions = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);

// Everything the printer set-up dialog can change on the printer, so that
// a cancelled dialog leaves the printer as it found it. Qt's dialog moves
// the printer to whichever destination is picked in its list, and its
// properties dialog writes paper and options, before OK or Cancel.
struct PrinterSettings {
  explicit PrinterSettings(QPrinter& printer)
      : name(printer.printerName()),
        layout(printer.pageLayout()),
        source(printer.paperSource()),
        duplex(printer.duplex()),
        color(printer.colorMode()),
        copies(printer.copyCount()),
        collate(printer.collateCopies()),
        order(printer.pageOrder()),
        cupsOptions(printer.printEngine()->property(kCupsOptions)) {}

  void RestoreTo(QPrinter& printer) const {
    // The destination first: choosing it resets the rest to its defaults.
    printer.setPrinterName(name);
    printer.setPageLayout(layout);
    printer.setPaperSource(source);
    printer.setDuplex(duplex);
    printer.setColorMode(color);
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    printer.setPageOrder(order);
    printer.printEngine()->setProperty(kCupsOptions, cupsOptions);
  }

  QString name;
  QPageLayout layout;
  QPrinter::PaperSource source;
  QPrinter::DuplexMode duplex;
  QPrinter::ColorMode color;
  int copies;
  bool collate;
  QPrinter::PageOrder order;
  QVariant cupsOptions;
};

// The job options Qt's own CUPS printing would send for these settings.
JobOptions OptionsOf(QPrinter& printer) {
  JobOptions options;
  options.emplace_back("media", printer.pageLayout().pageSize().key().toStdString());
  switch (printer.duplex()) {
    case QPrinter::DuplexLongSide:
      options.emplace_back("sides", "two-sided-long-edge");
      break;
    case QPrinter::DuplexShortSide:
      options.emplace_back("sides", "two-sided-short-edge");
      break;
    case QPrinter::DuplexAuto:
      options.emplace_back("sides", printer.pageLayout().orientation() == QPageLayout::Portrait
                                        ? "two-sided-long-edge"
                                        : "two-sided-short-edge");
      break;
    case QPrinter::DuplexNone:
      options.emplace_back("sides", "one-sided");
      break;
  }
  // The choices of the printer's properties, as name, value, name, ...
  const QStringList pairs = printer.printEngine()->property(kCupsOptions).toStringList();
  for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
    options.emplace_back(pairs[i].toStdString(), pairs[i + 1].toStdString());
  }
  return options;
}

// Prints through CUPS: the page is drawn by Qt at the printer's resolution
// and page layout into a PDF file of its own, which is then handed to the
// destination as one job (print_server.h), so that a refused job is known.
class SystemPrinter final : public Printer {
 public:
  void SetPortrait() override {
    Bind(/*forSetUp=*/false);
    printer_->setPageOrientation(QPageLayout::Portrait);
  }

  int PageHeight() override { return Device().height(); }
  int PageWidth() override { return Device().width(); }

  void SetTitle(const QString& title) override { Device().setDocName(title); }

  void BeginDoc() override {
    if (painter_.isActive()) throw Error(kPrintingMessage);
    QPrinter& printer = Device();
    job_ =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/pikoran-XXXXXX.job"));
    if (!job_->open()) {
      job_.reset();
      throw Error(kCannotStart);
    }
    job_->close();
    // Not ending in ".pdf", so Qt keeps printing for the printer, into the file.
    printer.setOutputFileName(job_->fileName());
    if (!painter_.begin(&printer)) {
      EndJobFile();
      throw Error(kCannotStart);
    }
    canvas_.emplace(painter_);
  }

  Canvas& PageCanvas() override {
    if (!canvas_) throw Error("印刷が開始されていません");
    return *canvas_;
  }

  void NewPage() override {
    if (!painter_.isActive()) throw Error("印刷が開始されていません");
    canvas_.reset();  // draws what it holds back on the page it ends
    if (!Device().newPage()) throw Error(kCannotStart);
    canvas_.emplace(painter_);
  }

  void EndDoc() override {
    if (!painter_.isActive()) throw Error("印刷が開始されていません");
    canvas_.reset();
    const bool written = painter_.end();
    QPrinter& printer = Device();
    const QString file = job_->fileName();
    const auto cleanUp = qScopeGuard([this] { EndJobFile(); });
    if (!written) throw Error(kCannotStart);
    SubmitJob(printer.printerName(), file, printer.docName(), OptionsOf(printer));
  }

  void Abort() override {
    if (!painter_.isActive()) return;
    canvas_.reset();
    printer_->abort();
    painter_.end();
    EndJobFile();
  }

  void Setup(QWidget* parent) override {
    Bind(/*forSetUp=*/true);
    QPrinter& printer = Device();
    const PrinterSettings before(printer);
    QPrintDialog dialog(&printer, parent);
    // A job is one page, and a file chosen once would be overwritten by
    // every later job: no copies, page ranges or printing to a file.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // The page of copies and page ranges has nothing to choose for a
    // one-page job: it is left out.
    for (auto* copies : dialog.findChildren<QAbstractSpinBox*>(QStringLiteral("copies"))) {
      copies->setEnabled(false);
      for (auto* tabs : dialog.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
          if (tabs->widget(i)->isAncestorOf(copies)) tabs->setTabVisible(i, false);
        }
      }
    }
    // The dialog chooses settings and prints nothing: it is the set-up
    // dialog, confirmed with OK.
    dialog.setWindowTitle(QStringLiteral("印刷設定"));
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>()) {
      if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
        ok->setText(QStringLiteral("OK"));
    }
    if (dialog.exec() != QDialog::Accepted) {
      before.RestoreTo(printer);
      return;
    }
    chosen_ = printer.printerName();
    chosenPage_ = printer.pageLayout();
    chosenPage_->setOrientation(QPageLayout::Portrait);
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setOutputFileName(QString());
  }

  std::optional<QPageLayout> ChosenPage() const override { return chosenPage_; }

 private:
  QPrinter& Device() {
    if (!printer_) throw Error(kNoPrinterMessage);
    return *printer_;
  }

  // Points the QPrinter at a real destination, after making sure the print
  // server answers (every CUPS call after this one would otherwise wait a
  // minute): the printer chosen in set-up, or the CUPS default. A chosen
  // printer that has gone is an error until another one is chosen, never
  // quietly replaced; set-up itself then opens on the default. QPrinter
  // would turn quietly into a PDF writer without any destination, so a
  // missing printer is caught here too.
  void Bind(bool forSetUp) {
    if (!PrintServerAnswers()) throw Error(kNoServerMessage);
    if (!printer_) printer_.emplace(QPrinter::HighResolution);
    QString name = chosen_;
    if (!name.isEmpty() && QPrinterInfo::printerInfo(name).isNull()) {
      if (!forSetUp) {
        throw Error(PrinterNotFoundMessage(name) + "。印刷設定で選び直してください");
      }
      name.clear();
    }
    if (name.isEmpty()) {
      const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
      if (fallback.isNull()) throw Error(kNoPrinterMessage);
      name = fallback.printerName();
    }
    if (printer_->outputFormat() != QPrinter::NativeFormat || printer_->printerName() != name) {
      printer_->setOutputFormat(QPrinter::NativeFormat);
      printer_->setPrinterName(name);
    }
    printer_->setResolution(kPageDpi);
  }

  void EndJobFile() {
    if (printer_) printer_->setOutputFileName(QString());
    job_.reset();
  }

  // Created once the print server has answered: making it asks CUPS.
  std::optional<QPrinter> printer_;
  QString chosen_;                         // the printer chosen in set-up; empty: the CUPS default
  std::optional<QPageLayout> chosenPage_;  // its page, as confirmed
  std::unique_ptr<QTemporaryFile> job_;    // the page of the open job, as PDF
  QPainter painter_;
  std::optional<QtCanvas> canvas_;
};

}  // namespace

std::unique_ptr<Printer> MakeSystemPrinter() { return std::make_unique<SystemPrinter>(); }

}  // namespace pikoran
