// SPDX-License-Identifier: MIT
#include "output/sheets_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "problem/number_text.h"

namespace pikoran {

namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// The hour and minute of problem k, as numbers, and its written answer.
QJsonObject Time(const ProblemSet& set, std::size_t k) {
  return {{"hour", StrToInt(set.HourList[k])},
          {"minute", StrToInt(set.MinuteList[k])},
          {"answer", Utf8(set.AnsList[k])}};
}

}  // namespace

std::string SheetsJson(const std::vector<NumberedSheet>& sheets) {
  QJsonArray all;
  for (const NumberedSheet& sheet : sheets) {
    QJsonArray problems;
    for (std::size_t k = 0; k < sheet.set.HourList.size(); ++k) {
      QJsonObject problem = Time(sheet.set, k);
      problem.insert("blank", Utf8(sheet.set.BlankList[k]));
      if (sheet.elapsed != 0) problem.insert("result", Time(sheet.results, k));
      problems.append(problem);
    }
    QJsonObject entry{{"number", sheet.number}, {"problems", problems}};
    if (sheet.elapsed != 0) entry.insert("elapsed", sheet.elapsed);
    all.append(entry);
  }
  return QJsonDocument(QJsonObject{{"sheets", all}}).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace pikoran
