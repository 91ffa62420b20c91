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

// The hour and minute of problem k, as numbers, and its written answer;
// on a sheet of the whole day also its half, 午前 or 午後.
QJsonObject Time(const ProblemSet& set, std::size_t k) {
  QJsonObject time{{"hour", StrToInt(set.HourList[k])},
                   {"minute", StrToInt(set.MinuteList[k])},
                   {"answer", Utf8(set.AnsList[k])}};
  if (k < set.AmpmList.size()) time.insert("ampm", Utf8(set.AmpmList[k]));
  return time;
}

// The pairs of a duration sheet: both clocks, the span and its words.
QJsonArray Pairs(const DurationSet& pairs) {
  QJsonArray problems;
  for (std::size_t k = 0; k < pairs.SpanList.size(); ++k) {
    problems.append(QJsonObject{{"start", Time(pairs.start, k)},
                                {"end", Time(pairs.end, k)},
                                {"minutes", pairs.SpanList[k]},
                                {"answer", Utf8(pairs.AnsList[k])},
                                {"blank", Utf8(pairs.BlankList[k])}});
  }
  return problems;
}

// The exercises of a sheet of time arithmetic: what is given, and each
// frame's number and unit; "answer" is them written out ("1時間20分").
QJsonArray Exercises(const CalcSet& calc) {
  QJsonArray exercises;
  for (const CalcExercise& e : calc.exercises) {
    QJsonArray blanks;
    std::string answer;
    for (const CalcBlank& b : e.blanks) {
      blanks.append(QJsonObject{{"answer", b.answer}, {"unit", Utf8(b.unit)}});
      answer += IntToStr(b.answer) + b.unit;
    }
    exercises.append(QJsonObject{{"kind", Utf8(CalcKindWord(e.kind))},
                                 {"given", Utf8(e.given)},
                                 {"blanks", blanks},
                                 {"answer", Utf8(answer)}});
  }
  return exercises;
}

// The problems of a sheet of word problems: the story, what it asks, its
// sentence, both times and the span, the frame and the numbers in its
// boxes, and the answer written out.
QJsonArray Stories(const StorySet& stories) {
  QJsonArray problems;
  const auto time = [](StoryTime t) { return QJsonObject{{"hour", t.hour}, {"minute", t.minute}}; };
  for (const StoryProblem& p : stories.problems) {
    QJsonArray numbers;
    for (const int n : p.numbers) numbers.append(n);
    problems.append(QJsonObject{{"template", Utf8(StoryTemplateWord(p.templateIndex))},
                                {"ask", Utf8(StoryAskWord(p.ask))},
                                {"text", Utf8(p.text)},
                                {"start", time(p.start)},
                                {"end", time(p.end)},
                                {"span", p.span},
                                {"blank", Utf8(p.frame)},
                                {"numbers", numbers},
                                {"answer", Utf8(p.answer)}});
  }
  return problems;
}

}  // namespace

std::string SheetsJson(const std::vector<NumberedSheet>& sheets, const std::string& question) {
  QJsonArray all;
  for (const NumberedSheet& sheet : sheets) {
    if (sheet.calc.On()) {
      all.append(QJsonObject{
          {"number", sheet.number}, {"calc", Exercises(sheet.calc)}, {"question", Utf8(question)}});
      continue;
    }
    if (sheet.story.On()) {
      all.append(QJsonObject{{"number", sheet.number},
                             {"story", Stories(sheet.story)},
                             {"question", Utf8(question)}});
      continue;
    }
    if (sheet.duration.On()) {
      const QJsonObject range{{"min", sheet.duration.min}, {"max", sheet.duration.max}};
      all.append(QJsonObject{{"number", sheet.number},
                             {"duration", range},
                             {"problems", Pairs(sheet.pairs)},
                             {"question", Utf8(question)}});
      continue;
    }
    QJsonArray problems;
    for (std::size_t k = 0; k < sheet.set.HourList.size(); ++k) {
      QJsonObject problem = Time(sheet.set, k);
      problem.insert("blank", Utf8(sheet.set.BlankList[k]));
      if (sheet.elapsed != 0) problem.insert("result", Time(sheet.results, k));
      if (sheet.digital != DigitalMode::Off) {
        problem.insert("digital", Utf8(sheet.digits.TimeList[k]));
      }
      problems.append(problem);
    }
    QJsonObject entry{
        {"number", sheet.number}, {"problems", problems}, {"question", Utf8(question)}};
    if (sheet.elapsed != 0) entry.insert("elapsed", sheet.elapsed);
    if (sheet.digital != DigitalMode::Off) {
      entry.insert("digital", sheet.digital == DigitalMode::Draw ? "draw" : "read");
      entry.insert("hours24", sheet.ampm);
    }
    all.append(entry);
  }
  return QJsonDocument(QJsonObject{{"sheets", all}}).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace pikoran
