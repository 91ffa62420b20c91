// pikoran-sheet: makes worksheets without the window and writes them to a
// PDF, PNG or SVG file, or prints their problem sets as JSON.
#include <QGuiApplication>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "error.h"
#include "export_options.h"
#include "fonts.h"
#include "sheet_export.h"

namespace {

// Qt's note that XDG_RUNTIME_DIR is unset says nothing about the sheets.
QtMessageHandler standardHandler = nullptr;

void QuietRuntimeDirNote(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
  standardHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pikoran;

  ExportOptions options;
  try {
    options = ParseExportArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "pikoran-sheet: " << e.what() << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << ExportUsage();
    return 0;
  }
  if (options.version) {
    std::cout << "pikoran-sheet " << PIKORAN_VERSION << "\n";
    return 0;
  }

  // The exporter never shows a window; draw with fonts but no display.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  standardHandler = qInstallMessageHandler(QuietRuntimeDirNote);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  InstallFontSubstitutions();

  try {
    const std::vector<NumberedSheet> sheets = MakeSheets(options);
    if (options.output) WriteSheets(options, sheets);
    if (options.json) std::cout << SheetsJson(sheets) << std::flush;
  } catch (const Error& e) {
    std::cerr << "pikoran-sheet: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
