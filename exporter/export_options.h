// The command line of pikoran-sheet, parsed into what one run makes.
//
// Parsing is plain C++ so that every rule about the arguments can be
// tested without Qt. Bad input throws UsageError with the one line the
// program prints before it exits with status 2.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "problem/worksheet_options.h"
#include "render/sheet.h"

namespace pikoran {

class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

enum class OutputFormat { Pdf, Png, Svg };
enum class Paper { A4, B5, Letter };

struct ChosenTime {
  int hour;    // 1..12
  int minute;  // 0..59
};

struct ExportOptions {
  WorksheetOptions worksheet;               // the window's defaults unless an option says otherwise
  std::optional<std::string> output;        // -o FILE; "-" for standard output
  OutputFormat format = OutputFormat::Pdf;  // --format, or FILE's extension
  Paper paper = Paper::A4;
  double marginMm = 10.0;
  int width = 320;  // PNG and SVG pixel size
  int height = 441;
  std::int32_t number = 1;
  int sheets = 1;
  bool answers = false;
  std::optional<std::uint32_t> seed;
  Layout layout;                  // --layout: the grid of clocks on every sheet
  std::vector<ChosenTime> times;  // one time a clock when --times was given
  int elapsed = 0;                // --elapsed in minutes, negative before; 0 for none
  bool json = false;
  bool quiet = false;  // no progress line and no closing line
  bool help = false;
  bool version = false;
};

// Parses the arguments after the program name.
ExportOptions ParseExportArguments(const std::vector<std::string>& args);

// How many pages the run makes: each sheet, and its answer sheet too with
// --answers.
int PageCount(const ExportOptions& options);

// The --help text.
std::string ExportUsage();

// Every option the parser accepts ("-o", "--output", "--answers", ...).
std::vector<std::string> ExportOptionNames();

}  // namespace pikoran
