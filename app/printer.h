// The printer object: one for the whole run, shared by both print commands
// and the printer set-up dialog.
//
// The operations are those the print commands call, in the order they call
// them: portrait, page height and width (printable area, device pixels),
// title, begin, the page's canvas, end. Every failure throws pikoran::Error
// with the message the user sees.
#pragma once

#include <QString>
#include <memory>

#include "canvas.h"

class QWidget;

namespace pikoran {

class Printer {
 public:
  virtual ~Printer() = default;

  // Switches the current printer to portrait. Throws
  // "デフォルト プリンタが存在しません" when there is no printer to print on.
  virtual void SetPortrait() = 0;
  virtual int PageHeight() = 0;
  virtual int PageWidth() = 0;
  // The document name the next job is queued under.
  virtual void SetTitle(const QString& title) = 0;
  // Opens a one-page job; throws "現在印刷中です" while one is open.
  virtual void BeginDoc() = 0;
  // The page's canvas, origin at the printable area's top-left. Valid
  // between BeginDoc and EndDoc.
  virtual Canvas& PageCanvas() = 0;
  // Ends the page and the job and hands the job to the printer.
  virtual void EndDoc() = 0;
  // Abandons the open job, if any, so the next job can start.
  virtual void Abort() = 0;
  // The printer set-up dialog on this printer (printer, paper, source,
  // orientation); confirmed choices stay for later jobs. Throws
  // "デフォルト プリンタが存在しません" before any dialog opens when there
  // is no printer.
  virtual void Setup(QWidget* parent) = 0;
};

// The real printer: a QPrinter at the printer's own resolution, printing to
// the CUPS default destination or the one chosen in set-up.
std::unique_ptr<Printer> MakeSystemPrinter();

inline constexpr const char* kNoPrinterMessage = "デフォルト プリンタが存在しません";
inline constexpr const char* kPrintingMessage = "現在印刷中です";

}  // namespace pikoran
