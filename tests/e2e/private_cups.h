// SPDX-License-Identifier: MIT
// main() of the end-to-end printing tests: runs them against a private
// cupsd (cups-server.sh) started first, before Qt or CUPS are touched, with
// CUPS_SERVER pointing at it; the window's fonts and Japanese translations
// are installed as the program installs them. A server that cannot start
// fails the run. CUPS_SERVER_SCRIPT names the script.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "qtcanvas/fonts.h"
#include "window/translations.h"

namespace pikoran::test {

// `serverDir` receives the server's folder before the tests run; without
// `withQueue` the server has no printer at all.
inline int RunAgainstPrivateCups(int& argc, char** argv, QString& serverDir,
                                 bool withQueue = true) {
  QTemporaryDir server(QDir::tempPath() + "/pikoran-cups-XXXXXX");
  serverDir = server.path();
  QStringList args = {"start", serverDir};
  if (!withQueue) args << "--no-queue";
  {
    QProcess start;
    start.start(CUPS_SERVER_SCRIPT, args);
    start.waitForFinished(60000);
    if (start.exitStatus() != QProcess::NormalExit || start.exitCode() != 0) {
      std::fprintf(stderr, "cannot start cupsd (%s, exit %d): %s\n",
                   start.errorString().toLocal8Bit().constData(), start.exitCode(),
                   start.readAllStandardError().constData());
      return 1;
    }
  }
  setenv("CUPS_SERVER", (serverDir + "/cups.sock").toLocal8Bit().constData(), 1);
  int status = 1;
  {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    InstallQtTranslations();
    status = RUN_ALL_TESTS();
  }
  QProcess::execute(CUPS_SERVER_SCRIPT, {"stop", serverDir});
  return status;
}

}  // namespace pikoran::test
