#include "printer.h"

#include <QAbstractSpinBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

#include "error.h"
#include "qt_canvas.h"

namespace pikoran {

namespace {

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
    QPrintDialog dialog(&printer_, parent);
    // A job is one page, and a file chosen once would be overwritten by
    // every later job: no copies, page ranges or printing to a file.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    for (auto* copies : dialog.findChildren<QAbstractSpinBox*>(QStringLiteral("copies"))) {
      copies->setEnabled(false);
    }
    dialog.exec();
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
