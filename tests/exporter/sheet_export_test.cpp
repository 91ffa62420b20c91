// SPDX-License-Identifier: MIT
// pikoran-sheet end to end: the real program, real fonts, real files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "problem/sjis.h"
#include "qtcanvas/fonts.h"
#include "tests/support/run_sheet.h"

namespace {

using pikoran::test::Result;
using pikoran::test::RunSheet;
using pikoran::test::RunTool;
using pikoran::test::Sheets;

// --- JSON ---------------------------------------------------------------

struct TimeRule {
  // Both strings go to --interval and --zero exactly as written, and together they label the
  // trace, so a failure names its row.
  const char* interval;
  const char* zero;
  std::set<int> allowed;  // minutes that may occur
  // False means the rule is not checked, not that minutes must repeat. Nine distinct minutes can
  // exist at step 5, with 12 multiples, or 11 without 0. Step 10 has just 6, so its rows cannot
  // ask for it.
  bool distinct;          // the nine minutes are distinct
  bool zeroNeverFirst;    // problem 0 never has minute 0
};

// `from` decides whether minute 0 belongs: Multiples(15, 0) is {0, 15, 30, 45} and Multiples(15,
// 15) is {15, 30, 45}. `step` must be positive, or the loop does not end.
std::set<int> Multiples(int step, int from) {
  std::set<int> s;
  for (int m = from; m < 60; m += step) s.insert(m);
  return s;
}

TEST(SheetJson, EveryIntervalKeepsItsRules) {
  // There is no row for "any" or "0" with zero "no", because the program refuses --zero=no there;
  // the bad-input table below holds both refusals.
  const std::vector<TimeRule> rules = {
      {"any", "yes", Multiples(1, 0), false, false}, {"0", "yes", {0}, false, false},
      {"5", "yes", Multiples(5, 0), true, true},     {"5", "no", Multiples(5, 5), true, false},
      {"10", "yes", Multiples(10, 0), false, false}, {"10", "no", Multiples(10, 10), false, false},
      {"15", "yes", Multiples(15, 0), false, false}, {"15", "no", Multiples(15, 15), false, false},
      {"20", "yes", Multiples(20, 0), false, false}, {"20", "no", Multiples(20, 20), false, false},
      {"30", "yes", {0, 30}, false, false},          {"30", "no", {30}, false, false},
  };
  for (const TimeRule& rule : rules) {
    SCOPED_TRACE(std::string(rule.interval) + " zero " + rule.zero);
    // The fixed seed makes a failure repeatable, and 200 sheets give each rule 1800 draws to
    // break.
    const QJsonArray sheets =
        Sheets(RunSheet({"--json", "--sheets=200", "--seed=11", "--captions=hiragana", "--interval",
                         rule.interval, "--zero", rule.zero}));
    // The loop below runs to sheets.size(), so without this check an empty or short result would
    // pass unnoticed.
    ASSERT_EQ(sheets.size(), 200);
    for (int s = 0; s < sheets.size(); ++s) {
      const QJsonObject sheet = sheets[s].toObject();
      // Without --number the sheets count up from 1.
      EXPECT_EQ(sheet.value("number").toInt(), s + 1);
      const QJsonArray problems = sheet.value("problems").toArray();
      ASSERT_EQ(problems.size(), 9);
      std::set<int> hours, minutes;
      for (int k = 0; k < 9; ++k) {
        const QJsonObject p = problems[k].toObject();
        const int hour = p.value("hour").toInt();
        const int minute = p.value("minute").toInt();
        EXPECT_TRUE(hour >= 1 && hour <= 12);
        EXPECT_TRUE(rule.allowed.count(minute)) << minute;
        // Minute 0 stays in `allowed` for this rule, since later problems may have it; the ban is
        // on the first problem alone.
        if (rule.zeroNeverFirst && k == 0) {
          EXPECT_NE(minute, 0);
        }
        hours.insert(hour);
        minutes.insert(minute);
        // Kana take two bytes in Shift JIS, so "( 3 じ  5 ふん)" has 9 one-byte characters and 3
        // kana: 9 + 6 = 15. The written answer and the empty frame must come out equally wide,
        // whatever the digits.
        EXPECT_EQ(pikoran::ShiftJisLength(p.value("answer").toString().toStdString()), 15u);
        EXPECT_EQ(pikoran::ShiftJisLength(p.value("blank").toString().toStdString()), 15u);
      }
      // Nine insertions that leave nine members mean that no hour occurs twice on a sheet. This
      // holds for each rule, while distinct minutes are asked of the step 5 rows alone.
      EXPECT_EQ(hours.size(), 9u);
      if (rule.distinct) {
        EXPECT_EQ(minutes.size(), 9u);
      }
    }
  }
}

TEST(SheetJson, OneSeedReproducesTheSameSheets) {
  const QStringList args = {"--json", "--sheets=5", "--seed=2026", "--interval=10"};
  const Result a = RunSheet(args);
  const Result b = RunSheet(args);
  // The neighbouring seed must give other sheets. This also guards the equality above, which a
  // program that ignored its seed, or printed nothing at all, would pass.
  const Result c = RunSheet({"--json", "--sheets=5", "--seed=2027", "--interval=10"});
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, c.out);
}

TEST(SheetJson, ChosenTimesAndFixedHour) {
  // The list mixes "3:05" and "11:8", so a minute may be written with one digit. The start number
  // is the largest 32-bit int, which makes the second sheet's number wrap round.
  const QJsonArray chosen = Sheets(
      RunSheet({"--json", "--sheets=2", "--number=2147483647",
                "--times=3:05,10:10,12:44,11:8,1:30,7:00,2:15,4:20,5:55", "--captions=hiragana"}));
  ASSERT_EQ(chosen.size(), 2);
  EXPECT_EQ(chosen[0].toObject().value("number").toInt(), 2147483647);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
  // negating that literal would not give an int expression.
  EXPECT_EQ(chosen[1].toObject().value("number").toInt(), -2147483647 - 1);
  // Given times are repeated on each sheet, so both sheets must open with 3:05.
  for (const auto& sheet : chosen) {
    const QJsonObject first = sheet.toObject().value("problems").toArray()[0].toObject();
    EXPECT_EQ(first.value("hour").toInt(), 3);
    EXPECT_EQ(first.value("minute").toInt(), 5);
    // Hour and minute are each padded to two places, which is why two spaces stand before the 5.
    EXPECT_EQ(first.value("answer").toString(), QStringLiteral("( 3 じ  5 ふん)"));
    EXPECT_EQ(first.value("blank").toString(), QStringLiteral("(   じ   ふん )"));
  }

  // --hour goes together with --interval=5, though the bad-input table shows it refused with
  // --interval=10. Nine problems at one hour need nine different minutes to stay apart.
  const QJsonArray fixed = Sheets(RunSheet({"--json", "--hour=7", "--interval=5", "--seed=3"}));
  for (const auto& p : fixed[0].toObject().value("problems").toArray()) {
    EXPECT_EQ(p.toObject().value("hour").toInt(), 7);
  }
}

TEST(SheetJson, SmallerLayoutsHoldTheFirstProblemsTheGeneratorMakes) {
  const QStringList args = {"--json", "--sheets=3", "--seed=2026", "--captions=kanji"};
  // No --layout is given here, so these are the nine-clock sheets that the smaller ones are
  // measured against.
  const QJsonArray nine = Sheets(RunSheet(args));
  for (const auto& [layout, clocks] : {std::pair{"2x2", 4}, std::pair{"2x3", 6}}) {
    SCOPED_TRACE(layout);
    const QJsonArray fewer = Sheets(RunSheet(args + QStringList{"--layout", layout}));
    ASSERT_EQ(fewer.size(), 3);
    for (int s = 0; s < 3; ++s) {
      const QJsonArray problems = fewer[s].toObject().value("problems").toArray();
      ASSERT_EQ(problems.size(), clocks);
      const QJsonArray all = nine[s].toObject().value("problems").toArray();
      // Whole problem objects are compared, captions included. The later sheets matter most: if a
      // 2x2 sheet took just four draws from the generator, the second sheet would start at a
      // different draw and no longer match.
      for (int k = 0; k < clocks; ++k) EXPECT_EQ(problems[k], all[k]) << "sheet " << s;
    }
  }
  // The keys must be absent, not zero or empty, when --elapsed is not given.
  EXPECT_FALSE(nine[0].toObject().contains("elapsed"));
  EXPECT_FALSE(nine[0].toObject().value("problems").toArray()[0].toObject().contains("result"));
}

TEST(SheetJson, ElapsedSheetsCarryTheSpanAndEachResult) {
  const QJsonArray sheets =
      Sheets(RunSheet({"--json", "--sheets=2", "--layout=2x2", "--times=12:50,1:05,11:40,3:45",
                       "--elapsed=+20", "--captions=hiragana"}));
  ASSERT_EQ(sheets.size(), 2);
  struct Expected {
    int hour, minute;
    const char* blank;
    int resultHour, resultMinute;
    const char* answer;
  };
  // The rows cover the turns of the clock. 12:50 and 20 minutes make 1:10, past twelve; 11:40
  // makes 12:00, a full hour. The blank follows the result, not the given time: 11:40 has minutes,
  // yet its frame leaves them out because the answer is 12 じ.
  const Expected expected[4] = {
      {12, 50, "(   じ   ぷん )", 1, 10, "( 1 じ 10 ぷん)"},
      {1, 5, "(   じ   ふん )", 1, 25, "( 1 じ 25 ふん)"},
      {11, 40, "(       じ    )", 12, 0, "(    12 じ    )"},
      {3, 45, "(   じ   ふん )", 4, 5, "( 4 じ  5 ふん)"},
  };
  for (const auto& sheet : sheets) {
    EXPECT_EQ(sheet.toObject().value("elapsed").toInt(), 20);
    const QJsonArray problems = sheet.toObject().value("problems").toArray();
    ASSERT_EQ(problems.size(), 4);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      const QJsonObject p = problems[k].toObject();
      const QJsonObject result = p.value("result").toObject();
      EXPECT_EQ(p.value("hour").toInt(), expected[k].hour);
      EXPECT_EQ(p.value("minute").toInt(), expected[k].minute);
      EXPECT_EQ(p.value("blank").toString(), QString::fromUtf8(expected[k].blank));
      EXPECT_EQ(result.value("hour").toInt(), expected[k].resultHour);
      EXPECT_EQ(result.value("minute").toInt(), expected[k].resultMinute);
      EXPECT_EQ(result.value("answer").toString(), QString::fromUtf8(expected[k].answer));
    }
  }
  // A span may also be written as hours and minutes, and its sign covers both parts: -1:05 is -(60
  // + 5) = -65 minutes.
  const QJsonArray before = Sheets(RunSheet({"--json", "--seed=1", "--elapsed=-1:05"}));
  EXPECT_EQ(before[0].toObject().value("elapsed").toInt(), -65);
}

// A fixed hour with any minute: the reading sheets may repeat a time, the
// elapsed-time sheets of the same draws never do.
TEST(SheetJson, ElapsedSheetsNeverRepeatATime) {
  // Counts the sheets with a repeated time, not the repeats themselves. Comparing minutes is
  // enough because the callers fix the hour; with free hours 3:10 and 4:10 would wrongly count as
  // one time. It also relies on nine problems a sheet.
  const auto repeats = [](const QJsonArray& sheets) {
    int count = 0;
    for (const auto& sheet : sheets) {
      std::set<int> minutes;
      for (const auto& p : sheet.toObject().value("problems").toArray()) {
        minutes.insert(p.toObject().value("minute").toInt());
      }
      count += minutes.size() != 9;
    }
    return count;
  };
  const QStringList args = {"--json", "--sheets=60", "--hour=5", "--seed=3"};
  const QJsonArray elapsed =
      Sheets(RunSheet(args + QStringList{"--elapsed=+15", "--captions=hiragana"}));
  EXPECT_EQ(elapsed[0].toObject().value("question").toString(),
            QStringLiteral("15ふん あとの じこくを かきましょう。"));
  // An empty array would give zero repeats as well, so the number of sheets is checked first.
  ASSERT_EQ(elapsed.size(), 60);
  EXPECT_EQ(repeats(elapsed), 0);
  // The control: the same seed without --elapsed must show at least one repeat. Otherwise the zero
  // above could be luck of the draw and prove nothing.
  EXPECT_GT(repeats(Sheets(RunSheet(args))), 0);
}

// --- bad input ----------------------------------------------------------

struct BadInput {
  QStringList args;
  // Where two options clash, this is the one the program blames: --times with --seed is reported
  // as --times, and --hour with --interval=10 as --hour.
  const char* option;  // the option the message must name
};

TEST(SheetErrors, BadInputExitsTwoAndWritesNothing) {
  const QString nine = "--times=1:00,2:00,3:00,4:00,5:00,6:00,7:00,8:00,9:00";
  // Many rows sit just past a limit. 2147483648 is one more than the largest int, and +721 and
  // -12:01 are both 721 minutes, one more than twelve hours. The rows for "-o -" fail because no
  // format is named, because more than one PNG or SVG page would come out, or because --json wants
  // standard output too.
  const std::vector<BadInput> cases = {
      {{"--bogus", "-o", "a.pdf"}, "--bogus"},
      {{"-o", "a.pdf", "extra"}, "extra"},
      {{"-o", "a.pdf", "--hour"}, "--hour"},
      {{"-o", "a.pdf", "--hour", "13"}, "--hour"},
      {{"-o", "a.pdf", "--hour=0"}, "--hour"},
      {{"-o", "a.pdf", "--interval=7"}, "--interval"},
      {{"-o", "a.pdf", "--zero=maybe"}, "--zero"},
      {{"-o", "a.pdf", "--hands=left"}, "--hands"},
      {{"-o", "a.pdf", "--hints=many"}, "--hints"},
      {{"-o", "a.pdf", "--captions=greek"}, "--captions"},
      {{"-o", "a.pdf", "--long-hand-color=red"}, "--long-hand-color"},
      {{"-o", "a.pdf", "--short-hand-color=#12345"}, "--short-hand-color"},
      {{"-o", "a.pdf", "--number=1.5"}, "--number"},
      {{"-o", "a.pdf", "--number=2147483648"}, "--number"},
      {{"-o", "a.pdf", "--sheets", "0"}, "--sheets"},
      {{"-o", "a.pdf", "--seed=-1"}, "--seed"},
      {{"-o", "a.pdf", "--times=1:00,2:00"}, "--times"},
      {{"-o", "a.pdf", "--times=1:00,2:00,3:00,4:00,5:00,6:00,7:00,8:00,13:00"}, "--times"},
      {{"-o", "a.pdf", "--times=1:00,2:00,3:00,4:00,5:00,6:00,7:00,8:00,9:60"}, "--times"},
      {{"-o", "a.pdf", "--times=1:00,2:00,3:00,4:00,5:00,6:00,7:00,8:00,9:000"}, "--times"},
      {{"-o", "a.pdf", nine, "1:00"}, "1:00"},
      {{"-o", "a.pdf", nine, "--layout=2x2"}, "--times"},
      {{"-o", "a.pdf", "--layout=2x3", "--times=1:00,2:00,3:00,4:00"}, "--times"},
      {{"-o", "a.pdf", "--layout=4x4"}, "--layout"},
      {{"-o", "a.pdf", "--layout", "2X2"}, "--layout"},
      {{"-o", "a.pdf", "--elapsed=+0"}, "--elapsed"},
      {{"-o", "a.pdf", "--elapsed=+721"}, "--elapsed"},
      {{"-o", "a.pdf", "--elapsed", "-12:01"}, "--elapsed"},
      {{"-o", "a.pdf", "--elapsed=20"}, "--elapsed"},
      {{"-o", "a.pdf", nine, "--seed=1"}, "--times"},
      {{"-o", "a.pdf", nine, "--hour=3"}, "--times"},
      {{"-o", "a.pdf", "--hour=3", "--interval=10"}, "--hour"},
      {{"-o", "a.pdf", "--zero=no"}, "--zero"},
      {{"-o", "a.pdf", "--zero=no", "--interval=0"}, "--zero"},
      {{"-o", "a.pdf", "--answers=yes"}, "--answers"},
      {{"-o", "a.pdf", "--paper=A3"}, "--paper"},
      {{"-o", "a.pdf", "--format=gif"}, "--format"},
      {{"-o", "a.pdf", "--format=png"}, "--format"},
      {{"-o", "a.pdf", "--quiet=yes"}, "--quiet"},
      {{"-o", "-"}, "-o"},
      {{"-o", "-", "--format=png", "--answers"}, "-o"},
      {{"-o", "-", "--format=svg", "--sheets=2"}, "-o"},
      {{"-o", "-", "--format=pdf", "--json"}, "--json"},
      {{"-o", "a.pdf", "--margin=-1"}, "--margin"},
      {{"-o", "a.png", "--size=100"}, "--size"},
      {{"-o", "a.png", "--size=0x100"}, "--size"},
      {{"--hour=3"}, "-o"},
      {{"-o", "a.txt"}, "-o"},
      {{"-o", "a"}, "-o"},
      {{"-o"}, "-o"},
  };
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    // A new folder for each case, so that a file left by one cannot be blamed on the next.
    QTemporaryDir folder;
    const Result r = RunSheet(c.args, folder.path());
    EXPECT_EQ(r.exitCode, 2);
    const QString err = QString::fromUtf8(r.err);
    EXPECT_TRUE(err.startsWith("pikoran-sheet: ")) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.option))) << err.toStdString();
    // Exactly one line: a usage text or a second message after it would fail here.
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    // Hidden entries count too, so a temporary file with a leading dot is noticed. Without
    // NoDotAndDotDot the folder would never look empty.
    EXPECT_TRUE(
        QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  }
}

TEST(SheetErrors, UnwritablePathExitsOneAndLeavesNothing) {
  QTemporaryDir folder;
  // The command line itself is valid, so the status is 1 for a failed write and not 2 for bad
  // input.
  const Result missing = RunSheet({"-o", folder.path() + "/no/such/folder/a.pdf"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.contains("no/such/folder/a.pdf")) << missing.err.toStdString();

  // The second page cannot be written: the first must not be left either.
  ASSERT_TRUE(QDir(folder.path()).mkdir("a-2.png"));
  // --answers turns one sheet into two pages, a-1.png and a-2.png. A folder already has the second
  // name, which stops the write even for root, whom permission bits would not stop.
  const Result partial = RunSheet({"--answers", "-o", folder.path() + "/a.png"});
  EXPECT_EQ(partial.exitCode, 1);
  EXPECT_FALSE(QFileInfo::exists(folder.path() + "/a-1.png"));
}

TEST(SheetHelp, HelpAndVersion) {
  const Result help = RunSheet({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith("Usage: pikoran-sheet [OPTION]... -o FILE"));
  const Result version = RunSheet({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // The version number is left open, so a new release does not break the test.
  EXPECT_TRUE(version.out.startsWith("pikoran-sheet "));
}

// --- pictures -----------------------------------------------------------

struct Time {
  int hour, minute;
};

// Where the clocks of a grid stand, in logical units: the first centre, the
// distances between neighbours and the dial's radius.
struct Grid {
  int columns, X0, pitchX, Y0, pitchY, R;
};

// A point on a line from the centre of clock k, `degrees` round from 3
// o'clock and `radius` device pixels out, on a page drawn at `scale`.
QPoint OnAxis(const Grid& g, int k, int scale, int degrees, double radius) {
  // Clocks are counted row by row from the top left. In the grid of nine, clock 4 is in column 1
  // and row 1, so at scale 10 its centre is ((53 + 106) * 10, (100 + 130) * 10) = (1590, 2300).
  const double cx = (g.X0 + g.pitchX * (k % g.columns)) * scale;
  const double cy = (g.Y0 + g.pitchY * (k / g.columns)) * scale;
  // Image y grows downwards, so angles run clockwise: 0 is 3 o'clock, 90 is 6 o'clock and 270 is
  // 12 o'clock.
  const double a = degrees * std::numbers::pi / 180.0;
  return QPoint(static_cast<int>(std::lround(cx + std::cos(a) * radius)),
                static_cast<int>(std::lround(cy + std::sin(a) * radius)));
}

struct ShownPage {
  const char* file;
  std::vector<Time> times;  // what the page's clocks show, clock by clock
};

struct PictureCase {
  // Becomes part of the test's name, so GoogleTest needs it to be unique and made of letters,
  // digits and underscores.
  const char* name;
  QStringList args;  // beside the times, the size, the colours and -o
  Grid grid;
  // Passed to --times, so there must be as many as the layout has clocks: 9, 4 or 6.
  std::vector<Time> given;
  std::vector<ShownPage> pages;
};

class SheetPictures : public testing::TestWithParam<PictureCase> {};

TEST_P(SheetPictures, HandsAndDialsWhereTheGeometryPutsThem) {
  const PictureCase& c = GetParam();
  QTemporaryDir folder;
  // Must agree with --size below: the grids are in units of a 320 x 441 page, and 3200x4410 is ten
  // times that.
  const int scale = 10;
  QStringList list;
  for (const Time& t : c.given) {
    list << QString("%1:%2").arg(t.hour).arg(t.minute, 2, 10, QChar('0'));
  }
  // The two hands get colours of their own, so a sample tells them from each other and from the
  // black and white dial.
  const Result r = RunSheet(QStringList{"--times", list.join(','), "--size=3200x4410",
                                        "--short-hand-color=#00c000", "--long-hand-color=#0000ff",
                                        "-o", folder.path() + "/clocks.png"} +
                            c.args);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

  const Grid& g = c.grid;
  // `s` is the dial's radius in pixels and `size` its scale against a radius of 45. For the grid
  // of nine, s = 450, size = 1 and numeralRing = 450 - 80 = 370; for 2x2 they are 720, 1.6 and 720
  // - 128 = 592.
  const double s = g.R * scale, size = g.R / 45.0, numeralRing = s - 8 * size * scale;
  for (const ShownPage& page : c.pages) {
    const QImage image(folder.path() + "/" + page.file);
    // A missing or unreadable file loads as a null image of size 0 x 0, so this stops the test
    // before any pixel is read.
    ASSERT_EQ(image.size(), QSize(3200, 4410)) << page.file;
    for (std::size_t k = 0; k < page.times.size(); ++k) {
      SCOPED_TRACE(std::string(page.file) + ", clock " + std::to_string(k));
      const int i = static_cast<int>(k);
      const Time t = page.times[k];
      // The hour hand turns 30 degrees an hour and half a degree a minute, measured from 3
      // o'clock. Hours up to 3 gain 12 to keep the angle from going negative: 1:30 gives (13 - 3)
      // * 30 + 15 = 315. The integer division drops the half degree of an odd minute, so 35 adds
      // 17.
      const int hourAngle = ((t.hour <= 3 ? t.hour + 12 : t.hour) - 3) * 30 + t.minute / 2;
      // Six degrees a minute, with minute 15 at 3 o'clock: minute 30 gives 90, straight down, and
      // minute 5 gives (65 - 15) * 6 = 300.
      const int minuteAngle = ((t.minute <= 15 ? t.minute + 60 : t.minute) - 15) * 6;
      // Half way along each hand, well clear of the cap and the other hand.
      EXPECT_EQ(image.pixelColor(OnAxis(g, i, scale, minuteAngle, numeralRing * 0.45)),
                QColor(0, 0, 255));
      EXPECT_EQ(image.pixelColor(OnAxis(g, i, scale, hourAngle, numeralRing * 0.35)),
                QColor(0, 0xc0, 0));
      // The outer circle, between two ticks, is dark; inside the rim is white.
      EXPECT_LT(qGray(image.pixel(OnAxis(g, i, scale, 3, s))), 64);
      // Minute ticks stand every 6 degrees, so 3 degrees falls midway between two. Three units
      // inside the rim is still outside the numeral ring: 420 against 370 pixels in the grid of
      // nine.
      EXPECT_EQ(image.pixelColor(OnAxis(g, i, scale, 3, s - 3 * size * scale)), QColor(Qt::white));
    }
  }
}

// The order matters, because the smaller layouts take the first four or six. In each of these
// times the hands are at least 65 degrees apart, the closest being 7:50, so neither covers the
// point where the other is sampled. Keep that in mind when changing a time.
const std::vector<Time> kGiven = {{1, 30}, {2, 45}, {3, 0},  {4, 40}, {5, 55},
                                  {6, 10}, {7, 50}, {10, 5}, {12, 35}};
// Copies the first n given times; n must not exceed the nine there are.
std::vector<Time> First(std::size_t n) { return {kGiven.begin(), kGiven.begin() + n}; }

// The grids repeat the program's own geometry, so moving or resizing a clock there means changing
// the numbers here. A single page keeps the plain name clocks.png, while two pages are numbered.
// In the last row each answer is the given time and 1:50 more: 1:30 becomes 3:20 and 4:40 becomes
// 6:30.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SheetPictures,
    testing::Values(
        PictureCase{"nine", {}, {3, 53, 106, 100, 130, 45}, kGiven, {{"clocks.png", kGiven}}},
        PictureCase{"four_bigger",
                    {"--layout=2x2"},
                    {2, 80, 160, 141, 193, 72},
                    First(4),
                    {{"clocks.png", First(4)}}},
        PictureCase{"six_bigger",
                    {"--layout=2x3"},
                    {2, 80, 160, 109, 128, 50},
                    First(6),
                    {{"clocks.png", First(6)}}},
        // Whatever --hands says, the given times show both hands; the answer
        // sheet shows the times 1:50 later.
        PictureCase{
            "elapsed_and_answers",
            {"--layout=2x2", "--elapsed=+1:50", "--hands=none", "--answers"},
            {2, 80, 160, 141, 193, 72},
            First(4),
            {{"clocks-1.png", First(4)}, {"clocks-2.png", {{3, 20}, {4, 35}, {4, 50}, {6, 30}}}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SheetPictures, PagesAreNamedInPageOrder) {
  QTemporaryDir folder;
  const Result r =
      RunSheet({"--sheets=2", "--answers", "--seed=1", "-o", folder.path() + "/s.png"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
  // Two sheets with answers make four pages, and comparing the full list also catches an extra
  // file.
  EXPECT_EQ(files, (QStringList{"s-1.png", "s-2.png", "s-3.png", "s-4.png"}));

  const Result svg = RunSheet({"--seed=1", "-o", folder.path() + "/one.svg"});
  ASSERT_EQ(svg.exitCode, 0) << svg.err.toStdString();
  QFile file(folder.path() + "/one.svg");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Searched for anywhere in the file, since an XML declaration may stand before the root element.
  EXPECT_TRUE(file.readAll().contains("<svg"));
}

TEST(SheetPdf, ThreeSheetsWithAnswersMakeSixPortraitPagesInOrder) {
  QTemporaryDir folder;
  const QString path = folder.path() + "/sheets.pdf";
  // None of these times is a full hour, so each written answer has a minute part for the text
  // checks below to find.
  const Result r = RunSheet({"--sheets", "3", "--answers", "--number=7", "-o", path,
                             "--times=1:05,2:10,3:15,4:20,5:25,6:35,7:40,8:45,9:50"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

  const Result info = RunTool("pdfinfo", {"-f", "1", "-l", "6", path});
  ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
  const QString text = QString::fromUtf8(info.out);
  // The line break after the 6 keeps a count such as 60 from matching.
  EXPECT_TRUE(text.contains(QRegularExpression("Pages:\\s+6\\n"))) << text.toStdString();
  // A4 is about 595.28 x 841.89 points, so the pattern leaves room for rounding either way. The
  // smaller number comes first, which makes it portrait, and six matches mean that each page has
  // this size.
  EXPECT_EQ(
      text.count(QRegularExpression("size:\\s+59[45](\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")),
      6)
      << text.toStdString();

  // Problem sheets carry blank frames, answer sheets the written times.
  const int numbers[6] = {7, 7, 8, 8, 9, 9};
  for (int page = 1; page <= 6; ++page) {
    SCOPED_TRACE(page);
    const Result words =
        RunTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), path, "-"});
    const QString pageText = QString::fromUtf8(words.out);
    EXPECT_TRUE(pageText.contains(QString("No.%1").arg(numbers[page - 1])))
        << pageText.toStdString();
    // Comparing two bools checks both directions: the character must be on even pages and must not
    // be on odd ones, not even in the question.
    EXPECT_EQ(pageText.contains(QStringLiteral("分")), page % 2 == 0) << pageText.toStdString();
    // Answer sheets are marked as such.
    EXPECT_EQ(pageText.contains(QStringLiteral("こたえ")), page % 2 == 0) << pageText.toStdString();
  }
}

// With the hiragana captions the default question is in hiragana, on both
// pages; --question still overrides it.
TEST(SheetPdf, HiraganaCaptionsAskInHiragana) {
  QTemporaryDir folder;
  const QString path = folder.path() + "/kana.pdf";
  // Several minutes end in 4, which the captions must write with ぷん; the check for 54 below relies
  // on the last of them.
  const QString times = "--times=1:04,2:10,3:15,4:24,5:25,6:34,7:40,8:44,9:54";
  ASSERT_EQ(RunSheet({"--captions=hiragana", "--answers", "-o", path, times}).exitCode, 0);
  for (const QString page : {"1", "2"}) {
    const QString text =
        QString::fromUtf8(RunTool("pdftotext", {"-f", page, "-l", page, path, "-"}).out);
    EXPECT_TRUE(text.contains(QStringLiteral("いま なんじ なんぷん ですか。")))
        << text.toStdString();
  }
  const QString answers =
      QString::fromUtf8(RunTool("pdftotext", {"-f", "2", "-l", "2", path, "-"}).out);
  EXPECT_TRUE(answers.contains(QStringLiteral("54 ぷん"))) << answers.toStdString();
  // Writes over the PDF of the first run, so the text read next comes from this run alone.
  ASSERT_EQ(RunSheet({"--captions=hiragana", "--question=なんじ？", "-o", path, times}).exitCode,
            0);
  const QString own = QString::fromUtf8(RunTool("pdftotext", {path, "-"}).out);
  EXPECT_TRUE(own.contains(QStringLiteral("なんじ？"))) << own.toStdString();
  // Looks for なんぷん because なんじ occurs in both questions and could not show that the default one is
  // gone.
  EXPECT_FALSE(own.contains(QStringLiteral("なんぷん"))) << own.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  // Created before any test runs, since Qt's font handling needs the application object. It keeps
  // a reference to argc, which therefore has to outlive it.
  QGuiApplication app(argc, argv);
  pikoran::InstallFontSubstitutions();  // pages drawn here must match the program's
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
