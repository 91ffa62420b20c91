// SPDX-License-Identifier: MIT
// The CUPS server the program prints through, asked with bounded waits.
//
// Every libcups call waits up to a minute for a server that has stopped
// answering. So each call here goes over a connection of its own whose
// every wait (connecting, sending, each quarter second without an answer)
// asks the caller's Patience whether to go on; when it says no, the call
// ends within about a second and a half with a failure. These functions
// block: they run on a thread of their own (hand_over.h), never on the
// window's.
//
// libcups keeps the server and the user per thread (CUPS_SERVER, the
// user's client.conf, cupsSetServer): the window's thread reads them with
// CurrentServer() and a thread that asks the server for it calls
// UseServer() first.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pikoran {

inline constexpr const char* kNoServerMessage = "印刷サーバーに接続できません";

// How long the server may take to take a connection, and again to answer,
// when a print command first asks it.
inline constexpr std::chrono::milliseconds kServerWait{2500};

struct ServerAddress {
  std::string server;  // host name or socket path
  int port = 0;
  int encryption = 0;  // http_encryption_t
  std::string user;
};

// The server and user libcups uses on the calling thread.
ServerAddress CurrentServer();
// Makes the calling thread use `address`, for its own calls and Qt's,
// and ask no one for a password.
void UseServer(const ServerAddress& address);

// Whether to go on waiting for a server that says nothing.
using Patience = std::function<bool()>;

// Patience that lasts `wait` from now, and no longer than `also` lasts.
Patience For(std::chrono::milliseconds wait, Patience also);

// Where a print goes, as the server and the user's settings say.
struct Destination {
  enum Kind {
    Found,      // `name` is the destination
    NoServer,   // no connection or no answer
    NoPrinter,  // no default destination, and none chosen
    Gone,       // the chosen destination is not there
  } kind;
  QString name;
};

// The destination `chosen` when not empty and there, else (or, with
// `fallBack`, when the chosen one has gone) the default destination: the
// user's (lpoptions, LPDEST, PRINTER) or the server's, as the printer
// set-up dialog shows it.
Destination FindDestination(const QString& chosen, bool fallBack, const Patience& patience);

// Job options by name, as CUPS takes them ("media", "sides", ...).
using JobOptions = std::vector<std::pair<std::string, std::string>>;

// One job handed to the server and what is known of it.
struct JobHandOver {
  QString printer;
  QString title;
  JobOptions options;
  QByteArray pdf;  // the document
  // Called on every step the server answered and every piece of the
  // document it took.
  std::function<void()> progressed;

  int job = 0;            // the job's id, once the server gave it one
  bool askedJob = false;  // the request for a job went out and no refusal came back
  std::time_t asked{};    // when it went out
  // The whole document went out: from here on the server may hold the job
  // ready to print, whether or not its answer comes back.
  std::atomic<bool> documentSent{false};
};

// Hands `handOver.pdf` to `handOver.printer` as one job: asks for a job,
// sends the document in pieces, then asks the server for the job and
// counts it as printed only when the server has it with its document
// (pending, held, processing or completed). Throws Error with the user's
// message otherwise: the printer does not accept jobs, does not exist,
// the job was cancelled or aborted, or the server stopped answering
// (kNoServerMessage; the caller knows better why it stopped waiting).
void SubmitJob(JobHandOver& handOver, const Patience& patience);

// What the server says became of a job given up (the window stopped
// waiting, or a connection broke on the way).
struct JobVerdict {
  enum Kind {
    NotMade,    // no request for a job went out, or it was refused
    NotSent,    // no word from the server, but the document never went out
    Cancelled,  // the server confirmed the job cancelled at our request
    Ended,      // the server says the job was cancelled or aborted
    Printed,    // the server holds the job with its document, or printed it
    Unknown,    // the document went out and the server said nothing since
  } kind;
  std::string state;  // the job's state as the server named it (Ended)
};

// Asks the server, within `patience`, what became of `handOver`'s job, and
// cancels it first when `cancel` (the user asked) or when its document
// never went out (it cannot print; it would only wait on the server).
JobVerdict JudgeJob(const JobHandOver& handOver, bool cancel, const Patience& patience);

// Takes back what a job given up left on the server: cancels the job if
// the server gave it an id; if the request for a job went out and its
// answer never came, cancels the job that request made once the server
// takes requests again (a job of ours under the same title, made since,
// still waiting for its document). Tries again every `every` while
// `patience` lasts; returns whether the server was reached.
bool TakeBack(const JobHandOver& handOver, const Patience& patience,
              std::chrono::milliseconds every);

// The message of a printer that is not there.
std::string PrinterNotFoundMessage(const QString& printer);
// The message of a server that stopped answering while it took a job,
// once it confirmed the job cancelled.
std::string NoAnswerMessage(const QString& printer);
// The message of a server that stopped answering before the document went
// out, and has not confirmed the job cancelled.
std::string NotPrintedMessage(const QString& printer);
// The message of a job the server says it cancelled or aborted.
std::string JobEndedMessage(const QString& printer, int job, const std::string& state);

// How long the server may take to say what became of a job given up.
inline constexpr std::chrono::milliseconds kVerdictWait{5000};

}  // namespace pikoran
