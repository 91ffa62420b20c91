// SPDX-License-Identifier: MIT
#include "window/printing/printer.h"

#include <QAbstractSpinBox>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QVariant>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/pdf_document.h"
#include "output/sheet_job.h"
#include "problem/error.h"
#include "qtcanvas/qt_canvas.h"
#include "window/printing/hand_over.h"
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
  // Qt's own printing made the page grey for a printer set to grey; the
  // page is drawn in colour, so the printer is told.
  if (printer.colorMode() == QPrinter::GrayScale) {
    options.emplace_back("print-color-mode", "monochrome");
  }
  // The choices of the printer's properties, as name, value, name, ...
  const QStringList pairs = printer.printEngine()->property(kCupsOptions).toStringList();
  for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
    options.emplace_back(pairs[i].toStdString(), pairs[i + 1].toStdString());
  }
  return options;
}

// The job's copies: the server makes them (one document sent, however many
// copies), each copy the whole document in order, so that a class set
// comes out set after set: asked in IPP's words, and as CUPS's lp asks
// for collated copies (collate=true). They replace any the printer's
// properties set.
void AddCopies(JobOptions& options, int copies) {
  std::erase_if(options, [](const auto& option) {
    const QString name = QString::fromStdString(option.first);
    return name == QLatin1String("copies") || name == QLatin1String("multiple-document-handling") ||
           name.compare(QLatin1String("collate"), Qt::CaseInsensitive) == 0;
  });
  options.emplace_back("copies", std::to_string(copies));
  if (copies > 1) {
    options.emplace_back("multiple-document-handling", "separate-documents-collated-copies");
    options.emplace_back("collate", "true");
  }
}

// Takes back, in the background, what a job given up left on the server,
// for a few minutes at most and not after the program ends.
void TakeBackLater(const JobHandOver& handOver, const HandOverTask& task) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  TakeBack(
      handOver, [&task, end] { return !task.Closing() && std::chrono::steady_clock::now() < end; },
      std::chrono::seconds(1));
}

// Says, once the window gave up waiting for `handOver` or a connection
// broke on the way (`failure`), what the server says became of the job;
// takes back in the background what it may still leave there.
void Conclude(const JobHandOver& handOver, HandOverTask& task, std::exception_ptr failure) {
  // Given up, the failure the give-up caused in libcups says nothing.
  const bool givenUp = !task.Wanted();
  if (givenUp) failure = nullptr;
  const bool cancel = givenUp && task.Cancelled();
  const JobVerdict verdict =
      JudgeJob(handOver, cancel, For(kVerdictWait, [&task] { return !task.Closing(); }));
  const auto error = [](const std::string& message) {
    return std::make_exception_ptr(Error(message));
  };
  std::exception_ptr result;
  bool takeBack = false;
  switch (verdict.kind) {
    case JobVerdict::Printed:
      break;
    case JobVerdict::Unknown:
      result = std::make_exception_ptr(PrintUnconfirmed());
      // What the user cancelled is still taken back if the server answers.
      takeBack = cancel;
      break;
    case JobVerdict::Cancelled:
      result =
          failure ? failure : error(cancel ? kCancelledMessage : NoAnswerMessage(handOver.printer));
      break;
    case JobVerdict::Ended:
      result = failure ? failure
               : cancel && verdict.state == "canceled"
                   ? error(kCancelledMessage)
                   : error(JobEndedMessage(handOver.printer, handOver.job, verdict.state));
      break;
    case JobVerdict::NotMade:
      result = failure ? failure : error(cancel ? kCancelledMessage : kNoServerMessage);
      break;
    case JobVerdict::NotSent:
      result = failure ? failure : error(NotPrintedMessage(handOver.printer));
      takeBack = true;
      break;
  }
  task.Conclude(result);
  if (takeBack) TakeBackLater(handOver, task);
}

// Prints through CUPS. The page is drawn on the window's thread into a PDF
// in memory, with the printer's page layout and resolution (the page this
// object describes), by the PDF writer the saved PDFs share; only asking
// the server and handing it the document run on a thread of their own
// (hand_over.h), with libcups itself (print_server.h), so that a refused
// job is known and a server that stops answering never holds the window.
class SystemPrinter final : public Printer {
 public:
  explicit SystemPrinter(const HandOverLimits& limits)
      : limits_(limits), closing_(std::make_shared<std::atomic<bool>>(false)) {}

  ~SystemPrinter() override {
    // Work taking back a job given up stops waiting for the server.
    closing_->store(true);
    WaitForHandOvers(std::chrono::seconds(2));
  }

  void SetPortrait() override {
    Bind(/*forSetUp=*/false);
    printer_->setPageOrientation(QPageLayout::Portrait);
  }

  int PageHeight() override { return Device().height(); }
  int PageWidth() override { return Device().width(); }

  void SetTitle(const QString& title) override { Device().setDocName(title); }

  void SetCopies(int copies) override {
    if (copies < 1 || copies > kMostCopies) throw Error("部数は 1 から 99 までです");
    copies_ = copies;
  }

  void BeginDoc() override {
    if (document_) throw Error(kPrintingMessage);
    QPrinter& printer = Device();
    pdf_ = std::make_unique<QBuffer>();
    pdf_->open(QIODevice::WriteOnly);
    try {
      document_.emplace(*pdf_, printer.pageLayout(), printer.resolution(), printer.docName());
    } catch (const Error&) {
      pdf_.reset();
      throw Error(kCannotStart);
    }
    canvas_.emplace(document_->Painter(), &texts_);
  }

  Canvas& PageCanvas() override {
    if (!canvas_) throw Error("印刷が開始されていません");
    return *canvas_;
  }

  void NewPage() override {
    if (!document_) throw Error("印刷が開始されていません");
    canvas_->Flush();  // what it holds back, on the page it ends
    canvas_.reset();
    document_->NewPage();
    canvas_.emplace(document_->Painter(), &texts_);
  }

  void EndDoc() override {
    if (!document_) throw Error("印刷が開始されていません");
    canvas_->Flush();
    canvas_.reset();
    document_->Finish();
    document_.reset();
    QPrinter& printer = Device();
    auto handOver = std::make_shared<JobHandOver>();
    handOver->printer = printer.printerName();
    handOver->title = printer.docName();
    handOver->options = OptionsOf(printer);
    AddCopies(handOver->options, copies_);
    handOver->pdf = pdf_->buffer();
    pdf_.reset();
    try {
      HandOver(handOver);
    } catch (const HandOverAbandoned&) {
      // The server's word never came: the sheet may have printed only if
      // the whole document went out.
      if (handOver->documentSent.load()) throw PrintUnconfirmed();
      throw Error(NotPrintedMessage(handOver->printer));
    }
  }

  // Hands `handOver` to the server, as EndDoc says.
  void HandOver(const std::shared_ptr<JobHandOver>& handOver) {
    RunHandOver(
        limits_, kUnconfirmedMessage,
        [address = CurrentServer(), handOver](HandOverTask& task) {
          UseServer(address);
          handOver->progressed = [&task] { task.Progressed(); };
          std::exception_ptr failure;
          try {
            SubmitJob(*handOver, [&task] { return task.Wanted(); });
            if (task.Finish()) return;
          } catch (...) {
            failure = std::current_exception();
          }
          Conclude(*handOver, task, failure);
        },
        closing_);
  }

  void Abort() override {
    canvas_.reset();
    document_.reset();
    pdf_.reset();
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

  // Points the QPrinter at a real destination: the printer chosen in
  // set-up, or the default one. A chosen printer that has gone is an error
  // until another one is chosen, never quietly replaced; set-up itself
  // then opens on the default. QPrinter would turn quietly into a PDF
  // writer without any destination, so a missing printer is caught here
  // too. The server is asked first, within a few seconds, and Qt's own
  // questions to it (making the QPrinter, choosing its destination) go on
  // the hand-over's thread too, for any of them may wait a minute.
  void Bind(bool forSetUp) {
    const ServerAddress address = CurrentServer();
    auto found = std::make_shared<Destination>();
    RunHandOver(
        limits_, kNoServerMessage,
        [address, chosen = chosen_, forSetUp, found](HandOverTask& task) {
          UseServer(address);
          *found = FindDestination(chosen, forSetUp,
                                   For(kServerWait, [&task] { return task.Wanted(); }));
        },
        closing_);
    switch (found->kind) {
      case Destination::NoServer:
        throw Error(kNoServerMessage);
      case Destination::NoPrinter:
        throw Error(kNoPrinterMessage);
      case Destination::Gone:
        throw Error(PrinterNotFoundMessage(found->name) + "。印刷設定で選び直してください");
      case Destination::Found:
        break;
    }
    const QString name = found->name;
    if (!printer_ || printer_->outputFormat() != QPrinter::NativeFormat ||
        printer_->printerName() != name) {
      // The printer moves to the other thread and back; given up, it is
      // lost there and the next print makes a new one.
      auto held = std::make_shared<std::unique_ptr<QPrinter>>(std::move(printer_));
      RunHandOver(
          limits_, NotPrintedMessage(name),
          [address, name, held](HandOverTask& task) {
            UseServer(address);
            std::unique_ptr<QPrinter>& printer = *held;
            if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            task.Progressed();
            printer->setOutputFormat(QPrinter::NativeFormat);
            printer->setPrinterName(name);
            if (!task.Finish()) printer.reset();
          },
          closing_);
      printer_ = std::move(*held);
    }
    printer_->setResolution(kPageDpi);
  }

  HandOverLimits limits_;
  std::shared_ptr<std::atomic<bool>> closing_;
  // Made once the print server has answered: making it asks CUPS.
  std::unique_ptr<QPrinter> printer_;
  int copies_ = 1;                         // of the next job
  QString chosen_;                         // the printer chosen in set-up; empty: the CUPS default
  std::optional<QPageLayout> chosenPage_;  // its page, as confirmed
  std::unique_ptr<QBuffer> pdf_;           // the open job's document
  std::optional<PdfDocument> document_;
  // The job's texts, laid out once for all its pages (a class set draws the
  // same numbers and words on every sheet).
  TextLayoutCache texts_;
  std::optional<QtCanvas> canvas_;
};

}  // namespace

std::unique_ptr<Printer> MakeSystemPrinter(const HandOverLimits& limits) {
  return std::make_unique<SystemPrinter>(limits);
}

}  // namespace pikoran
