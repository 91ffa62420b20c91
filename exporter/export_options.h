// SPDX-License-Identifier: MIT
// The command line of pikoran-sheet, parsed into what one run makes.
//
// Parsing is plain C++ so that every rule about the arguments can be
// tested without a display; the one thing it looks at outside them is
// whether -o names a FIFO or a device. Bad input throws UsageError with
// the one line the program prints before it exits with status 2.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "output/sheet_job.h"

namespace pikoran {

class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

struct ExportOptions {
  SheetJob job;                       // the sheets and how their pages look
  std::optional<std::uint32_t> seed;  // --seed: the same seed gives the same sheets
  std::optional<std::string> output;  // -o FILE; "-" for standard output
  bool json = false;
  bool quiet = false;  // no progress line and no closing line
  bool help = false;
  bool version = false;

  friend bool operator==(const ExportOptions&, const ExportOptions&) = default;
};

// Parses the arguments after the program name.
ExportOptions ParseExportArguments(const std::vector<std::string>& args);

// Every option the parser accepts ("-o", "--output", "--answers", ...).
std::vector<std::string> ExportOptionNames();

// The closing line of a run that wrote `pages` pages: "wrote 200 pages to
// class.pdf", "wrote 4 pages to s-1.png ... s-4.png".
std::string WroteLine(const ExportOptions& options, int pages);

}  // namespace pikoran
