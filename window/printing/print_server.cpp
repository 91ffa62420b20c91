// SPDX-License-Identifier: MIT
#include "window/printing/print_server.h"

#include <cups/cups.h>

#include <memory>

#include "problem/error.h"

namespace pikoran {

namespace {

// A request that times out is given up rather than waited for again.
int GiveUp(http_t* /*http*/, void* /*data*/) { return 0; }

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// A connection to the server whose every wait ends after `waitMs`; null
// when the server takes no connection within that time.
Connection Connect(int waitMs) {
  int cancel = 0;
  Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                               waitMs, &cancel));
  if (http) httpSetTimeout(http.get(), waitMs / 1000.0, GiveUp, nullptr);
  return http;
}

std::string Quoted(const QString& printer) { return "'" + printer.toStdString() + "'"; }

}  // namespace

std::string PrinterNotFoundMessage(const QString& printer) {
  return "プリンタ " + Quoted(printer) + " が見つかりません";
}

bool PrintServerAnswers(int waitMs) {
  const Connection http = Connect(waitMs);
  if (!http) return false;
  // Any answer will do, "no default printer" included.
  ipp_t* response = cupsDoRequest(http.get(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
  const bool answered = response != nullptr;
  ippDelete(response);
  return answered;
}

int SubmitJob(const QString& printer, const QString& file, const QString& title,
              const JobOptions& options) {
  // A page goes over in well under a second; a server that stops in the
  // middle is not waited for much longer than it takes to notice.
  const Connection http = Connect(4 * kServerWaitMs);
  if (!http) throw Error(kNoServerMessage);
  cups_option_t* cupsOptions = nullptr;
  int count = 0;
  for (const auto& [name, value] : options) {
    count = cupsAddOption(name.c_str(), value.c_str(), count, &cupsOptions);
  }
  const int job =
      cupsPrintFile2(http.get(), printer.toUtf8().constData(), file.toLocal8Bit().constData(),
                     title.toUtf8().constData(), count, cupsOptions);
  const ipp_status_t status = cupsLastError();
  const std::string reason = cupsLastErrorString() ? cupsLastErrorString() : "";
  cupsFreeOptions(count, cupsOptions);
  if (job > 0) return job;
  switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
      throw Error("プリンタ " + Quoted(printer) + " が印刷を受け付けません");
    case IPP_STATUS_ERROR_NOT_FOUND:
      throw Error(PrinterNotFoundMessage(printer));
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      throw Error(kNoServerMessage);
    default:
      throw Error("プリンタ " + Quoted(printer) + " に印刷を渡せません (" + reason + ")");
  }
}

}  // namespace pikoran
