// SPDX-License-Identifier: MIT
#include "window/printing/cups_library.h"

#include <dlfcn.h>

#include <string>

#include "problem/error.h"

namespace pikoran {

namespace {

// The library as Debian's libcups2 installs it (the ABI of CUPS 1.x and 2.x).
constexpr const char* kCupsLibrary = "libcups.so.2";

// Looks `name` up in the loaded library and stores its address in `function`. The pointer type is
// deduced from the struct member, which takes it from the CUPS header, so the cast restores the
// declared signature. A missing symbol throws here, rather than crashing later on a call through
// null.
template <typename Function>
void Bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (function == nullptr) {
    throw Error(std::string(kCupsLibrary) + " に " + name + " がありません");
  }
}

CupsLibrary Load() {
  // RTLD_NOW resolves the library's undefined functions at once, so a broken installation fails
  // here and not in the middle of a print. RTLD_LOCAL keeps its symbols from resolving references
  // in libraries loaded later.
  void* library = dlopen(kCupsLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    // dlerror may return null, and adding a null pointer to a std::string is undefined, hence the
    // empty text in its place.
    throw Error(std::string(kCupsLibrary) + " を読み込めません: " + (reason ? reason : ""));
  }
  CupsLibrary cups;
  // The compiler cannot check that the quoted name and the member agree: a mismatch would bind a
  // function under the wrong signature. A new function needs both its member in CupsLibrary and
  // its line here.
  Bind(library, "cupsAddOption", cups.cupsAddOption);
  Bind(library, "cupsCreateJob", cups.cupsCreateJob);
  Bind(library, "cupsDoRequest", cups.cupsDoRequest);
  Bind(library, "cupsEncryption", cups.cupsEncryption);
  Bind(library, "cupsFinishDocument", cups.cupsFinishDocument);
  Bind(library, "cupsFreeDests", cups.cupsFreeDests);
  Bind(library, "cupsFreeOptions", cups.cupsFreeOptions);
  Bind(library, "cupsGetDest", cups.cupsGetDest);
  Bind(library, "cupsGetDests2", cups.cupsGetDests2);
  Bind(library, "cupsLastError", cups.cupsLastError);
  Bind(library, "cupsLastErrorString", cups.cupsLastErrorString);
  Bind(library, "cupsServer", cups.cupsServer);
  Bind(library, "cupsSetEncryption", cups.cupsSetEncryption);
  Bind(library, "cupsSetPasswordCB2", cups.cupsSetPasswordCB2);
  Bind(library, "cupsSetServer", cups.cupsSetServer);
  Bind(library, "cupsSetUser", cups.cupsSetUser);
  Bind(library, "cupsStartDocument", cups.cupsStartDocument);
  Bind(library, "cupsUser", cups.cupsUser);
  Bind(library, "cupsWriteRequestData", cups.cupsWriteRequestData);
  Bind(library, "httpAssembleURIf", cups.httpAssembleURIf);
  Bind(library, "httpClose", cups.httpClose);
  Bind(library, "httpConnect2", cups.httpConnect2);
  Bind(library, "httpError", cups.httpError);
  Bind(library, "httpSetTimeout", cups.httpSetTimeout);
  Bind(library, "ippAddBoolean", cups.ippAddBoolean);
  Bind(library, "ippAddString", cups.ippAddString);
  Bind(library, "ippAddStrings", cups.ippAddStrings);
  Bind(library, "ippDelete", cups.ippDelete);
  Bind(library, "ippEnumString", cups.ippEnumString);
  Bind(library, "ippErrorString", cups.ippErrorString);
  Bind(library, "ippFindAttribute", cups.ippFindAttribute);
  Bind(library, "ippFirstAttribute", cups.ippFirstAttribute);
  Bind(library, "ippGetGroupTag", cups.ippGetGroupTag);
  Bind(library, "ippGetInteger", cups.ippGetInteger);
  Bind(library, "ippGetName", cups.ippGetName);
  Bind(library, "ippGetStatusCode", cups.ippGetStatusCode);
  Bind(library, "ippGetString", cups.ippGetString);
  Bind(library, "ippNewRequest", cups.ippNewRequest);
  Bind(library, "ippNextAttribute", cups.ippNextAttribute);
  Bind(library, "ippPort", cups.ippPort);
  Bind(library, "ippSetPort", cups.ippSetPort);
  return cups;  // the library stays loaded for the rest of the run
}

}  // namespace

const CupsLibrary& Cups() {
  // Initialising a local static is thread-safe: callers arriving together wait for one Load. If
  // Load throws, the static stays uninitialised, so the next call tries again and no caller sees a
  // partly filled table.
  static const CupsLibrary cups = Load();
  return cups;
}

}  // namespace pikoran
