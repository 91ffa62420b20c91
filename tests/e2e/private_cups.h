// SPDX-License-Identifier: MIT
// main() of the end-to-end printing tests: runs them against a private
// cupsd (cups-server.sh) started first, before Qt or CUPS are touched, with
// CUPS_SERVER pointing at it; the window's fonts and Japanese translations
// are installed as the program installs them. A server that cannot start
// fails the run. CUPS_SERVER_SCRIPT names the script.
#pragma once

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

#include "qtcanvas/fonts.h"
#include "window/translations.h"

namespace pikoran::test {

// `serverDir` receives the server's folder before the tests run; without
// `withQueue` the server has no printer at all. `beforeQt`, if any, runs
// once the server has started and before Qt starts any thread.
inline int RunAgainstPrivateCups(int& argc, char** argv, QString& serverDir, bool withQueue = true,
                                 void (*beforeQt)() = nullptr) {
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
  if (beforeQt) beforeQt();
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

// The values of the attributes `names` (job-name, job-state, ...) of job
// `id` on the queue PikoranPDF of the server in `serverDir`, in that order,
// asked over IPP as the job's owner; none when the server does not know the
// job. Values hold no spaces here.
inline QStringList JobAttributes(const QString& serverDir, int id, const QStringList& names) {
  QFile test(serverDir + "/get-job-" + names.join('-') + ".test");
  if (!test.exists() && test.open(QIODevice::WriteOnly)) {
    QByteArray text =
        "{\n OPERATION Get-Job-Attributes\n GROUP operation-attributes-tag\n"
        " ATTR charset attributes-charset utf-8\n"
        " ATTR naturalLanguage attributes-natural-language en\n"
        " ATTR uri printer-uri $uri\n ATTR integer job-id $job\n"
        " ATTR name requesting-user-name $user\n"
        " ATTR keyword requested-attributes " +
        names.join(',').toUtf8() + "\n";
    for (const QString& name : names) text += " DISPLAY " + name.toUtf8() + "\n";
    test.write(text + "}\n");
    test.close();
  }
  const QString uri =
      QStringLiteral("ipp://%1/printers/PikoranPDF")
          .arg(QString::fromUtf8(QUrl::toPercentEncoding(serverDir + "/cups.sock")));
  const QString user = QString::fromLocal8Bit(getpwuid(getuid())->pw_name);
  QProcess ipptool;
  ipptool.start("ipptool",
                {"-d", "user=" + user, "-d", "job=" + QString::number(id), uri, test.fileName()});
  ipptool.waitForFinished(120000);
  // A heading, its underline, then one row of values.
  const QStringList lines = QString::fromUtf8(ipptool.readAllStandardOutput()).split('\n');
  if (lines.size() < 3) return {};
  const QStringList row = lines[2].split(' ', Qt::SkipEmptyParts);
  return row.size() == names.size() ? row : QStringList();
}

}  // namespace pikoran::test
