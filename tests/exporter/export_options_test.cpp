// SPDX-License-Identifier: MIT
#include "exporter/export_options.h"

#include <gtest/gtest.h>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <string>
#include <vector>

#include "exporter/usage.h"
#include "tests/support/window_defaults.h"

namespace pikoran {
namespace {

using Args = std::vector<std::string>;

// The page of a PDF on `paper` with margins of `mm` all round, portrait.
QPageLayout PdfPage(QPageSize::PageSizeId paper, double mm) {
  // QPageLayout's equality compares units as well as sizes, so the expected page must be built in
  // millimetres, as the parsed one is. The same physical margins given in points would not compare
  // equal.
  return QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(mm, mm, mm, mm),
                     QPageLayout::Millimeter);
}

// The whole struct is compared at once, so a changed default anywhere in ExportOptions that takes
// part in its equality shows up here, even in a field this test does not name.
TEST(ExportArguments, DefaultsAreTheWindowsDefaults) {
  // Fields left unset below, such as the seed, the elapsed span and the duration, are expected to
  // keep the values a default-constructed ExportOptions has.
  ExportOptions expected;
  expected.output = "a.pdf";
  expected.job.plan.options = test::WindowDefaults();
  expected.job.format = OutputFormat::Pdf;
  expected.job.pdfPage = PdfPage(QPageSize::A4, 10);
  expected.job.pdfDpi = 600;
  expected.job.width = 320;
  expected.job.height = 441;
  expected.job.series.number = 1;
  expected.job.series.sheets = 1;
  expected.job.answers = false;
  expected.job.plan.layout = {3, 3};
  // No --format is passed: Pdf has to come from the extension of a.pdf.
  EXPECT_EQ(ParseExportArguments({"-o", "a.pdf"}), expected);
}

// Both spellings are mixed in one command line, --hour=7 beside --interval 5, so a parser that
// loses its place after either form misreads the arguments that follow. Each value differs from a
// neighbour's, which helps to tell which one went astray.
TEST(ExportArguments, ValuesBySpaceOrEqualsSign) {
  ExportOptions expected;
  expected.output = "out.PNG";
  // The largest value of 32 unsigned bits, 2^32 - 1. A parse that went through a signed 32-bit
  // integer could not hold it.
  expected.seed = 4294967295u;
  // The index fields hold positions in lists of choices rather than the numbers typed: --interval
  // 5 gives MinuteIndex 2, and --hands short gives HandIndex 3. Colour digits are read in either
  // case, so #12AbEf becomes 0x12, 0xAB, 0xEF. With the short hand shown, the question asks for
  // the long one.
  expected.job.plan.options = {.HourIndex = 7,
                               .MinuteIndex = 2,
                               .ZeroCheckIndex = 1,
                               .HandIndex = 3,
                               .AddLineIndex = 2,
                               .CharacterIndex = 2,
                               .LongHandColor = {0, 0, 255},
                               .ShortHandColor = {0x12, 0xAB, 0xEF},
                               // The hiragana captions ask in hiragana.
                               .Qsentence = "ながい はりを かきましょう。"};
  // The sheet number may be negative, and its minus sign must not make the value look like another
  // option.
  expected.job.series.number = -3;
  expected.job.series.sheets = 4;
  expected.job.answers = true;
  expected.job.pdfPage = PdfPage(QPageSize::Letter, 12.5);
  expected.job.width = 640;
  expected.job.height = 882;
  // The upper-case extension of out.PNG decides this, since the command line has no --format.
  expected.job.format = OutputFormat::Png;
  EXPECT_EQ(ParseExportArguments({"--hour=7",
                                  "--interval",
                                  "5",
                                  "--zero=no",
                                  "--hands",
                                  "short",
                                  "--hints=lines+some",
                                  "--captions",
                                  "hiragana",
                                  "--long-hand-color=#0000ff",
                                  "--short-hand-color",
                                  "#12AbEf",
                                  "--number=-3",
                                  "--sheets",
                                  "4",
                                  "--answers",
                                  "--seed=4294967295",
                                  "--paper=Letter",
                                  "--margin",
                                  "12.5",
                                  "--size=640x882",
                                  "--output=out.PNG"}),
            expected);
}

TEST(ExportArguments, QuestionFollowsHandsUnlessGiven) {
  // --hands names the hands that are shown, while the question asks for those that are missing. So
  // "long" pairs with a request to draw the short hand and "short" with the long one; "both"
  // leaves nothing to draw and asks for the time.
  const std::pair<const char*, const char*> cases[] = {{"both", "いま何時ですか？"},
                                                       {"none", "長針と短針を書きましょう。"},
                                                       {"long", "短針を書きましょう。"},
                                                       {"short", "長針を書きましょう。"}};
  for (const auto& [hands, question] : cases) {
    EXPECT_EQ(ParseExportArguments({"--json", "--hands", hands}).job.plan.options.Qsentence,
              question);
  }
  // An empty --question= counts as given. The parser must tell it from an absent option, or the
  // sentence that goes with --hands=none would come back here.
  EXPECT_EQ(
      ParseExportArguments({"--json", "--hands=none", "--question="}).job.plan.options.Qsentence,
      "");
  EXPECT_EQ(ParseExportArguments({"--json", "--question", "なんじ？"}).job.plan.options.Qsentence,
            "なんじ？");
}

TEST(ExportArguments, ChosenTimes) {
  // Nine times fill the default 3x3 grid. Minutes may have one digit and are read as a plain
  // number: 2:5 is five past two, not ten to three. Chosen times go together with several sheets.
  const ExportOptions o = ParseExportArguments(
      {"--json", "--times", "1:00,2:5,3:15,4:20,5:25,6:30,7:45,11:59,12:07", "--sheets=2"});
  EXPECT_EQ(o.job.plan.times,
            (std::vector<ChosenTime>{
                {1, 0}, {2, 5}, {3, 15}, {4, 20}, {5, 25}, {6, 30}, {7, 45}, {11, 59}, {12, 7}}));
}

// The number of times has to equal the number of clocks in the grid, whichever of --times and
// --layout comes first on the command line; the loop and the failing case below use opposite
// orders.
TEST(ExportArguments, LayoutTakesOneTimeAClock) {
  struct Case {
    const char* layout;
    Layout grid;
    const char* times;
  };
  for (const Case& c : {Case{"3x3", {3, 3}, "1:00,2:00,3:00,4:00,5:00,6:00,7:00,8:00,9:00"},
                        Case{"2x2", {2, 2}, "1:00,2:00,3:00,4:00"},
                        Case{"2x3", {2, 3}, "1:00,2:00,3:00,4:00,5:00,6:00"}}) {
    const ExportOptions o =
        ParseExportArguments({"--json", "--times", c.times, "--layout", c.layout});
    EXPECT_EQ(o.job.plan.layout, c.grid) << c.layout;
    // Cells() is cast because size() is unsigned, and comparing it with a signed count would draw
    // a compiler warning inside the macro.
    EXPECT_EQ(o.job.plan.times.size(), static_cast<std::size_t>(c.grid.Cells())) << c.layout;
  }
  EXPECT_EQ(ParseExportArguments({"--json"}).job.plan.layout, (Layout{3, 3}));
  // EXPECT_THROW would check the exception's type alone. Catching it by hand lets the text be
  // compared, which must name the count for the chosen layout: 4 for 2x2, not the default 9.
  try {
    ParseExportArguments({"--json", "--layout=2x2", "--times=1:00,2:00,3:00"});
    FAIL() << "three times for four clocks";
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(),
                 "--times: '1:00,2:00,3:00' is not valid; it accepts 4 times H:MM separated by "
                 "commas for --layout 2x2");
  }
}

TEST(ExportArguments, ElapsedSpanForms) {
  struct Case {
    const char* span;
    int minutes;
  };
  // A span is a sign followed by minutes or H:MM, and the sign applies to the whole of it: -2:5 is
  // -(2 * 60 + 5) = -125. The limit of 720 minutes, twelve hours, is included in both directions
  // and in both notations.
  for (const Case& c :
       {Case{"+20", 20}, Case{"-10", -10}, Case{"+1", 1}, Case{"+720", 720}, Case{"+1:30", 90},
        Case{"-0:05", -5}, Case{"-2:5", -125}, Case{"+12:00", 720}, Case{"-12:00", -720}}) {
    EXPECT_EQ(ParseExportArguments({"--json", "--elapsed", c.span}).job.plan.elapsed, c.minutes)
        << c.span;
  }
  // These sit just outside the accepted forms: no sign, a zero span, one minute past twelve hours,
  // minutes of 60 or of three digits, a second sign, and a missing part on either side of the
  // colon. "+0x10" must not be read as hexadecimal, nor as 0 with a tail ignored.
  for (const char* bad : {"20", "+0", "-0:00", "+721", "+12:01", "+13:00", "+1:60", "+1:005", "+",
                          "++5", "+-5", "+ 5", "+5m", "+1:", "+:30", "", "+0x10"}) {
    EXPECT_THROW(ParseExportArguments({"--json", "--elapsed", bad}), UsageError) << bad;
  }
  // Zero is the value for a sheet without a span. That is why +0 and -0:00 are refused above: once
  // parsed, they could not be told from no --elapsed.
  EXPECT_EQ(ParseExportArguments({"--json"}).job.plan.elapsed, 0);
}

TEST(ExportArguments, ElapsedShowsBothHandsAndAsksForTheSpan) {
  // --elapsed overrides --hands=none, since the pupil has to read the clock before working out the
  // other time. The minus sign turns into 前 (before) in the question, and 65 minutes are written
  // as 1 hour 5 minutes.
  const ExportOptions o = ParseExportArguments({"--json", "--hands=none", "--elapsed=-1:05"});
  EXPECT_EQ(o.job.plan.options.HandIndex, 0);
  EXPECT_EQ(o.job.plan.options.Qsentence, "1時間5分前の時こくを書きましょう。");
  // A question given by the user still wins over the one built from the span.
  EXPECT_EQ(ParseExportArguments({"--json", "--elapsed=+5", "--question=あと5分"})
                .job.plan.options.Qsentence,
            "あと5分");
}

// This checks acceptance alone: the loops pass as long as no exception leaves the parser, and the
// resulting options are not looked at. The first varies the interval with a fixed hour, the second
// with --zero=no.
TEST(ExportArguments, FixedHourWithIntervalsTheWindowAllows) {
  for (const char* interval : {"any", "5"}) {
    EXPECT_NO_THROW(ParseExportArguments({"--json", "--hour=3", "--interval", interval}));
  }
  for (const char* interval : {"5", "10", "15", "20", "30"}) {
    EXPECT_NO_THROW(ParseExportArguments({"--json", "--zero=no", "--interval", interval}));
  }
}

TEST(ExportArguments, OutputFormatFromFormatOrExtension) {
  struct Case {
    Args args;
    std::string output;
    OutputFormat format;
  };
  // The names "-" and "pipe" have no extension, so the format has to come from --format. For a.SVG
  // both sources are present and agree, which also needs the extension to be matched without
  // regard to case. For a.png the extension is enough.
  const std::vector<Case> cases = {
      {{"-o", "-", "--format", "pdf", "--sheets=3", "--answers"}, "-", OutputFormat::Pdf},
      {{"-o", "-", "--format=png"}, "-", OutputFormat::Png},
      {{"--output=-", "--format=svg"}, "-", OutputFormat::Svg},
      {{"-o", "pipe", "--format=png", "--sheets=2"}, "pipe", OutputFormat::Png},
      {{"-o", "a.SVG", "--format=svg"}, "a.SVG", OutputFormat::Svg},
      {{"-o", "a.png"}, "a.png", OutputFormat::Png},
  };
  for (const Case& c : cases) {
    const ExportOptions o = ParseExportArguments(c.args);
    EXPECT_EQ(o.output, c.output);
    EXPECT_EQ(o.job.format, c.format) << c.output;
  }
  EXPECT_FALSE(ParseExportArguments({"-o", "a.pdf"}).quiet);
  EXPECT_TRUE(ParseExportArguments({"-o", "a.pdf", "--quiet"}).quiet);
}

// --answers adds one answer page for each problem sheet, so 7 sheets make 7 * 2 = 14 pages.
TEST(ExportArguments, PageCountCountsAnswerSheets) {
  EXPECT_EQ(PageCount(ParseExportArguments({"--json", "--sheets=7"}).job), 7);
  EXPECT_EQ(PageCount(ParseExportArguments({"--json", "--sheets=7", "--answers"}).job), 14);
}

// The other tests give --json or an output name in every command line they expect to succeed.
// These two options must be accepted without either.
TEST(ExportArguments, HelpAndVersionNeedNothingElse) {
  EXPECT_TRUE(ParseExportArguments({"--help"}).help);
  EXPECT_TRUE(ParseExportArguments({"--version"}).version);
}

TEST(ExportArguments, DurationRanges) {
  struct Case {
    const char* range;
    DurationRange minutes;
  };
  // Both ends are inclusive, from 1 to 720, and MIN may equal MAX. Leading zeros are decimal
  // padding: 05-055 is 5 to 55, not octal. 1-720 passes without --ampm because it also holds
  // shorter spans; 720-720 alone does not, as a later test shows.
  for (const Case& c : {Case{"5-55", {5, 55}}, Case{"1-720", {1, 720}}, Case{"60-60", {60, 60}},
                        Case{"10-150", {10, 150}}, Case{"05-055", {5, 55}}}) {
    EXPECT_EQ(ParseExportArguments({"--json", "--duration", c.range}).job.plan.duration, c.minutes)
        << c.range;
  }
  // Refused here are ends outside 1 to 720, a reversed range, a missing end, signs, spaces, a
  // third number and clock notation. 1000-1000 is well formed and fails by its size.
  for (const char* bad : {"0-5", "5-721", "55-5", "5", "5-", "-5", "+5-55", "5 -55", "5-55-60",
                          "1000-1000", "", "5:00-6:00", "a-b"}) {
    EXPECT_THROW(ParseExportArguments({"--json", "--duration", bad}), UsageError) << bad;
  }
  EXPECT_FALSE(ParseExportArguments({"--json"}).job.plan.duration.On());
}

TEST(ExportArguments, DurationShowsBothHandsAndAsksForMinutesOrHours) {
  // As with --elapsed, both hands are shown in spite of --hands=none, because the two clocks must
  // be read to find the time between them.
  ExportOptions o = ParseExportArguments({"--json", "--hands=none", "--duration=5-55"});
  EXPECT_EQ(o.job.plan.options.HandIndex, 0);
  EXPECT_EQ(o.job.plan.options.Qsentence, "はじめの時こくから おわりの時こくまで 何分間ですか。");
  // The wording depends on the top of the range. Up to 55 every answer is under an hour and the
  // question asks for minutes; a top of 60 allows an answer of one hour, so it asks for hours and
  // minutes.
  o = ParseExportArguments({"--json", "--duration=10-60"});
  EXPECT_EQ(o.job.plan.options.Qsentence,
            "はじめの時こくから おわりの時こくまで 何時間何分ですか。");
  o = ParseExportArguments({"--json", "--duration=10-60", "--question=どれだけ？"});
  EXPECT_EQ(o.job.plan.options.Qsentence, "どれだけ？");
}

TEST(ExportArguments, ChosenPairsAndTheDaysHours) {
  // With --ampm a pair may run past midnight: 23:50-0:10 is 10 + 10 = 20 minutes, the low end of
  // 20-240. The longest, 9:00-12:30, is 210. The hours are stored as typed, so 0 and 14 stay as
  // they are.
  ExportOptions o = ParseExportArguments(
      {"--json", "--duration=20-240", "--ampm",
       "--times=11:40-12:10,9:00-12:30,23:50-0:10,11:00-14:00,0:05-0:25,12:00-12:20"});
  EXPECT_TRUE(o.job.plan.ampm);
  EXPECT_EQ(o.job.plan.pairs, (std::vector<ChosenPair>{{{11, 40}, {12, 10}},
                                                       {{9, 0}, {12, 30}},
                                                       {{23, 50}, {0, 10}},
                                                       {{11, 0}, {14, 0}},
                                                       {{0, 5}, {0, 25}},
                                                       {{12, 0}, {12, 20}}}));
  // Under --duration the --times option fills pairs instead of times; the two lists are not filled
  // together.
  EXPECT_TRUE(o.job.plan.times.empty());
  // On the dial alone the same pairs cross 12 o'clock, and hours run 1 to 12.
  o = ParseExportArguments({"--json", "--duration=5-55",
                            "--times=11:50-12:35,12:50-1:05,3:00-3:40,1:1-1:20,6:30-7:00,"
                            "9:40-10:20"});
  // Twelve o'clock counts as zero on the dial, so 12:50-1:05 is 65 - 50 = 15 minutes and
  // 11:50-12:35 is 45, both within 5-55.
  EXPECT_EQ(o.job.plan.pairs.size(), 6u);
  EXPECT_FALSE(o.job.plan.ampm);
  // Elapsed times of the whole day are read on the 24-hour clock.
  o = ParseExportArguments({"--json", "--elapsed=+30", "--ampm",
                            "--times=0:00,11:40,12:00,13:05,23:59,6:30,7:00,8:00,9:00"});
  EXPECT_EQ(o.job.plan.times.front(), (ChosenTime{0, 0}));
  EXPECT_EQ(o.job.plan.times[4], (ChosenTime{23, 59}));
}

TEST(ExportArguments, WhatDurationsAndTheDayDoNotTake) {
  // Six well-formed pairs, each 10 minutes apart. They are valid for --duration=5-55, so the
  // refusal with --seed below comes from the combination; further down the same pairs fail for
  // lack of --duration.
  const std::string six = "--times=1:00-1:10,2:00-2:10,3:00-3:10,4:00-4:10,5:00-5:10,6:00-6:10";
  struct Case {
    Args args;
    const char* message;
  };
  // Clocks set to half hours lie at least 30 minutes apart, which leaves no pairs for 5-20.
  // Without --ampm a 12-hour gap looks like none, so the message for 1-720 gives 719 as the top
  // while still quoting the range as typed. 1:00-2:10 is 70 minutes, past the 55 allowed.
  const std::vector<Case> cases = {
      {{"--duration=5-55", "--elapsed=+5"},
       "--duration: cannot be combined with --elapsed; a sheet asks for one or the other"},
      {{"--duration=5-55", "--layout=3x3"},
       "--layout: does not apply to --duration, whose sheets have six pairs of clocks"},
      {{"--ampm"},
       "--ampm: only with --elapsed or --duration; the reading sheet has no 午前 and 午後"},
      {{"--ampm", "--layout=2x2"},
       "--ampm: only with --elapsed or --duration; the reading sheet has no 午前 and 午後"},
      {{"--duration=5-20", "--interval=30"},
       "--duration: '5-20' is not valid with these --hour, --interval and --zero: fewer than 6 "
       "different pairs of clocks are that far apart"},
      {{"--duration=720-720"},
       "--duration: '720-720' is not valid without --ampm: two clocks 12 hours apart look the "
       "same; it accepts spans up to 719 minutes"},
      {{"--duration=5-55", "--times=1:00-1:10,2:00-2:10"},
       "--times: '1:00-1:10,2:00-2:10' is not valid; it accepts 6 pairs H:MM-H:MM separated by "
       "commas for --duration"},
      {{"--duration=5-55", "--times=1:00-2:10,2:00-2:10,3:00-3:10,4:00-4:10,5:00-5:10,6:00-6:10"},
       "--times: the pair 1:00-2:10 is 70 minutes apart; it accepts pairs 5 to 55 minutes apart "
       "for --duration 5-55"},
      {{"--duration=5-55", "--times=1:00-1:00,2:00-2:10,3:00-3:10,4:00-4:10,5:00-5:10,6:00-6:10"},
       "--times: the pair 1:00-1:00 is 0 minutes apart; it accepts pairs 5 to 55 minutes apart "
       "for --duration 5-55"},
      {{"--duration=1-720", "--times=1:00-1:00,2:00-2:10,3:00-3:10,4:00-4:10,5:00-5:10,6:00-6:10"},
       "--times: the pair 1:00-1:00 is 0 minutes apart; it accepts pairs 1 to 719 minutes apart "
       "for --duration 1-720"},
      {{"--duration=5-55", six, "--seed=3"},
       "--times: cannot be combined with --seed; it accepts none of --hour, --interval, --zero, "
       "--seed"},
  };
  for (const Case& c : cases) {
    Args args = c.args;
    // An output is added to a copy, as the cases are const, so that the expected complaint is not
    // displaced by one about a missing output.
    args.push_back("--json");
    try {
      ParseExportArguments(args);
      // ADD_FAILURE does not end the test, so the remaining cases still run when one is wrongly
      // accepted.
      ADD_FAILURE() << c.message;
    } catch (const UsageError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // Pairs without --duration, single times with it, hours of the wrong clock.
  for (const Args& bad :
       {Args{six}, Args{"--duration=5-55", "--times=1:00,2:00,3:00,4:00,5:00,6:00"},
        Args{"--duration=5-55",
             "--times=0:00-0:10,2:00-2:10,3:00-3:10,4:00-4:10,5:00-5:10,6:00-6:10"},
        Args{"--duration=5-55", "--ampm",
             "--times=24:00-0:10,2:00-2:10,3:00-3:10,4:00-4:10,5:00-5:10,6:00-6:10"},
        Args{"--elapsed=+5", "--times=0:00,1:00,2:00,3:00,4:00,5:00,6:00,7:00,8:00"},
        Args{"--elapsed=+5", "--ampm", "--times=0:00,1:00,2:00,3:00,4:00,5:00,6:00,7:00,24:00"}}) {
    Args args = bad;
    args.push_back("--json");
    // The reason for the refusal is not compared here, just the exception's type. The printed text
    // is the case's own last argument, taken from bad and not from args, which now ends in --json.
    EXPECT_THROW(ParseExportArguments(args), UsageError) << bad.back();
  }
}

TEST(ExportArguments, CalcKindsCountAndCarrying) {
  const ExportOptions o =
      ParseExportArguments({"--json", "--calc=hm,sub", "--count", "16", "--carry=no"});
  // The kinds are a set of bits, joined with | in the order-free way the parser must also store
  // them; the count and the carry rule follow in the same struct.
  EXPECT_EQ(o.job.plan.calc,
            (CalcPlan{KindBit(CalcKind::HoursMinutes) | KindBit(CalcKind::Subtract), 16,
                      CalcCarry::Never}));
  EXPECT_EQ(o.job.plan.Type(), SheetType::Calc);
  EXPECT_EQ(o.job.plan.options.Qsentence, "□に あてはまる数を 書きましょう。");
  const ExportOptions all = ParseExportArguments({"--json", "--calc=all", "--captions=hiragana"});
  // Without --count and --carry a calc sheet has 12 exercises and a mix of carrying and not
  // carrying.
  EXPECT_EQ(all.job.plan.calc, (CalcPlan{kAllCalcKinds, 12, CalcCarry::Mixed}));
  EXPECT_EQ(all.job.plan.options.Qsentence, "□に あてはまる かずを かきましょう。");
  // dh is named twice and still sets one bit. Adding the bits instead of or-ing them would turn
  // the repeat into a different set.
  EXPECT_EQ(ParseExportArguments({"--json", "--calc=dh,ms,dh"}).job.plan.calc.kinds,
            KindBit(CalcKind::DaysHours) | KindBit(CalcKind::MinutesSeconds));
}

TEST(ExportArguments, StoryRangeAndCount) {
  const ExportOptions o = ParseExportArguments({"--json", "--story", "10-60", "--count=6"});
  EXPECT_EQ(o.job.plan.story, (StoryPlan{{10, 60}, 6}));
  // --count serves both calc and story sheets. Here it must land in the story plan and leave the
  // calc plan at its default, or the sheet's type could become ambiguous.
  EXPECT_EQ(o.job.plan.calc, CalcPlan{});
  EXPECT_EQ(o.job.plan.Type(), SheetType::Story);
  EXPECT_EQ(o.job.plan.options.Qsentence, "もんだいを 読んで、こたえを 書きましょう。");
  const ExportOptions kana =
      ParseExportArguments({"--json", "--story=5-90", "--captions=hiragana", "--interval=5"});
  // Five problems is the count when none is given. The --interval=5 on this command line is
  // accepted along with --story.
  EXPECT_EQ(kana.job.plan.story, (StoryPlan{{5, 90}, 5}));
  EXPECT_EQ(kana.job.plan.options.Qsentence, "もんだいを よんで、こたえを かきましょう。");
}

TEST(ExportArguments, WhatStoryDoesNotTake) {
  struct Case {
    Args args;
    const char* message;
  };
  // This ending differs from the one spelled out in the cases for 1-4 and 5-200, which says "with
  // a multiple of 5". Those two and the three shortened cases therefore expect different texts,
  // and merging them would break the comparison.
  const char* const accepts =
      "it accepts MIN-MAX in minutes, 1 <= MIN <= MAX <= 180, a multiple of 5 between (e.g. 5-90)";
  // A message that ends in a space is a beginning, to be completed with the text above; the others
  // are whole. 1-4 is in order and in range but holds no multiple of 5, and 5-200 passes the top
  // of 180.
  const std::vector<Case> cases = {
      {{"--story=90"}, "--story: '90' is not valid; "},
      {{"--story=5-x"}, "--story: '5-x' is not valid; "},
      {{"--story=0-0"}, "--story: '0-0' is not valid; "},
      {{"--story=1-4"},
       "--story: '1-4' is not valid; it accepts MIN-MAX in minutes, 1 <= MIN <= MAX <= 180, with a "
       "multiple of 5 between (e.g. 5-90)"},
      {{"--story=5-200"},
       "--story: '5-200' is not valid; it accepts MIN-MAX in minutes, 1 <= MIN <= MAX <= 180, with "
       "a multiple of 5 between (e.g. 5-90)"},
      {{"--story=5-90", "--count=3"},
       "--count: '3' is not valid with --story; it accepts a whole number from 4 to 6"},
      {{"--story=5-90", "--layout=3x3"},
       "--layout: does not apply to --story, whose sheets have no clocks"},
      {{"--story=5-90", "--times=1:00"},
       "--times: does not apply to --story, whose times are drawn at random"},
      {{"--story=5-90", "--elapsed=+5"},
       "--story: cannot be combined with --elapsed; a sheet of word problems tells its times in "
       "words"},
      {{"--story=5-90", "--ampm"},
       "--story: cannot be combined with --ampm; a sheet of word problems tells its times in words"},
      {{"--story=5-90", "--half"},
       "--story: cannot be combined with --half; a sheet of word problems tells its times in words"},
      {{"--story=5-90", "--calc=hm"},
       "--story: cannot be combined with --calc; a sheet of word problems tells its times in words"},
  };
  for (const Case& c : cases) {
    Args args = c.args;
    args.push_back("--json");
    // It stays empty when nothing is thrown, so a wrongly accepted case fails in the comparison
    // below without a separate failure call.
    std::string message;
    try {
      ParseExportArguments(args);
    } catch (const UsageError& e) {
      message = e.what();
    }
    const std::string expected = c.message;
    // back() needs a non-empty string, so a case added to the list must have a message.
    if (expected.back() == ' ') {
      EXPECT_EQ(message, expected + accepts) << c.args.front();
    } else {
      EXPECT_EQ(message, expected) << c.args.front();
    }
  }
}

TEST(ExportArguments, WhatCalcDoesNotTake) {
  struct Case {
    Args args;
    const char* message;
  };
  // An empty list and a trailing comma both leave an empty name, which is refused like the unknown
  // mul. Counts of 11 and 21 are one step outside 12 to 20. --carry needs add or sub among the
  // kinds, so hm,dh is not enough.
  const std::vector<Case> cases = {
      {{"--calc=hm,mul"},
       "--calc: 'hm,mul' is not valid; it accepts hm|dh|ms|add|sub|all, one or several separated "
       "by commas (e.g. hm,add)"},
      {{"--calc="},
       "--calc: '' is not valid; it accepts hm|dh|ms|add|sub|all, one or several separated by "
       "commas (e.g. hm,add)"},
      {{"--calc=hm,"},
       "--calc: 'hm,' is not valid; it accepts hm|dh|ms|add|sub|all, one or several separated by "
       "commas (e.g. hm,add)"},
      {{"--calc=hm", "--count=11"},
       "--count: '11' is not valid; it accepts a whole number from 12 to 20"},
      {{"--calc=hm", "--count=21"},
       "--count: '21' is not valid; it accepts a whole number from 12 to 20"},
      {{"--calc=hm", "--carry=often"}, "--carry: 'often' is not valid; it accepts mixed|yes|no"},
      {{"--calc=hm,dh", "--carry=yes"},
       "--carry: only with --calc add or sub, the sums and differences"},
      {{"--count=16"},
       "--count: only with --calc or --story; the other sheets have a number of clocks of their "
       "own"},
      {{"--carry=no", "--elapsed=+5"},
       "--carry: only with --calc add or sub, the sums and differences"},
      {{"--calc=add", "--layout=2x2"},
       "--layout: does not apply to --calc, whose sheets have no clocks"},
      {{"--calc=add", "--times=1:00"},
       "--times: does not apply to --calc, whose exercises are drawn at random"},
      {{"--calc=add", "--elapsed=+5"},
       "--calc: cannot be combined with --elapsed; a sheet of time arithmetic has no clocks"},
      {{"--calc=add", "--duration=5-55"},
       "--calc: cannot be combined with --duration; a sheet of time arithmetic has no clocks"},
      {{"--calc=add", "--ampm"},
       "--calc: cannot be combined with --ampm; a sheet of time arithmetic has no clocks"},
  };
  for (const Case& c : cases) {
    Args args = c.args;
    args.push_back("--json");
    try {
      ParseExportArguments(args);
      ADD_FAILURE() << c.message;
    } catch (const UsageError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// --digital makes six clocks on their grid, with the hands and the question
// of its direction; --24h reads chosen hours on the 24-hour clock.
TEST(ExportArguments, DigitalSheetsAndTheirDirection) {
  // Reading needs both hands, so --hands=none is overridden. The grid becomes 2x3 without
  // --layout, in place of the usual 3x3.
  const ExportOptions read = ParseExportArguments({"--digital", "read", "--hands=none", "--json"});
  EXPECT_EQ(read.job.plan.digital, DigitalMode::Read);
  EXPECT_EQ(read.job.plan.layout, (Layout{2, 3}));
  EXPECT_EQ(read.job.plan.options.HandIndex, 0);
  EXPECT_EQ(read.job.plan.options.Qsentence, "時計を読んで、デジタル時計に書きましょう。");
  // Drawing leaves the hands off, hence a HandIndex other than the one for reading. --24h changes
  // the question as well as the hours, and naming the 2x3 grid outright is allowed.
  const ExportOptions draw = ParseExportArguments(
      {"--digital=draw", "--24h", "--layout=2x3", "--captions=hiragana", "--json"});
  EXPECT_EQ(draw.job.plan.digital, DigitalMode::Draw);
  EXPECT_TRUE(draw.job.plan.hours24);
  EXPECT_EQ(draw.job.plan.options.HandIndex, 1);
  EXPECT_EQ(draw.job.plan.options.Qsentence, "24じかんせいの じこくに はりを かきましょう。");
  // Hours 0, 13, 18 and 23 are valid here because of --24h; the next test has 13:00 refused
  // without it.
  const ExportOptions chosen = ParseExportArguments(
      {"--digital=read", "--24h", "--times=0:00,12:00,13:05,23:59,7:30,18:45", "--json"});
  EXPECT_EQ(chosen.job.plan.times[3], (ChosenTime{23, 59}));
}

TEST(ExportArguments, WhatDigitalSheetsDoNotTake) {
  // The struct has no name, so the loop below takes its elements with auto. The clash with
  // --elapsed or --duration gives one message whichever option comes first, and --24h is a switch
  // that refuses a value even where it applies.
  const struct {
    Args args;
    const char* message;
  } cases[] = {
      {{"--digital=clock"}, "--digital: 'clock' is not valid; it accepts read|draw"},
      {{"--digital=read", "--elapsed=+5"},
       "--digital: cannot be combined with --elapsed, --duration or --calc; a sheet asks for one of "
       "them"},
      {{"--duration=5-55", "--digital=draw"},
       "--digital: cannot be combined with --elapsed, --duration or --calc; a sheet asks for one of "
       "them"},
      {{"--24h"}, "--24h: only with --digital; the other sheets write 午前 and 午後 (--ampm)"},
      {{"--digital=read", "--ampm"},
       "--ampm: not with --digital; digital clocks of the whole day take --24h"},
      {{"--digital=read", "--layout=3x3"},
       "--layout: --digital sheets have six clocks; it accepts only 2x3"},
      {{"--digital=read", "--times=1:00,2:00,3:00"},
       "--times: '1:00,2:00,3:00' is not valid; it accepts 6 times H:MM separated by commas for "
       "--layout 2x3"},
      {{"--digital=read", "--times=13:00,2:00,3:00,4:00,5:00,6:00"},
       "--times: '13:00,2:00,3:00,4:00,5:00,6:00' is not valid; it accepts one time H:MM a "
       "clock (nine for --layout 3x3), or with --duration one pair H:MM-H:MM a problem (six), "
       "separated by commas (H 1 to 12, or 0 to 23 with --ampm or --24h; MM 00 to 59)"},
      {{"--24h=yes", "--digital=read"}, "--24h: takes no value"},
  };
  for (const auto& c : cases) {
    Args args = c.args;
    args.push_back("--json");
    try {
      ParseExportArguments(args);
      ADD_FAILURE() << c.message;
    } catch (const UsageError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// The manual page is made from --help: it must have an entry for every
// option, each at the start of its own entry line.
TEST(ExportArguments, HelpHasAnEntryForEveryOption) {
  const std::string usage = ExportUsage();
  // The names come from the program's own list, so an option added there without a help entry
  // fails this test with no change here.
  for (const std::string& name : ExportOptionNames()) {
    // The newline and two spaces in front tell an entry from a mention inside running text. The
    // character after the name keeps it from matching a longer option that begins the same way.
    // The last two forms allow for a short -o before the name or an alias after it.
    const bool entry = usage.find("\n  " + name + " ") != std::string::npos ||
                       usage.find("\n  " + name + "\n") != std::string::npos ||
                       usage.find("\n  -o, " + name + " ") != std::string::npos ||
                       usage.find("\n  " + name + ", ") != std::string::npos;
    EXPECT_TRUE(entry) << name;
  }
}

}  // namespace
}  // namespace pikoran
