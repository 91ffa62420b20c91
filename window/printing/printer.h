// SPDX-License-Identifier: MIT
// The printer object: one for the whole run, shared by both print commands
// and the printer set-up dialog.
//
// The operations are those the print commands call, in the order they call
// them: portrait, page height and width (printable area, device pixels),
// title, begin, the page's canvas, a new page (class sets: one job of many
// pages), end. Every failure throws pikoran::Error
// with the message the user sees; nothing is printed where the printer
// was not the one the user has.
#pragma once

#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>

#include "render/canvas.h"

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
  // Opens a job and begins its first page; throws "現在印刷中です" while
  // one is open.
  virtual void BeginDoc() = 0;
  // The page's canvas, origin at the printable area's top-left. Valid
  // between BeginDoc and EndDoc, on the page begun last.
  virtual Canvas& PageCanvas() = 0;
  // Ends the current page of the open job and begins the next, of the
  // same size; the canvas starts afresh on it.
  virtual void NewPage() = 0;
  // Ends the page and the job and hands the job to the printer. Throws,
  // naming the printer and the cause, when the job was not taken (the
  // printer does not accept jobs, has gone, or the server stopped
  // answering).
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
// the one chosen in set-up. It draws at kPageDpi device pixels per inch, as
// a saved PDF is drawn, so that a printed and a saved sheet are the same
// drawing on the same page.
std::unique_ptr<Printer> MakeSystemPrinter();

inline constexpr const char* kNoPrinterMessage = "デフォルト プリンタが存在しません";
inline constexpr const char* kPrintingMessage = "現在印刷中です";

}  // namespace pikoran
