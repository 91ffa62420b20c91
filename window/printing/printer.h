// SPDX-License-Identifier: MIT
// The printer object: one for the whole run, shared by the print commands
// and the printer set-up dialog.
//
// The operations are those the print commands call, in the order they call
// them: portrait, page height and width (printable area, device pixels),
// title, copies, begin, the page's canvas, a new page (class sets: one job
// of many pages), end. Every failure throws pikoran::Error
// with the message the user sees; nothing is printed where the printer
// was not the one the user has. Asking the print server never holds the
// window: SetPortrait, EndDoc and Setup wait for it as hand_over.h says,
// and give up after its limits.
#pragma once

#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>

#include "problem/error.h"
#include "render/canvas.h"
#include "window/printing/hand_over.h"

class QWidget;

namespace pikoran {

class Printer {
 public:
  virtual ~Printer() = default;

  // Switches the current printer to portrait. Throws "印刷サーバーに接続
  // できません" when the print server does not answer within a few seconds,
  // "デフォルト プリンタが存在しません" when there is no printer to print on,
  // and names the printer chosen in set-up when that one has gone.
  virtual void SetPortrait() = 0;
  virtual int PageHeight() = 0;
  virtual int PageWidth() = 0;
  // The document name the next job is queued under.
  virtual void SetTitle(const QString& title) = 0;
  // How many copies of the whole document the next job asks the printer
  // for (1 to kMostCopies), collated: each copy is every page in order.
  // Every print command sets it before its job, as it sets the title.
  virtual void SetCopies(int copies) = 0;
  // Opens a job and begins its first page; throws "現在印刷中です" while
  // one is open.
  virtual void BeginDoc() = 0;
  // The page's canvas, origin at the printable area's top-left. Valid
  // between BeginDoc and EndDoc, on the page begun last.
  virtual Canvas& PageCanvas() = 0;
  // Ends the current page of the open job and begins the next, of the
  // same size; the canvas starts afresh on it.
  virtual void NewPage() = 0;
  // Ends the page and the job and hands the job to the printer; returns
  // once the server has confirmed that it holds the job with its document.
  // Throws, naming the printer and the cause, when the job was not taken
  // (the printer does not accept jobs, has gone, the server refused or
  // dropped it). When the window gives up waiting (キャンセル, or no
  // progress for a while) or the connection breaks, what it says is what
  // the server says of the job: it returns for a job the server holds or
  // printed, throws "印刷を取り消しました" (キャンセル) or names the cause
  // for one it cancelled, and throws PrintUnconfirmed when the document
  // went out and the server has said nothing since.
  virtual void EndDoc() = 0;
  // Abandons the open job, if any, so the next job can start.
  virtual void Abort() = 0;
  // The printer set-up dialog on this printer (printer, paper, source,
  // orientation); confirmed choices stay for later jobs, a cancelled dialog
  // changes nothing. Throws before any dialog opens when the print server
  // does not answer or there is no printer.
  virtual void Setup(QWidget* parent) = 0;
  // The page last confirmed in set-up (paper and margins), portrait; none
  // before set-up was first confirmed. Asks no print server.
  virtual std::optional<QPageLayout> ChosenPage() const = 0;
};

// The real printer: a QPrinter printing to the CUPS default destination or
// the one chosen in set-up, waiting for the server within `limits`. It
// draws at kPageDpi device pixels per inch, as a saved PDF is drawn, so
// that a printed and a saved sheet are the same drawing on the same page.
std::unique_ptr<Printer> MakeSystemPrinter(const HandOverLimits& limits = {});

inline constexpr int kMostCopies = 99;

inline constexpr const char* kCancelledMessage = "印刷を取り消しました";
inline constexpr const char* kUnconfirmedMessage =
    "印刷されたかどうか確認できませんでした。プリンタを確かめてください";

// A print that may have been printed: the document went out, and the
// server would not say since. The sheet number is taken as used (a number
// skipped is better than a number printed twice).
class PrintUnconfirmed : public Error {
 public:
  PrintUnconfirmed() : Error(kUnconfirmedMessage) {}
};

inline constexpr const char* kNoPrinterMessage = "デフォルト プリンタが存在しません";
inline constexpr const char* kPrintingMessage = "現在印刷中です";

}  // namespace pikoran
