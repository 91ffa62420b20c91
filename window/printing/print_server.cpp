// SPDX-License-Identifier: MIT
#include "window/printing/print_server.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <thread>

#include "problem/error.h"
#include "window/printing/cups_library.h"

namespace pikoran {

namespace {

using Clock = std::chrono::steady_clock;

// libcups asks this at each quarter second without an answer, and when a
// write cannot go on: 1 to wait on, 0 to give up.
int AskPatience(http_t* /*http*/, void* data) {
  return (*static_cast<const Patience*>(data))() ? 1 : 0;
}

struct HttpClose {
  void operator()(http_t* http) const { Cups().httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;

// A connection to the server of the calling thread whose every wait asks
// `patience` (which must outlive it); null when the server takes no
// connection within kServerWait.
Connection Connect(const Patience& patience) {
  if (!patience()) return nullptr;
  Connection http(Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr, AF_UNSPEC,
                                      Cups().cupsEncryption(), 1,
                                      static_cast<int>(kServerWait.count()), nullptr));
  if (http) Cups().httpSetTimeout(http.get(), 0.25, AskPatience, const_cast<Patience*>(&patience));
  return http;
}

struct IppDelete {
  void operator()(ipp_t* ipp) const { Cups().ippDelete(ipp); }
};
using Response = std::unique_ptr<ipp_t, IppDelete>;

std::string Quoted(const QString& printer) { return "'" + printer.toStdString() + "'"; }

// "name/instance", as Qt names a destination, split.
std::pair<QByteArray, QByteArray> NameAndInstance(const QString& destination) {
  const qsizetype slash = destination.indexOf(QLatin1Char('/'));
  if (slash < 0) return {destination.toUtf8(), {}};
  return {destination.left(slash).toUtf8(), destination.mid(slash + 1).toUtf8()};
}

std::string JobUri(int job) { return "ipp://localhost/jobs/" + std::to_string(job); }

// The failure of a request the server answered with `status`.
[[noreturn]] void Refused(ipp_status_t status, const QString& printer) {
  const std::string reason = Cups().cupsLastErrorString() ? Cups().cupsLastErrorString() : "";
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

bool Failed(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

// The failure of a step of the hand-over on `http`. libcups keeps the
// status of the last answer it had: a step that got none (the connection
// broke) would be told as that earlier success, so its cause is the
// connection's own.
[[noreturn]] void HandOverFailed(http_t* http, const QString& printer) {
  const ipp_status_t status = Cups().cupsLastError();
  if (Failed(status)) Refused(status, printer);
  const int error = Cups().httpError(http);
  throw Error("プリンタ " + Quoted(printer) + " に印刷を渡せません (" +
              (error ? std::strerror(error) : "no answer") + ")");
}

// A request about job `job` on behalf of the user.
ipp_t* JobRequest(ipp_op_t operation, int job) {
  ipp_t* request = Cups().ippNewRequest(operation);
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                      JobUri(job).c_str());
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                      Cups().cupsUser());
  return request;
}

// Asks the server for the job just handed over: it counts as printed only
// when the server has it with its document, waiting or printing or done.
void ConfirmJob(const JobHandOver& handOver, const Patience& patience) {
  const Connection http = Connect(patience);
  if (!http) throw Error(kNoServerMessage);
  ipp_t* request = JobRequest(IPP_OP_GET_JOB_ATTRIBUTES, handOver.job);
  static const char* const kAttributes[] = {"job-state", "number-of-documents"};
  Cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2,
                       nullptr, kAttributes);
  const Response response(Cups().cupsDoRequest(http.get(), request, "/"));
  if (!response) throw Error(kNoServerMessage);
  const ipp_status_t status = Cups().ippGetStatusCode(response.get());
  const std::string job = "ジョブ " + std::to_string(handOver.job);
  if (Failed(status)) {
    throw Error("プリンタ " + Quoted(handOver.printer) + " に印刷を渡せません (" + job + ": " +
                Cups().ippErrorString(status) + ")");
  }
  ipp_attribute_t* state = Cups().ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
  ipp_attribute_t* documents =
      Cups().ippFindAttribute(response.get(), "number-of-documents", IPP_TAG_INTEGER);
  const int value = state ? Cups().ippGetInteger(state, 0) : 0;
  const bool kept = value == IPP_JSTATE_PENDING || value == IPP_JSTATE_HELD ||
                    value == IPP_JSTATE_PROCESSING || value == IPP_JSTATE_STOPPED ||
                    value == IPP_JSTATE_COMPLETED;
  if (!kept) {
    throw Error(JobEndedMessage(
        handOver.printer, handOver.job,
        state ? Cups().ippEnumString("job-state", value) : std::string("no state")));
  }
  if (documents && Cups().ippGetInteger(documents, 0) < 1) {
    throw Error("プリンタ " + Quoted(handOver.printer) + " に印刷を渡せません (" + job +
                ": no document)");
  }
}

// What the server answered to a request to cancel a job.
enum class CancelAnswer { None, Done, Refused };

CancelAnswer CancelJobAnswer(int job, const Patience& patience) {
  const Connection http = Connect(patience);
  if (!http) return CancelAnswer::None;
  const Response response(
      Cups().cupsDoRequest(http.get(), JobRequest(IPP_OP_CANCEL_JOB, job), "/"));
  if (!response) return CancelAnswer::None;
  return Failed(Cups().ippGetStatusCode(response.get())) ? CancelAnswer::Refused
                                                         : CancelAnswer::Done;
}

// Cancels job `job`; whether the server answered (a job already done or
// gone needs nothing more).
bool CancelJob(int job, const Patience& patience) {
  return CancelJobAnswer(job, patience) != CancelAnswer::None;
}

// The state of job `job` and how many documents it has; none when the
// server did not answer.
struct JobState {
  bool known = false;
  int state = 0;       // ipp_jstate_t; 0 when the server does not know the job
  int documents = -1;  // -1 when the server did not say
};

JobState AskJobState(int job, const Patience& patience) {
  const Connection http = Connect(patience);
  if (!http) return {};
  ipp_t* request = JobRequest(IPP_OP_GET_JOB_ATTRIBUTES, job);
  static const char* const kAttributes[] = {"job-state", "number-of-documents"};
  Cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2,
                       nullptr, kAttributes);
  const Response response(Cups().cupsDoRequest(http.get(), request, "/"));
  if (!response) return {};
  JobState answer{true, 0, -1};
  if (Failed(Cups().ippGetStatusCode(response.get()))) return answer;  // no such job
  if (ipp_attribute_t* state = Cups().ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM)) {
    answer.state = Cups().ippGetInteger(state, 0);
  }
  if (ipp_attribute_t* documents =
          Cups().ippFindAttribute(response.get(), "number-of-documents", IPP_TAG_INTEGER)) {
    answer.documents = Cups().ippGetInteger(documents, 0);
  }
  return answer;
}

// The jobs of ours on `printer` named `title`, made at `since` or later,
// that still wait for their document; null when the server did not answer.
std::unique_ptr<std::set<int>> JobsWithoutDocument(const JobHandOver& handOver,
                                                   const Patience& patience) {
  const Connection http = Connect(patience);
  if (!http) return nullptr;
  ipp_t* request = Cups().ippNewRequest(IPP_OP_GET_JOBS);
  const auto [name, instance] = NameAndInstance(handOver.printer);
  char uri[HTTP_MAX_URI];
  Cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                          "/printers/%s", name.constData());
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                      Cups().cupsUser());
  Cups().ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr,
                      "not-completed");
  static const char* const kAttributes[] = {"job-id", "job-name", "number-of-documents",
                                            "time-at-creation"};
  Cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4,
                       nullptr, kAttributes);
  const Response response(Cups().cupsDoRequest(http.get(), request, "/"));
  if (!response) return nullptr;
  auto jobs = std::make_unique<std::set<int>>();
  const QByteArray title = handOver.title.toUtf8();
  // One group of attributes a job, groups apart by a separator (no name).
  int id = 0;
  bool sameTitle = false, noDocument = false, since = false;
  const auto take = [&] {
    if (id > 0 && sameTitle && noDocument && since) jobs->insert(id);
    id = 0;
    sameTitle = noDocument = since = false;
  };
  for (ipp_attribute_t* a = Cups().ippFirstAttribute(response.get()); a;
       a = Cups().ippNextAttribute(response.get())) {
    const char* attribute = Cups().ippGetName(a);
    if (attribute == nullptr) {
      take();
      continue;
    }
    if (Cups().ippGetGroupTag(a) != IPP_TAG_JOB) continue;
    const std::string_view n(attribute);
    if (n == "job-id") {
      id = Cups().ippGetInteger(a, 0);
    } else if (n == "job-name") {
      sameTitle = title == Cups().ippGetString(a, 0, nullptr);
    } else if (n == "number-of-documents") {
      noDocument = Cups().ippGetInteger(a, 0) == 0;
    } else if (n == "time-at-creation") {
      // A server's clock a second or two behind ours still finds the job.
      since = Cups().ippGetInteger(a, 0) >= handOver.asked - 2;
    }
  }
  take();
  return jobs;
}

// Waits `time`, or less when `patience` ends first.
void Pause(std::chrono::milliseconds time, const Patience& patience) {
  const Clock::time_point end = Clock::now() + time;
  while (Clock::now() < end && patience()) {
    std::this_thread::sleep_for(
        std::min<Clock::duration>(std::chrono::milliseconds(100), end - Clock::now()));
  }
}

}  // namespace

ServerAddress CurrentServer() {
  return {Cups().cupsServer(), Cups().ippPort(), static_cast<int>(Cups().cupsEncryption()),
          Cups().cupsUser()};
}

void UseServer(const ServerAddress& address) {
  Cups().cupsSetServer(address.server.c_str());
  Cups().ippSetPort(address.port);
  Cups().cupsSetEncryption(static_cast<http_encryption_t>(address.encryption));
  Cups().cupsSetUser(address.user.c_str());
  // No one to ask for a password here (libcups would ask on the terminal
  // and wait): a server that wants one refuses the request.
  Cups().cupsSetPasswordCB2(
      [](const char*, http_t*, const char*, const char*, void*) -> const char* { return nullptr; },
      nullptr);
}

Patience For(std::chrono::milliseconds wait, Patience also) {
  const Clock::time_point end = Clock::now() + wait;
  return [end, also = std::move(also)] { return Clock::now() < end && also(); };
}

std::string PrinterNotFoundMessage(const QString& printer) {
  return "プリンタ " + Quoted(printer) + " が見つかりません";
}

std::string NoAnswerMessage(const QString& printer) {
  return "印刷サーバーが応答しません。プリンタ " + Quoted(printer) + " への印刷を取り消しました";
}

std::string NotPrintedMessage(const QString& printer) {
  return "印刷サーバーが応答しません。プリンタ " + Quoted(printer) + " には印刷されていません";
}

std::string JobEndedMessage(const QString& printer, int job, const std::string& state) {
  return "プリンタ " + Quoted(printer) + " に印刷を渡せません (ジョブ " + std::to_string(job) +
         ": " + state + ")";
}

Destination FindDestination(const QString& chosen, bool fallBack, const Patience& patience) {
  const Connection http = Connect(patience);
  if (!http) return {Destination::NoServer, {}};
  cups_dest_t* dests = nullptr;
  const int count = Cups().cupsGetDests2(http.get(), &dests);
  const ipp_status_t status = Cups().cupsLastError();
  const auto freeDests = std::unique_ptr<cups_dest_t, std::function<void(cups_dest_t*)>>(
      dests, [count](cups_dest_t* d) { Cups().cupsFreeDests(count, d); });
  // No destination at all is an answer; a request given up is not.
  if (count == 0 && Failed(status) && status != IPP_STATUS_ERROR_NOT_FOUND) {
    return {Destination::NoServer, {}};
  }
  if (!chosen.isEmpty()) {
    const auto [name, instance] = NameAndInstance(chosen);
    if (Cups().cupsGetDest(name.constData(), instance.isEmpty() ? nullptr : instance.constData(),
                           count, dests)) {
      return {Destination::Found, chosen};
    }
    if (!fallBack) return {Destination::Gone, chosen};
  }
  const cups_dest_t* standard = Cups().cupsGetDest(nullptr, nullptr, count, dests);
  if (standard == nullptr) return {Destination::NoPrinter, {}};
  QString name = QString::fromUtf8(standard->name);
  if (standard->instance) name += QLatin1Char('/') + QString::fromUtf8(standard->instance);
  return {Destination::Found, name};
}

void SubmitJob(JobHandOver& handOver, const Patience& patience) {
  const QString& printer = handOver.printer;
  const QByteArray name = NameAndInstance(printer).first;
  const QByteArray title = handOver.title.toUtf8();
  {
    const Connection http = Connect(patience);
    if (!http) throw Error(kNoServerMessage);
    handOver.progressed();
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [option, value] : handOver.options) {
      count = Cups().cupsAddOption(option.c_str(), value.c_str(), count, &options);
    }
    handOver.asked = std::time(nullptr);
    handOver.askedJob = true;
    handOver.job =
        Cups().cupsCreateJob(http.get(), name.constData(), title.constData(), count, options);
    Cups().cupsFreeOptions(count, options);
    if (handOver.job <= 0) {
      const ipp_status_t status = Cups().cupsLastError();
      // A refusal means no job was made; no answer (or one lost with the
      // connection) may mean the server made one it could not tell of.
      if (Failed(status) && status != IPP_STATUS_ERROR_INTERNAL &&
          status != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
        handOver.askedJob = false;
      }
      handOver.job = 0;
      HandOverFailed(http.get(), printer);
    }
    handOver.progressed();

    if (Cups().cupsStartDocument(http.get(), name.constData(), handOver.job, title.constData(),
                                 CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
      HandOverFailed(http.get(), printer);
    }
    // In pieces, so that the server's taking each one counts as progress.
    constexpr qsizetype kPiece = 64 * 1024;
    for (qsizetype at = 0; at < handOver.pdf.size(); at += kPiece) {
      const qsizetype length = std::min(kPiece, handOver.pdf.size() - at);
      if (Cups().cupsWriteRequestData(http.get(), handOver.pdf.constData() + at,
                                      static_cast<std::size_t>(length)) != HTTP_STATUS_CONTINUE) {
        HandOverFailed(http.get(), printer);
      }
      handOver.progressed();
    }
    handOver.documentSent = true;
    if (Failed(Cups().cupsFinishDocument(http.get(), name.constData()))) {
      HandOverFailed(http.get(), printer);
    }
    handOver.progressed();
  }
  // libcups may report the success of an earlier answer when this one
  // never came: only what the server confirms counts.
  ConfirmJob(handOver, patience);
  handOver.progressed();
}

JobVerdict JudgeJob(const JobHandOver& handOver, bool cancel, const Patience& patience) {
  if (!handOver.askedJob) return {JobVerdict::NotMade, {}};
  // Without an id no document went out on the job, whatever became of it.
  if (handOver.job <= 0) return {JobVerdict::NotSent, {}};
  const JobVerdict noWord{handOver.documentSent ? JobVerdict::Unknown : JobVerdict::NotSent, {}};
  if (cancel || !handOver.documentSent) {
    switch (CancelJobAnswer(handOver.job, patience)) {
      case CancelAnswer::Done:
        return {JobVerdict::Cancelled, {}};
      case CancelAnswer::None:
        return noWord;
      case CancelAnswer::Refused:
        break;  // done, cancelled or aborted already: its state says which
    }
  }
  const JobState job = AskJobState(handOver.job, patience);
  if (!job.known) return noWord;
  switch (job.state) {
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_HELD:
    case IPP_JSTATE_PROCESSING:
    case IPP_JSTATE_STOPPED:
    case IPP_JSTATE_COMPLETED:
      if (job.documents != 0) return {JobVerdict::Printed, {}};
      // A job still waiting for its document prints nothing: cancelled, it
      // does not wait on the server.
      return CancelJobAnswer(handOver.job, patience) == CancelAnswer::Done
                 ? JobVerdict{JobVerdict::Cancelled, {}}
                 : JobVerdict{JobVerdict::NotSent, {}};
    case 0:
      return {JobVerdict::Ended, "not found"};
    default:
      return {JobVerdict::Ended, Cups().ippEnumString("job-state", job.state)};
  }
}

bool TakeBack(const JobHandOver& handOver, const Patience& patience,
              std::chrono::milliseconds every) {
  if (!handOver.askedJob) return true;
  const auto attempt = [&] { return For(kServerWait, patience); };
  if (handOver.job > 0) {
    while (patience()) {
      if (CancelJob(handOver.job, attempt())) return true;
      Pause(every, patience);
    }
    return false;
  }
  // The job the unanswered request made, if the server made one: it may
  // take the request only now that it answers again, so look a few times.
  // A job seen twice, `every` apart, still without its document is not
  // another print on its way.
  std::set<int> seen;
  int looks = 0;
  while (patience() && looks < 4) {
    const std::unique_ptr<std::set<int>> jobs = JobsWithoutDocument(handOver, attempt());
    if (jobs) {
      ++looks;
      for (int job : *jobs) {
        if (seen.count(job)) CancelJob(job, attempt());
      }
      seen = *jobs;
    }
    Pause(every, patience);
  }
  return looks > 0;
}

}  // namespace pikoran
