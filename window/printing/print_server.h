// SPDX-License-Identifier: MIT
// The CUPS server the program prints through, asked with bounded waits.
//
// Every libcups call waits up to a minute for a server that does not
// answer, and Qt's printing makes several of them per job. So a print
// command first asks whether the server answers at all, within a few
// seconds, and the finished page is handed to CUPS here, where the
// server's refusal can be read and told to the user, not by Qt, which
// drops it. The server is the one libcups uses: CUPS_SERVER, the user's
// client.conf, or the local default.
#pragma once

#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace pikoran {

inline constexpr const char* kNoServerMessage = "印刷サーバーに接続できません";

// How long the server may take to take a connection, and again to answer.
inline constexpr int kServerWaitMs = 2500;

// Whether the server takes a connection and answers a request, each
// within `waitMs`.
bool PrintServerAnswers(int waitMs = kServerWaitMs);

// Job options by name, as CUPS takes them ("media", "sides", ...).
using JobOptions = std::vector<std::pair<std::string, std::string>>;

// Hands the PDF document `file` to the CUPS destination `printer` as one
// job named `title` and returns its job id. Throws pikoran::Error with the
// user's message when the job could not be handed over: the printer does
// not accept jobs, does not exist, or the server does not answer.
int SubmitJob(const QString& printer, const QString& file, const QString& title,
              const JobOptions& options);

// The message of a printer that is not there.
std::string PrinterNotFoundMessage(const QString& printer);

}  // namespace pikoran
