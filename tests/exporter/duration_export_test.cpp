// SPDX-License-Identifier: MIT
// pikoran-sheet end to end for duration sheets and sheets of the whole day:
// their JSON, their pages, and the bad input they refuse.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/run_sheet.h"

namespace {

using pikoran::test::Result;
using pikoran::test::RunSheet;
using pikoran::test::RunTool;
using pikoran::test::Sheets;

// An expected clock time as a row of a test table writes it. The text is UTF-8 bytes, so
// ExpectTime turns it into a QString before comparing. The hour is the one in the JSON, which runs
// from 0 when a half of the day is named: half past midnight is {"午前", 0, 30}.
struct Clock {
  const char* ampm;  // "" on the dial alone
  int hour, minute;
};

// Checks one JSON time against the table. Pass nullptr as the answer for a time whose wording the
// test does not check, such as the start and end of a duration problem; the "answer" key is then
// not looked at.
void ExpectTime(const QJsonObject& time, const Clock& clock, const char* answer) {
  EXPECT_EQ(time.value("hour").toInt(), clock.hour);
  EXPECT_EQ(time.value("minute").toInt(), clock.minute);
  // The key's presence is tested apart from its value because a missing key also reads as an empty
  // string: the next check alone would accept an empty "ampm" on a dial-only time.
  EXPECT_EQ(time.contains("ampm"), *clock.ampm != '\0');
  EXPECT_EQ(time.value("ampm").toString(), QString::fromUtf8(clock.ampm));
  if (answer != nullptr) {
    EXPECT_EQ(time.value("answer").toString(), QString::fromUtf8(answer));
  }
}

// A sheet of time arithmetic in JSON: each exercise's kind, given side,
// frames and answer written out, as many as --count, on every sheet.
TEST(CalcJson, ExercisesTheirFramesAndAnswers) {
  // One run makes all three sheets from one seed, numbered on from 8. The 14 exercises are shared
  // between the two kinds in the order --calc lists them, so the first seven must be dh and the
  // last seven add.
  const QJsonArray sheets = Sheets(
      RunSheet({"--json", "--sheets=3", "--number=8", "--calc=dh,add", "--count=14", "--seed=5"}));
  ASSERT_EQ(sheets.size(), 3);
  std::set<QString> different;
  for (int s = 0; s < 3; ++s) {
    const QJsonObject sheet = sheets[s].toObject();
    EXPECT_EQ(sheet.value("number").toInt(), 8 + s);
    EXPECT_EQ(sheet.value("question").toString(),
              QStringLiteral("□に あてはまる数を 書きましょう。"));
    const QJsonArray calc = sheet.value("calc").toArray();
    ASSERT_EQ(calc.size(), 14);
    QString all;
    for (int k = 0; k < 14; ++k) {
      const QJsonObject e = calc[k].toObject();
      // The given sides, joined with a separator, stand for the whole sheet when the sheets are
      // compared after the loop.
      all += e.value("given").toString() + ';';
      EXPECT_EQ(e.value("kind").toString(), k < 7 ? QStringLiteral("dh") : QStringLiteral("add"));
      // The answer is rebuilt from the blanks, each number followed by its unit, so blanks of 2 時間
      // and 30 分 must match an answer of 2時間30分. This keeps the boxes to fill in and the written
      // answer from drifting apart.
      QString answer;
      for (const QJsonValue b : e.value("blanks").toArray()) {
        answer += QString::number(b.toObject().value("answer").toInt()) +
                  b.toObject().value("unit").toString();
      }
      EXPECT_EQ(e.value("answer").toString(), answer);
    }
    different.insert(all);
  }
  // A set drops duplicates, so three entries mean that no two sheets of the run carry the same
  // exercises in the same order.
  EXPECT_EQ(different.size(), 3u);
}

// A sheet of word problems in JSON: each problem's story, ask, sentence,
// both times, span, frame, the numbers of its boxes and the answer, the
// answer by the arithmetic of the times; no story twice on a sheet.
TEST(StoryJson, ProblemsTheirTimesAndAnswers) {
  const QJsonArray sheets = Sheets(RunSheet(
      {"--json", "--sheets=2", "--story=30-120", "--count=4", "--interval=5", "--seed=2"}));
  ASSERT_EQ(sheets.size(), 2);
  for (const QJsonValue value : sheets) {
    const QJsonObject sheet = value.toObject();
    EXPECT_EQ(sheet.value("question").toString(),
              QStringLiteral("もんだいを 読んで、こたえを 書きましょう。"));
    const QJsonArray story = sheet.value("story").toArray();
    ASSERT_EQ(story.size(), 4);
    std::set<QString> templates;
    for (const QJsonValue p : story) {
      const QJsonObject problem = p.toObject();
      templates.insert(problem.value("template").toString());
      const QJsonObject start = problem.value("start").toObject();
      const QJsonObject end = problem.value("end").toObject();
      const int span = problem.value("span").toInt();
      EXPECT_GE(span, 30);
      EXPECT_LE(span, 120);
      // Minutes since twelve on the dial. The operators run left to right, so the hour is reduced
      // first: 12:40 becomes 0 * 60 + 40 = 40, and 11:40 becomes 700.
      const int from = start.value("hour").toInt() % 12 * 60 + start.value("minute").toInt();
      const int to = end.value("hour").toInt() % 12 * 60 + end.value("minute").toInt();
      // The sum is taken round the dial's 720 minutes because a story may pass twelve: 11:40 and a
      // span of 50 give 750, which wraps to 30, the value of 12:30.
      EXPECT_EQ((from + span) % 720, to);
      const QString ask = problem.value("ask").toString();
      // The time the child has to find: the end for "after", the start for "before". For
      // "how-long" this also picks the start, but that branch does not use it.
      const QJsonObject asked = ask == "after" ? end : start;
      QJsonArray numbers;
      QString answer;
      if (ask == "how-long") {
        // Below an hour there is one box, from an hour up there are two, and the second box stays
        // even when it holds 0. A span of 45 gives [45], 75 gives [1, 15] and 120 gives [2, 0].
        numbers = span < 60 ? QJsonArray{span} : QJsonArray{span / 60, span % 60};
        // Unlike the boxes, the words drop a zero part: 45 is 45分, 75 is 1時間15分 and 120 is just
        // 2時間.
        answer = span < 60 ? QString("%1分").arg(span)
                 : span % 60 == 0 ? QString("%1時間").arg(span / 60)
                                  : QString("%1時間%2分").arg(span / 60).arg(span % 60);
      } else {
        // Whatever is not "how-long" lands here, so an unknown kind of question fails instead of
        // being checked as if it were "before".
        EXPECT_TRUE(ask == "after" || ask == "before") << ask.toStdString();
        // Both boxes are expected on the full hour too: 3:00 gives the numbers [3, 0] while its
        // answer reads 3時.
        numbers = {asked.value("hour").toInt(), asked.value("minute").toInt()};
        answer = asked.value("minute").toInt() == 0
                     ? QString("%1時").arg(asked.value("hour").toInt())
                     : QString("%1時%2分")
                           .arg(asked.value("hour").toInt())
                           .arg(asked.value("minute").toInt());
      }
      EXPECT_EQ(problem.value("numbers").toArray(), numbers);
      EXPECT_EQ(problem.value("answer").toString(), answer);
      // The story must not give its own answer away to the reader.
      EXPECT_FALSE(problem.value("text").toString().contains(answer));
      EXPECT_TRUE(problem.value("blank").toString().startsWith(QStringLiteral("(　　)")));
    }
    EXPECT_EQ(templates.size(), 4u);
  }
}

// Fixed pairs are given on the 24-hour clock and must come back as halves of the day, with spans
// measured across noon and midnight. The same six pairs are expected on both sheets; only the
// sheet number moves on.
TEST(DurationJson, PairsTheirSpansAndTheirWords) {
  struct Expected {
    Clock start, end;
    int minutes;
    const char* answer;
    const char* blank;
  };
  // Rows follow the order of --times. The third, 23:50-0:10, starts in 午後 and ends in 午前, 20
  // minutes later; the last shows that 12:00 is 午後 0. The blank is the same in each row, even
  // where the answer has no hours or no minutes, so it does not hint at which part is missing.
  const Expected expected[6] = {
      {{"午前", 11, 40}, {"午後", 0, 10}, 30, "30ぷん", "(　　)じかん(　　)ぷん"},
      {{"午前", 9, 0}, {"午後", 0, 30}, 210, "3じかん30ぷん", "(　　)じかん(　　)ぷん"},
      {{"午後", 11, 50}, {"午前", 0, 10}, 20, "20ぷん", "(　　)じかん(　　)ぷん"},
      {{"午前", 11, 0}, {"午後", 2, 0}, 180, "3じかん", "(　　)じかん(　　)ぷん"},
      {{"午前", 0, 5}, {"午前", 0, 25}, 20, "20ぷん", "(　　)じかん(　　)ぷん"},
      {{"午後", 0, 0}, {"午後", 0, 24}, 24, "24ぷん", "(　　)じかん(　　)ぷん"},
  };
  const QJsonArray sheets = Sheets(RunSheet(
      {"--json", "--sheets=2", "--number=5", "--duration=20-240", "--ampm", "--captions=hiragana",
       "--times=11:40-12:10,9:00-12:30,23:50-0:10,11:00-14:00,0:05-0:25,12:00-12:24"}));
  ASSERT_EQ(sheets.size(), 2);
  for (int s = 0; s < 2; ++s) {
    const QJsonObject sheet = sheets[s].toObject();
    EXPECT_EQ(sheet.value("number").toInt(), 5 + s);
    // Whole objects are compared, so an extra key beside min and max would fail as well.
    EXPECT_EQ(sheet.value("duration").toObject(), (QJsonObject{{"min", 20}, {"max", 240}}));
    EXPECT_FALSE(sheet.contains("elapsed"));
    const QJsonArray problems = sheet.value("problems").toArray();
    ASSERT_EQ(problems.size(), 6);
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE(k);
      const QJsonObject p = problems[k].toObject();
      ExpectTime(p.value("start").toObject(), expected[k].start, nullptr);
      ExpectTime(p.value("end").toObject(), expected[k].end, nullptr);
      EXPECT_EQ(p.value("minutes").toInt(), expected[k].minutes);
      EXPECT_EQ(p.value("answer").toString(), QString::fromUtf8(expected[k].answer));
      EXPECT_EQ(p.value("blank").toString(), QString::fromUtf8(expected[k].blank));
    }
  }
  // On the dial alone: no "ampm", hours 1 to 12, the words of a minutes sheet.
  const QJsonObject dial =
      Sheets(RunSheet({"--json", "--duration=5-55", "--seed=8"}))[0].toObject();
  const QJsonObject first = dial.value("problems").toArray()[0].toObject();
  EXPECT_FALSE(first.value("start").toObject().contains("ampm"));
  // With no half of the day the hour at twelve is written 12, so 0 must not appear here.
  EXPECT_GE(first.value("start").toObject().value("hour").toInt(), 1);
  EXPECT_TRUE(first.value("answer").toString().endsWith(QStringLiteral("分間")));
}

// Checks rules rather than fixed values, over 40 random sheets: spans within 10 to 150, both ends
// on the ten-minute grid, and no pair twice on a sheet.
TEST(DurationJson, RandomSheetsKeepTheirRangeAndTheGrid) {
  const QJsonArray sheets = Sheets(RunSheet(
      {"--json", "--sheets=40", "--duration=10-150", "--interval=10", "--zero=no", "--seed=11"}));
  ASSERT_EQ(sheets.size(), 40);
  for (const auto& sheet : sheets) {
    std::set<std::pair<int, int>> pairs;
    for (const auto& value : sheet.toObject().value("problems").toArray()) {
      const QJsonObject p = value.toObject();
      const auto at = [](const QJsonObject& t) {
        return t.value("hour").toInt() % 12 * 60 + t.value("minute").toInt();
      };
      const int start = at(p.value("start").toObject()), end = at(p.value("end").toObject());
      pairs.insert({start, end});
      // In C++ the remainder of a negative number is negative, hence the added 720. From 11:50 to
      // 12:20 is 20 - 710 = -690, and adding 720 gives the 30 minutes wanted.
      EXPECT_EQ(p.value("minutes").toInt(), ((end - start) % 720 + 720) % 720);
      EXPECT_GE(p.value("minutes").toInt(), 10);
      EXPECT_LE(p.value("minutes").toInt(), 150);
      for (const int t : {start, end}) {
        EXPECT_EQ(t % 10, 0);
        // --zero=no keeps full hours out of both ends, not just the start.
        EXPECT_NE(t % 60, 0);
      }
    }
    // Pairs are compared as a whole: two problems may share a start as long as their ends differ.
    EXPECT_EQ(pairs.size(), 6u);
  }
}

// --half and --noon write the results by name, in the JSON as on the page.
TEST(ElapsedJson, HalfPastAndNoonByName) {
  const QJsonArray sheets =
      Sheets(RunSheet({"--json", "--elapsed=+30", "--ampm", "--half", "--noon", "--layout=2x2",
                       "--captions=hiragana", "--times=11:30,11:00,3:00,23:10"}));
  ASSERT_EQ(sheets.size(), 1);
  const QJsonArray problems = sheets[0].toObject().value("problems").toArray();
  ASSERT_EQ(problems.size(), 4);
  // The results 30 minutes on: 11:30 reaches noon, 11:00 and 3:00 reach half past, and 23:10
  // reaches 23:40, which has no name of its own and keeps its minutes.
  const char* answers[4] = {"しょうご", "午前11じはん", "午前3じはん", "午後11じ40ぷん"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(problems[k].toObject().value("result").toObject().value("answer").toString(),
              QString::fromUtf8(answers[k]));
  }
  // The given time is named by the same rule as the result: 11:30 reads as half past eleven.
  EXPECT_EQ(problems[0].toObject().value("answer").toString(), QString::fromUtf8("午前11じはん"));
}

TEST(ElapsedJson, TimesOfTheWholeDayCrossNoonAndMidnight) {
  const QJsonArray sheets = Sheets(RunSheet(
      {"--json", "--elapsed=+30", "--ampm", "--layout=2x2", "--times=11:40,23:50,0:00,12:45"}));
  ASSERT_EQ(sheets.size(), 1);
  const QJsonArray problems = sheets[0].toObject().value("problems").toArray();
  ASSERT_EQ(problems.size(), 4);
  // Each row holds the given time and the time 30 minutes later. 23:50 moves from 午後 to 午前, and
  // 12:45 is 午後 0:45, since the noon hour counts as 0 here.
  const std::pair<Clock, Clock> expected[4] = {{{"午前", 11, 40}, {"午後", 0, 10}},
                                               {{"午後", 11, 50}, {"午前", 0, 20}},
                                               {{"午前", 0, 0}, {"午前", 0, 30}},
                                               {{"午後", 0, 45}, {"午後", 1, 15}}};
  const char* answers[4] = {"午後0時10分", "午前0時20分", "午前0時30分", "午後1時15分"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const QJsonObject p = problems[k].toObject();
    // The given time's keys sit directly on the problem, while the later time has an object of its
    // own under "result".
    ExpectTime(p, expected[k].first, nullptr);
    ExpectTime(p.value("result").toObject(), expected[k].second, answers[k]);
  }
  // Random times of the whole day are the dials the same seed gives without
  // --ampm, each in one half or the other.
  const QJsonArray day = Sheets(RunSheet({"--json", "--elapsed=+5", "--ampm", "--seed=21"}));
  const QJsonArray dial = Sheets(RunSheet({"--json", "--elapsed=+5", "--seed=21"}));
  std::set<QString> halves;
  for (int k = 0; k < 9; ++k) {
    const QJsonObject a = day[0].toObject().value("problems").toArray()[k].toObject();
    const QJsonObject b = dial[0].toObject().value("problems").toArray()[k].toObject();
    // The dial writes twelve as 12 and the whole day writes it as 0, so the dial's hour is reduced
    // before comparing.
    EXPECT_EQ(a.value("hour").toInt(), b.value("hour").toInt() % 12);
    EXPECT_EQ(a.value("minute").toInt(), b.value("minute").toInt());
    halves.insert(a.value("ampm").toString());
  }
  // Both halves must turn up among the nine problems; a run that put them all in the morning would
  // fail.
  EXPECT_EQ(halves.size(), 2u);
}

TEST(DurationPdf, ProblemSheetAsksAnswerSheetWritesTheSpans) {
  QTemporaryDir folder;
  const QString path = folder.path() + "/d.pdf";
  const Result r =
      RunSheet({"--duration=5-150", "--answers", "-o", path,
                "--times=9:40-10:20,11:50-12:35,12:50-1:05,3:00-5:00,10:15-11:25,6:30-6:55"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // Text of one page with its spaces removed, because pdftotext may put spaces between separately
  // placed pieces of text and the searches below need unbroken phrases.
  const auto page = [&](int n) {
    const Result words =
        RunTool("pdftotext", {"-f", QString::number(n), "-l", QString::number(n), path, "-"});
    return QString::fromUtf8(words.out).remove(' ');
  };
  const QString problems = page(1), answers = page(2);
  EXPECT_TRUE(problems.contains(QStringLiteral("何時間何分ですか"))) << problems.toStdString();
  EXPECT_EQ(problems.count(QStringLiteral("はじめ")), 6 + 1);  // and once in the question
  EXPECT_EQ(problems.count(QStringLiteral("おわり")), 6 + 1);
  // Once in each of the six blanks and once in the question's 何時間何分.
  EXPECT_EQ(problems.count(QStringLiteral("時間")), 6 + 1);
  // The spans of the six pairs in order. The third, 12:50-1:05, passes twelve on the dial and is
  // still 15 minutes.
  for (const char* span : {"40分", "45分", "15分", "2時間", "1時間10分", "25分"}) {
    EXPECT_TRUE(answers.contains(QString::fromUtf8(span))) << span;
  }
}

// Each case pairs the arguments with the option the message must name. Where two options clash,
// that is the one to blame: --duration with --elapsed names --duration, but --duration with
// --layout names --layout.
TEST(DurationErrors, BadInputExitsTwoAndWritesNothing) {
  // Six well-formed pairs of ten minutes each, so a refusal comes from what surrounds them: no
  // --duration at all, or a range of 5-5 that ten minutes do not fit.
  const QString six = "--times=1:00-1:10,2:00-2:10,3:00-3:10,4:00-4:10,5:00-5:10,6:00-6:10";
  const std::vector<std::pair<QStringList, const char*>> cases = {
      {{"--duration=0-5"}, "--duration"},
      {{"--duration=55-5"}, "--duration"},
      {{"--duration", "5-721"}, "--duration"},
      {{"--duration=5-20", "--interval=30"}, "--duration"},
      {{"--duration=5-55", "--interval=0"}, "--duration"},
      {{"--duration=720-720"}, "--duration"},
      {{"--duration=5-55", "--elapsed=+5"}, "--duration"},
      {{"--duration=5-55", "--layout=2x3"}, "--layout"},
      {{"--ampm"}, "--ampm"},
      {{"--ampm=yes", "--elapsed=+5"}, "--ampm"},
      {{"--noon", "--elapsed=+5"}, "--noon"},
      {{"--noon", "--ampm", "--duration=5-55"}, "--noon"},
      {{"--half", "--duration=5-55"}, "--half"},
      {{"--half=yes"}, "--half"},
      {{"--big-frames"}, "--big-frames"},
      {{"--big-frames", "--layout=2x3"}, "--big-frames"},
      {{six}, "--times"},
      {{"--duration=5-55", "--times=1:00,2:00,3:00,4:00,5:00,6:00"}, "--times"},
      {{"--duration=5-5", six}, "--times"},
  };
  for (const auto& [args, option] : cases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    // A new folder for each case, so a file left by one cannot affect the check of the next.
    QTemporaryDir folder;
    const Result r = RunSheet(QStringList{"-o", "a.pdf"} + args, folder.path());
    EXPECT_EQ(r.exitCode, 2);
    const QString err = QString::fromUtf8(r.err);
    EXPECT_TRUE(err.startsWith("pikoran-sheet: " + QString::fromUtf8(option))) << err.toStdString();
    // One newline means the message is a single line, with no usage text after it.
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_TRUE(pikoran::test::Empty(folder.path()));
  }
}

}  // namespace

namespace {

// Digital-clock sheets in JSON: the direction, 24時間制, and each problem's
// digital time beside its time as the dial and the 午前・午後 label show it.
TEST(DigitalJson, ProblemsWithTheirDigitalTimes) {
  // The digital time pads the minutes but not the hour, and the spoken answer pads neither: 13:05
  // is 午後1時5分. Midnight and noon are both hour 0 on the dial, told apart by the half of the day
  // and by 0:00 against 12:00.
  const struct {
    Clock clock;
    const char* digital;
    const char* answer;
  } expected[6] = {
      {{"午前", 0, 0}, "0:00", "午前0時"},      {{"午後", 0, 0}, "12:00", "午後0時"},
      {{"午後", 1, 5}, "13:05", "午後1時5分"},  {{"午後", 11, 59}, "23:59", "午後11時59分"},
      {{"午前", 7, 30}, "7:30", "午前7時30分"}, {{"午後", 6, 45}, "18:45", "午後6時45分"}};
  const QJsonArray sheets =
      Sheets(RunSheet({"--json", "--sheets=2", "--digital=draw", "--24h", "--captions=kanji",
                       "--times=0:00,12:00,13:05,23:59,7:30,18:45"}));
  ASSERT_EQ(sheets.size(), 2);
  for (const auto& entry : sheets) {
    const QJsonObject sheet = entry.toObject();
    EXPECT_EQ(sheet.value("digital").toString(), "draw");
    EXPECT_TRUE(sheet.value("hours24").toBool());
    EXPECT_EQ(sheet.value("question").toString(),
              QString::fromUtf8("24時間制の時こくです。長針と短針を書きましょう。"));
    const QJsonArray problems = sheet.value("problems").toArray();
    ASSERT_EQ(problems.size(), 6);
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE(k);
      const QJsonObject p = problems[k].toObject();
      // --ampm is not given, yet each time must carry its half of the day: --24h alone brings it.
      ExpectTime(p, expected[k].clock, expected[k].answer);
      EXPECT_EQ(p.value("digital").toString(), QString::fromUtf8(expected[k].digital));
    }
  }
  // On the dial's twelve hours: 12:05, not 0:05; no 午前 or 午後.
  const QJsonArray dial =
      Sheets(RunSheet({"--json", "--digital=read", "--times=12:05,1:00,3:09,10:10,11:59,6:30"}));
  const QJsonObject sheet = dial[0].toObject();
  EXPECT_EQ(sheet.value("digital").toString(), "read");
  EXPECT_FALSE(sheet.value("hours24").toBool());
  // The same strings as given to --times, in the same order: on the dial's hours a digital time
  // comes back unchanged.
  const char* digital[6] = {"12:05", "1:00", "3:09", "10:10", "11:59", "6:30"};
  for (int k = 0; k < 6; ++k) {
    const QJsonObject p = sheet.value("problems").toArray()[k].toObject();
    EXPECT_EQ(p.value("digital").toString(), QString::fromUtf8(digital[k]));
    EXPECT_FALSE(p.contains("ampm"));
  }
}

}  // namespace
