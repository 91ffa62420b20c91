// SPDX-License-Identifier: MIT
// pikoran-sheet: makes worksheets without the window and writes them to a
// PDF, PNG or SVG file, or prints their problem sets as JSON.
#include <sys/resource.h>
#include <unistd.h>

#include <QGuiApplication>
#include <csignal>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "exporter/export_options.h"
#include "exporter/interrupt.h"
#include "exporter/usage.h"
#include "output/allocator.h"
#include "output/output_files.h"
#include "output/page_writers.h"
#include "output/progress.h"
#include "output/sheets.h"
#include "output/sheets_json.h"
#include "problem/error.h"
#include "problem/random_source.h"
#include "qtcanvas/fonts.h"

namespace {

// Qt's note that XDG_RUNTIME_DIR is unset says nothing about the sheets.
QtMessageHandler standardHandler = nullptr;

void QuietRuntimeDirNote(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
  standardHandler(type, context, text);
}

// The one line of a run that failed, for whatever it threw: nothing
// escapes main, so every file of the run is cleaned up on the way.
int Failed() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    std::cerr << "pikoran-sheet: out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << "pikoran-sheet: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "pikoran-sheet: unexpected failure\n";
  }
  // Qt code that an exception went through may complain as the program
  // ends (a mutex it left locked): the line above says all there is.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  return 1;
}

// Stops a run whose pages would show boxes for text: the sheet's faces
// must have a font with their characters.
void RequireSheetFonts() {
  const std::vector<pikoran::MissingFont> missing = pikoran::MissingSheetFonts();
  if (missing.empty()) return;
  // fontconfig that runs out of memory reads fewer fonts and says so only
  // on its own: under a limit on the address space, that is the cause.
  struct rlimit addresses;
  if (getrlimit(RLIMIT_AS, &addresses) == 0 && addresses.rlim_cur != RLIM_INFINITY) {
    throw std::bad_alloc();
  }
  std::string families, packages;
  for (const pikoran::MissingFont& font : missing) {
    families += (families.empty() ? "" : ", ") + font.family.toStdString();
    packages += " " + font.package.toStdString();
  }
  throw pikoran::Error("no font with the sheet's Japanese characters (" + families +
                       "); install with: apt-get install" + packages);
}

void OnInterrupt() {
  pikoran::AbandonTemporaryFiles();
  const std::string note =
      std::string(pikoran::Progress::LineShown() ? "\n" : "") + "pikoran-sheet: interrupted\n";
  static_cast<void>(write(STDERR_FILENO, note.data(), note.size()));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pikoran;
  // A reader that goes away (a closed pipe) is a failed write, told in one
  // line with status 1, not a silent death by SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    WatchInterrupts(OnInterrupt);  // before any other thread starts
  } catch (...) {
    return Failed();
  }

  ExportOptions options;
  try {
    options = ParseExportArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "pikoran-sheet: " << e.what() << "\n";
    return 2;
  } catch (...) {
    return Failed();
  }
  try {
    if (options.help) {
      WriteStandardOutput(ExportUsage());
      return 0;
    }
    if (options.version) {
      WriteStandardOutput(std::string("pikoran-sheet ") + PIKORAN_VERSION + "\n");
      return 0;
    }
  } catch (...) {
    return Failed();
  }

  // Under too small a limit on the address space fontconfig and Qt crash
  // without a word: refused before they start, in one line.
  if (const std::string refusal = AddressSpaceRefusal("pikoran-sheet"); !refusal.empty()) {
    std::cerr << refusal << "\n";
    return 1;
  }
  // Only Qt's PDF writer gains from spare memory at the top of the heap.
  if (options.output && options.job.format == OutputFormat::Pdf) TuneAllocatorForPages();

  // The exporter never shows a window; draw with fonts but no display.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  standardHandler = qInstallMessageHandler(QuietRuntimeDirNote);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  InstallFontSubstitutions();

  try {
    if (options.output) RequireSheetFonts();
    SeededRandom random(options.seed ? *options.seed : ClockSeed());
    const std::vector<NumberedSheet> sheets = MakeSheets(options.job, random);
    if (options.output) {
      const int pages = PageCount(options.job);
      Progress progress(pages, !options.quiet && isatty(STDERR_FILENO));
      WriteSheets(options.job, *options.output, sheets, progress);
      if (!options.quiet) std::cerr << WroteLine(options, pages) << "\n";
    }
    if (options.json) WriteStandardOutput(SheetsJson(sheets, options.job.plan.options.Qsentence));
  } catch (...) {
    return Failed();
  }
  return 0;
}
