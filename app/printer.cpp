#include "printer.h"

#include <QAbstractSpinBox>
#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QVariant>
#include <optional>

#include "error.h"
#include "qt_canvas.h"

namespace pikoran {

namespace {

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

class SystemPrinter final : public Printer {
 public:
  SystemPrinter() : printer_(QPrinter::HighResolution) {}

  void SetPortrait() override {
    BindDestination();
    printer_.setPageOrientation(QPageLayout::Portrait);
  }

  int PageHeight() override { return printer_.height(); }
  int PageWidth() override { return printer_.width(); }

  void SetTitle(const QString& title) override { printer_.setDocName(title); }

  void BeginDoc() override {
    if (painter_.isActive()) throw Error(kPrintingMessage);
    BindDestination();
    if (!painter_.begin(&printer_)) throw Error("印刷を開始できません");
    canvas_.emplace(painter_);
  }

  Canvas& PageCanvas() override {
    if (!canvas_) throw Error("印刷が開始されていません");
    return *canvas_;
  }

  void EndDoc() override {
    if (!painter_.isActive()) throw Error("印刷が開始されていません");
    canvas_.reset();
    painter_.end();
  }

  void Abort() override {
    if (!painter_.isActive()) return;
    canvas_.reset();
    printer_.abort();
    painter_.end();
  }

  void Setup(QWidget* parent) override {
    BindDestination();
    const PrinterSettings before(printer_);
    QPrintDialog dialog(&printer_, parent);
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
      before.RestoreTo(printer_);
      return;
    }
    printer_.setCopyCount(1);
    printer_.setPrintRange(QPrinter::AllPages);
    printer_.setOutputFileName(QString());
  }

 private:
  // Points the QPrinter at a real destination: the one chosen in set-up
  // while it exists, else the CUPS default. QPrinter would otherwise turn
  // quietly into a PDF writer, so a missing printer is caught here.
  void BindDestination() {
    const QString chosen = printer_.printerName();
    if (!chosen.isEmpty() && !QPrinterInfo::printerInfo(chosen).isNull()) return;
    const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
    if (fallback.isNull()) throw Error(kNoPrinterMessage);
    printer_.setOutputFormat(QPrinter::NativeFormat);
    printer_.setPrinterName(fallback.printerName());
  }

  QPrinter printer_;
  QPainter painter_;
  std::optional<QtCanvas> canvas_;
};

}  // namespace

std::unique_ptr<Printer> MakeSystemPrinter() { return std::make_unique<SystemPrinter>(); }

}  // namespace pikoran
