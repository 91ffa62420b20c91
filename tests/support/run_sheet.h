// SPDX-License-Identifier: MIT
// Running the built pikoran-sheet, and other programs, from a test.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace pikoran::test {

struct Result {
  int exitCode;  // -1 when the program did not end normally
  QByteArray out;
  QByteArray err;
};

inline Result Finish(QProcess& p, int timeoutMs) {
  p.waitForFinished(timeoutMs);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
          p.readAllStandardError()};
}

inline Result RunSheet(const QStringList& args, const QString& folder = QDir::tempPath()) {
  QProcess p;
  p.setWorkingDirectory(folder);
  p.start(QStringLiteral(PIKORAN_SHEET), args);
  return Finish(p, 300000);
}

inline Result RunTool(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(tool, args);
  return Finish(p, 60000);
}

// The "sheets" of a successful --json run; a failed run or output that is
// not a JSON object fails the test.
inline QJsonArray Sheets(const Result& r) {
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonDocument doc = QJsonDocument::fromJson(r.out);
  EXPECT_TRUE(doc.isObject()) << r.out.toStdString();
  return doc.object().value("sheets").toArray();
}

// Runs `script` with sh in `folder`; the program is "$SHEET" there.
inline Result RunShell(const QString& script, const QString& folder) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("SHEET", QStringLiteral(PIKORAN_SHEET));
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(folder);
  p.start("sh", {"-c", script});
  return Finish(p, 300000);
}

// Whether `folder` holds nothing at all, hidden files included.
inline bool Empty(const QString& folder) {
  return QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                              QDir::NoDotAndDotDot);
}

}  // namespace pikoran::test
