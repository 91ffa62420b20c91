// SPDX-License-Identifier: MIT
// The print server's client library, libcups, loaded the first time the
// window talks to the server instead of when the program starts: linked
// to the program, it would bring some twenty libraries of its own (TLS,
// Kerberos, Avahi, ...) into every start, before the window's first paint,
// for a print that most runs never make. Qt's own print dialogs load it
// the same way, through their print support plugin; both share the one
// library loaded.
#pragma once

#include <cups/cups.h>

namespace pikoran {

// The functions of libcups that talking to the print server uses, by
// their own names.
struct CupsLibrary {
  decltype(&::cupsAddOption) cupsAddOption = nullptr;
  decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
  decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
  decltype(&::cupsEncryption) cupsEncryption = nullptr;
  decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
  decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
  decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
  decltype(&::cupsGetDest) cupsGetDest = nullptr;
  decltype(&::cupsGetDests2) cupsGetDests2 = nullptr;
  decltype(&::cupsLastError) cupsLastError = nullptr;
  decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
  decltype(&::cupsServer) cupsServer = nullptr;
  decltype(&::cupsSetEncryption) cupsSetEncryption = nullptr;
  decltype(&::cupsSetPasswordCB2) cupsSetPasswordCB2 = nullptr;
  decltype(&::cupsSetServer) cupsSetServer = nullptr;
  decltype(&::cupsSetUser) cupsSetUser = nullptr;
  decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
  decltype(&::cupsUser) cupsUser = nullptr;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
  decltype(&::httpAssembleURIf) httpAssembleURIf = nullptr;
  decltype(&::httpClose) httpClose = nullptr;
  decltype(&::httpConnect2) httpConnect2 = nullptr;
  decltype(&::httpError) httpError = nullptr;
  decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
  decltype(&::ippAddBoolean) ippAddBoolean = nullptr;
  decltype(&::ippAddString) ippAddString = nullptr;
  decltype(&::ippAddStrings) ippAddStrings = nullptr;
  decltype(&::ippDelete) ippDelete = nullptr;
  decltype(&::ippEnumString) ippEnumString = nullptr;
  decltype(&::ippErrorString) ippErrorString = nullptr;
  decltype(&::ippFindAttribute) ippFindAttribute = nullptr;
  decltype(&::ippFirstAttribute) ippFirstAttribute = nullptr;
  decltype(&::ippGetGroupTag) ippGetGroupTag = nullptr;
  decltype(&::ippGetInteger) ippGetInteger = nullptr;
  decltype(&::ippGetName) ippGetName = nullptr;
  decltype(&::ippGetStatusCode) ippGetStatusCode = nullptr;
  decltype(&::ippGetString) ippGetString = nullptr;
  decltype(&::ippNewRequest) ippNewRequest = nullptr;
  decltype(&::ippNextAttribute) ippNextAttribute = nullptr;
  decltype(&::ippPort) ippPort = nullptr;
  decltype(&::ippSetPort) ippSetPort = nullptr;
};

// libcups, loaded on the first call (on any thread) and kept for the rest
// of the run. Throws pikoran::Error, naming the library and what the
// system said, when it cannot be loaded or lacks a function.
const CupsLibrary& Cups();

}  // namespace pikoran
