// SPDX-License-Identifier: MIT
#include "exporter/export_options.h"

#include <sys/stat.h>

#include <QMarginsF>
#include <QPageSize>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <utility>

#include "output/page_writers.h"
#include "problem/duration.h"
#include "problem/elapsed.h"
#include "problem/time_calc.h"
#include "sheet/plan.h"

namespace pikoran {

namespace {

// One accepted word of an option and the value it stands for.
struct Choice {
  // Compared with the argument exactly, capitals included: "A4" matches and "a4" does not.
  std::string_view word;
  // Either a position in a list of choices or an enum value or bit mask stored as int, which the
  // option's apply function casts back.
  int value;
};

struct Option;

// What the arguments said so far, beside the options themselves: the
// values that are checked or combined once every argument is read.
struct Parsed {
  // Filled in while the arguments are read. Its plan is complete only after the steps that follow
  // the loop in ParseExportArguments.
  ExportOptions out;
  // Unset means the sheet gets AutomaticQuestion's text. An empty string counts as given, so
  // --question= is kept as an empty question.
  std::optional<std::string> question;
  // Stays unset without --format, so that OutputFormatOf can tell a stated format from one it has
  // to take from the file's extension.
  std::optional<OutputFormat> format;
  std::string timeOption;                // the last of --hour, --interval, --zero, --seed given
  std::optional<std::string> timesText;  // the value of --times, read once --ampm is known
  // The same choice as plan.layout, kept as an index because ReadTimes prints the layout's word in
  // its message. Whoever changes plan.layout must change this too.
  int layoutIndex = 0;
  // Tells an explicit --layout 3x3 from the default, which the layout's value alone cannot do.
  // Some sheet kinds refuse the option whatever its value.
  bool layoutGiven = false;
  // An index into kPapers; 0, the default, is A4.
  int paperIndex = 0;
  double marginMm = 10.0;
  std::optional<int> count;  // --count, which only --calc and --story take
  bool carryGiven = false;  // --carry, which only --calc with add or sub takes
};

// An option, what it accepts (empty for a switch, which takes no value),
// and what it does with its value.
struct Option {
  // The full word as typed, dashes included, which FindOption compares exactly.
  std::string_view name;
  // Serves twice: it is the text shown in error messages, and its being empty is what makes
  // ParseExportArguments treat the option as a switch.
  std::string_view accepts;
  // A plain function pointer, so the lambdas in kOptions cannot capture anything: all they learn
  // goes into `parsed`. The option itself is passed so that errors can quote its name and accepted
  // values.
  void (*apply)(Parsed& parsed, const Option& option, const std::string& value);
};

// Ends a failed parse by throwing. Being noreturn, it lets Pick and ParseColor finish with this
// call and no return value after it.
[[noreturn]] void Bad(const Option& option, const std::string& value) {
  throw UsageError(std::string(option.name) + ": '" + value + "' is not valid; it accepts " +
                   std::string(option.accepts));
}

// Returns the value of the first choice whose word equals the argument, or throws through Bad when
// none does.
int Pick(const Option& option, const std::string& value, std::span<const Choice> choices) {
  for (const Choice& c : choices) {
    if (value == c.word) return c.value;
  }
  Bad(option, value);
}

// A whole decimal number (optional leading "-") within [low, high].
std::optional<std::int64_t> Integer(std::string_view text, std::int64_t low, std::int64_t high) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  // Unlike the spans of --elapsed, a plain whole number may not carry a plus sign.
  if (text.empty() || text.front() == '+') return std::nullopt;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Requires the whole text to be used, so "12x" fails because ptr stops at the x. A number too
  // large for 64 bits fails through ec, before the range is looked at.
  if (ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

// Takes exactly "#" and six hex digits of either case: "#1A2b3C" gives 26, 43 and 60, the first
// being 1 * 16 + 10. Short forms such as "#abc" and colour names are refused.
Color ParseColor(const Option& option, const std::string& value) {
  // The digit's value, or -1 for a character that is not a hex digit; the check below relies on
  // the -1, and the arithmetic runs only after it has passed.
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (value.size() == 7 && value[0] == '#' &&
      std::all_of(value.begin() + 1, value.end(), [&](char c) { return hex(c) >= 0; })) {
    // Joins the two digits at i and i + 1. The calls use 1, 3 and 5 because position 0 holds the
    // "#".
    const auto byte = [&](std::size_t i) {
      return static_cast<std::uint8_t>(hex(value[i]) * 16 + hex(value[i + 1]));
    };
    return Color{byte(1), byte(3), byte(5)};
  }
  Bad(option, value);
}

// One or two decimal digits.
bool ShortNumber(std::string_view t) {
  // Looks at the characters before Integer does, since Integer would take "-0" as 0 and "007" as
  // 7.
  return !t.empty() && t.size() <= 2 &&
         std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One time "H:MM" with H from `lowHour` to `highHour`.
std::optional<ChosenTime> ParseTime(std::string_view item, int lowHour, int highHour) {
  // Splits at the first colon. A second one, as in "9:40:10", ends up in the minutes, where
  // ShortNumber refuses it.
  const std::size_t colon = item.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view h = item.substr(0, colon);
  const std::string_view m = item.substr(colon + 1);
  if (!ShortNumber(h) || !ShortNumber(m)) return std::nullopt;
  // The digits are already checked, so only the ranges can fail here. One digit is enough on
  // either side: "9:5" gives hour 9 and minute 5.
  const auto hour = Integer(h, lowHour, highHour);
  const auto minute = Integer(m, 0, 59);
  if (!hour || !minute) return std::nullopt;
  return ChosenTime{static_cast<int>(*hour), static_cast<int>(*minute)};
}

// The comma-separated items of --times, each read by `item`; how many the
// sheet takes is checked by the caller.
template <typename T, typename ReadItem>
std::vector<T> ParseList(const Option& option, const std::string& value, ReadItem item) {
  // Items keep the order in which they were typed, and repeated items stay in the list.
  std::vector<T> list;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = value.find(',', start);
    // An empty value, a doubled comma or a trailing comma gives an empty item here. ParseTime and
    // the pair reader both refuse one because it lacks their separator.
    const std::optional<T> one = item(std::string_view(value).substr(
        start, comma == std::string::npos ? std::string::npos : comma - start));
    // One unreadable item refuses the whole list, and the message quotes the full value rather
    // than that item.
    if (!one) Bad(option, value);
    list.push_back(*one);
    // Tested after the item is stored, so that the last item, which no comma follows, is not lost.
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return list;
}

// The times of --times: H 1 to 12 on the dial, 0 to 23 on the 24-hour clock
// of sheets of the whole day.
std::vector<ChosenTime> ParseTimes(const Option& option, const std::string& value, bool ampm) {
  return ParseList<ChosenTime>(option, value, [&](std::string_view item) {
    // With `ampm` false, "0:30" is refused and "12:30" accepted; with it true, hours run from 0 to
    // 23, so "0:30" is accepted too.
    return ParseTime(item, ampm ? 0 : 1, ampm ? 23 : 12);
  });
}

// The pairs of --times for duration sheets: "9:40-10:20".
std::vector<ChosenPair> ParsePairs(const Option& option, const std::string& value, bool ampm) {
  return ParseList<ChosenPair>(
      option, value, [&](std::string_view item) -> std::optional<ChosenPair> {
        // Times have no sign of their own, so the first dash is the separator. In "9:40-10:20" it
        // leaves "9:40" and "10:20"; a further dash falls into the second time and makes it fail.
        const std::size_t dash = item.find('-');
        if (dash == std::string_view::npos) return std::nullopt;
        const auto start = ParseTime(item.substr(0, dash), ampm ? 0 : 1, ampm ? 23 : 12);
        const auto end = ParseTime(item.substr(dash + 1), ampm ? 0 : 1, ampm ? 23 : 12);
        if (!start || !end) return std::nullopt;
        return ChosenPair{*start, *end};
      });
}

// The range of --duration: "MIN-MAX" in minutes, 1 <= MIN <= MAX <= 720.
DurationRange ParseRange(const Option& option, const std::string& value) {
  const std::size_t dash = value.find('-');
  const auto bound = [&](std::string_view t) -> std::optional<std::int64_t> {
    // Checks for one to three digits first, which keeps signs and long strings of zeros away from
    // Integer.
    const bool digits = !t.empty() && t.size() <= 3 && std::all_of(t.begin(), t.end(), [](char c) {
      return c >= '0' && c <= '9';
    });
    return digits ? Integer(t, 1, kLongestSpan) : std::nullopt;
  };
  // Must come before the halves are cut. With no dash, dash + 1 wraps round to 0, both halves
  // would be the whole text, and "30" would be read as the range 30-30.
  if (dash == std::string::npos) Bad(option, value);
  const auto low = bound(std::string_view(value).substr(0, dash));
  const auto high = bound(std::string_view(value).substr(dash + 1));
  // Equal bounds are allowed: "30-30" asks for spans of exactly 30 minutes.
  if (!low || !high || *low > *high) Bad(option, value);
  return {static_cast<int>(*low), static_cast<int>(*high)};
}

// The spans of --story: "MIN-MAX" in minutes; the sheet's check holds them
// to the range it accepts.
StoryRange ParseStoryRange(const Option& option, const std::string& value) {
  const std::size_t dash = value.find('-');
  const auto bound = [&](std::string_view t) -> std::optional<std::int64_t> {
    const bool digits = !t.empty() && t.size() <= 3 && std::all_of(t.begin(), t.end(), [](char c) {
      return c >= '0' && c <= '9';
    });
    // Wider than what --story accepts, so that a number such as 200 reaches CheckSheet and is
    // judged there with the sheet's other rules.
    return digits ? Integer(t, 0, 999) : std::nullopt;
  };
  if (dash == std::string::npos) Bad(option, value);
  const auto low = bound(std::string_view(value).substr(0, dash));
  const auto high = bound(std::string_view(value).substr(dash + 1));
  // A high bound of 0 is refused at once. The order of the two bounds is not compared here, unlike
  // in ParseRange.
  if (!low || !high || *high == 0) Bad(option, value);
  return {static_cast<int>(*low), static_cast<int>(*high)};
}

// A span of --elapsed in minutes: "+20", "-5", "+1:30", "-0:45".
int ParseSpan(const Option& option, const std::string& value) {
  // The sign is required, so "20" is refused although "+20" is valid.
  if (value.empty() || (value[0] != '+' && value[0] != '-')) Bad(option, value);
  const std::string_view rest = std::string_view(value).substr(1);
  const std::size_t colon = rest.find(':');
  std::optional<std::int64_t> minutes;
  if (colon == std::string_view::npos) {
    const bool digits =
        !rest.empty() && rest.size() <= 3 &&
        std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
    // A failed digit check leaves `minutes` unset, which leads to the same error below as a number
    // out of range.
    if (digits) minutes = Integer(rest, 1, kLongestSpan);
  } else {
    const std::string_view h = rest.substr(0, colon);
    const std::string_view m = rest.substr(colon + 1);
    const auto hours = ShortNumber(h) ? Integer(h, 0, 12) : std::nullopt;
    const auto mins = ShortNumber(m) ? Integer(m, 0, 59) : std::nullopt;
    // A total of 0 stands for both an unreadable half and a span of no length, as in "+0:00"; the
    // test below refuses either. "+1:30" gives 60 + 30 = 90, while "+12:30" gives 750 and is too
    // long.
    const std::int64_t total = hours && mins ? *hours * 60 + *mins : 0;
    if (total >= 1 && total <= kLongestSpan) minutes = total;
  }
  if (!minutes) Bad(option, value);
  // The sign comes back last, since the checks above work on the length alone: "-0:45" returns
  // -45. The result is never 0.
  return static_cast<int>(value[0] == '-' ? -*minutes : *minutes);
}

// Here the value happens to equal the hour, with 0 for "any"; the interval list below does not
// work that way.
constexpr std::array<Choice, 13> kHourChoices = {{{"any", 0},
                                                  {"1", 1},
                                                  {"2", 2},
                                                  {"3", 3},
                                                  {"4", 4},
                                                  {"5", 5},
                                                  {"6", 6},
                                                  {"7", 7},
                                                  {"8", 8},
                                                  {"9", 9},
                                                  {"10", 10},
                                                  {"11", 11},
                                                  {"12", 12}}};
// The values are positions in the list, not minutes: "0" gives 1, "15" gives 4 and "30" gives 6,
// because "any" takes position 0.
constexpr std::array<Choice, 7> kIntervalChoices = {
    {{"any", 0}, {"0", 1}, {"5", 2}, {"10", 3}, {"15", 4}, {"20", 5}, {"30", 6}}};
// Positions again, not truth values: "yes" is 0 and "no" is 1.
constexpr std::array<Choice, 2> kZeroChoices = {{{"yes", 0}, {"no", 1}}};
constexpr std::array<Choice, 4> kHandChoices = {
    {{"both", 0}, {"none", 1}, {"long", 2}, {"short", 3}}};
constexpr std::array<Choice, 6> kHintChoices = {
    {{"none", 0}, {"lines", 1}, {"lines+some", 2}, {"lines+all", 3}, {"some", 4}, {"all", 5}}};
constexpr std::array<Choice, 3> kCaptionChoices = {{{"none", 0}, {"kanji", 1}, {"hiragana", 2}}};
// The value is an index into kLayouts, so both lists must keep the same order. ReadTimes also
// reads the word back by that index.
constexpr std::array<Choice, 3> kLayoutChoices = {{{"3x3", 0}, {"2x2", 1}, {"2x3", 2}}};
constexpr std::array<Layout, 3> kLayouts = {{{3, 3}, {2, 2}, {2, 3}}};
constexpr std::array<Choice, 2> kDigitalChoices = {
    {{"read", static_cast<int>(DigitalMode::Read)}, {"draw", static_cast<int>(DigitalMode::Draw)}}};
// The value indexes kPapers, which must list its sizes in this order.
constexpr std::array<Choice, 3> kPaperChoices = {{{"A4", 0}, {"B5", 1}, {"Letter", 2}}};
// OutputFormatOf looks up a word here with the format's enum value as the index, so the rows must
// stay in the order of those values.
constexpr std::array<Choice, 3> kFormatChoices = {{{"pdf", static_cast<int>(OutputFormat::Pdf)},
                                                   {"png", static_cast<int>(OutputFormat::Png)},
                                                   {"svg", static_cast<int>(OutputFormat::Svg)}}};

// The values are bit masks rather than positions, so that ParseCalcKinds can join several words
// into one set.
constexpr std::array<Choice, 6> kCalcChoices = {
    {{"hm", static_cast<int>(KindBit(CalcKind::HoursMinutes))},
     {"dh", static_cast<int>(KindBit(CalcKind::DaysHours))},
     {"ms", static_cast<int>(KindBit(CalcKind::MinutesSeconds))},
     {"add", static_cast<int>(KindBit(CalcKind::Add))},
     {"sub", static_cast<int>(KindBit(CalcKind::Subtract))},
     {"all", static_cast<int>(kAllCalcKinds)}}};
constexpr std::array<Choice, 3> kCarryChoices = {{{"mixed", static_cast<int>(CalcCarry::Mixed)},
                                                  {"yes", static_cast<int>(CalcCarry::Always)},
                                                  {"no", static_cast<int>(CalcCarry::Never)}}};

// The kinds of --calc: words of kCalcChoices separated by commas.
CalcKinds ParseCalcKinds(const Option& option, const std::string& value) {
  // Gathers the bits of the words: "hm,add" gives the bit of HoursMinutes together with that of
  // Add. A repeated word changes nothing, since its bit is already set.
  CalcKinds kinds = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = value.find(',', start);
    const std::string word =
        value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // An empty word matches no choice, so "hm," and an empty value both end in the error below.
    bool known = false;
    for (const Choice& c : kCalcChoices) {
      if (word == c.word) {
        kinds |= static_cast<CalcKinds>(c.value);
        known = true;
      }
    }
    if (!known) Bad(option, value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return kinds;
}

constexpr std::array<QPageSize::PageSizeId, 3> kPapers = {QPageSize::A4, QPageSize::B5,
                                                          QPageSize::Letter};

// Shared by -o and --output so that their messages agree.
constexpr std::string_view kOutputAccepts =
    "a file ending in .pdf, .png or .svg, or - for standard output";

// Refuses an empty name, as from --output=, with a message about a missing value instead of Bad's
// quotation of nothing. A later -o or --output replaces an earlier one.
void SetOutput(Parsed& p, const Option& option, const std::string& v) {
  if (v.empty()) {
    throw UsageError(std::string(option.name) + ": missing value; it accepts " +
                     std::string(option.accepts));
  }
  p.out.output = v;
}

// The value of a whole-number option within [low, high].
template <std::int64_t low, std::int64_t high>
std::int64_t Whole(const Option& option, const std::string& v) {
  // The bounds are template arguments, fixed where the option is defined. They are what keeps the
  // callers' casts to narrower types from changing the number.
  const auto n = Integer(v, low, high);
  if (!n) Bad(option, v);
  return *n;
}

// Every option, in the order --help lists them.
const std::array<Option, 37> kOptions = {{
    {"-o", kOutputAccepts, SetOutput},
    {"--output", kOutputAccepts, SetOutput},
    {"--format", "pdf|png|svg",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.format = static_cast<OutputFormat>(Pick(o, v, kFormatChoices));
     }},
    {"--hour", "any|1..12",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.plan.options.HourIndex = Pick(o, v, kHourChoices);
       // Remembered so that ReadTimes can refuse the option beside --times and name it. Options
       // such as --hands leave this alone and may be combined with --times.
       p.timeOption = o.name;
     }},
    {"--interval", "any|0|5|10|15|20|30",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.plan.options.MinuteIndex = Pick(o, v, kIntervalChoices);
       p.timeOption = o.name;
     }},
    {"--zero", "yes|no",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.plan.options.ZeroCheckIndex = Pick(o, v, kZeroChoices);
       p.timeOption = o.name;
     }},
    {"--hands", "both|none|long|short",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.plan.options.HandIndex = Pick(o, v, kHandChoices);
     }},
    {"--hints", "none|lines|lines+some|lines+all|some|all",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.plan.options.AddLineIndex = Pick(o, v, kHintChoices);
     }},
    {"--captions", "none|kanji|hiragana",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.plan.options.CharacterIndex = Pick(o, v, kCaptionChoices);
     }},
    {"--long-hand-color", "a colour #RRGGBB",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.plan.options.LongHandColor = ParseColor(o, v);
     }},
    {"--short-hand-color", "a colour #RRGGBB",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.plan.options.ShortHandColor = ParseColor(o, v);
     }},
    {"--question", "any text",
     [](Parsed& p, const Option&, const std::string& v) { p.question = v; }},
    {"--number", "a whole number from -2147483648 to 2147483647",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.series.number =
           static_cast<std::int32_t>(Whole<std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max()>(o, v));
     }},
    {"--sheets", "a whole number from 1 to 10000",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.series.sheets = static_cast<int>(Whole<1, 10000>(o, v));
     }},
    {"--seed", "a whole number from 0 to 4294967295",
     [](Parsed& p, const Option& o, const std::string& v) {
       // The value arrives as 64 bits, which holds 4294967295; it is narrowed only after the range
       // check.
       p.out.seed =
           static_cast<std::uint32_t>(Whole<0, std::numeric_limits<std::uint32_t>::max()>(o, v));
       p.timeOption = o.name;
     }},
    {"--times",
     "one time H:MM a clock (nine for --layout 3x3), or with --duration one pair H:MM-H:MM a "
     "problem (six), separated by commas (H 1 to 12, or 0 to 23 with --ampm or --24h; MM 00 to "
     "59)",
     [](Parsed& p, const Option&, const std::string& v) { p.timesText = v; }},
    {"--layout", "3x3|2x2|2x3",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.layoutIndex = Pick(o, v, kLayoutChoices);
       // The index picks the grid itself: "2x3" gives index 2 and so the layout {2, 3}.
       p.out.job.plan.layout = kLayouts[static_cast<std::size_t>(p.layoutIndex)];
       p.layoutGiven = true;
     }},
    {"--elapsed", "+M or -M (minutes, 1 to 720), or +H:MM or -H:MM (up to 12:00)",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.plan.elapsed = ParseSpan(o, v);
     }},
    {"--duration", "MIN-MAX in minutes, 1 <= MIN <= MAX <= 720 (e.g. 5-55)",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.plan.duration = ParseRange(o, v);
     }},
    {"--calc", "hm|dh|ms|add|sub|all, one or several separated by commas (e.g. hm,add)",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.plan.calc.kinds = ParseCalcKinds(o, v);
     }},
    {"--story", "MIN-MAX in minutes, 1 <= MIN <= MAX <= 180, a multiple of 5 between (e.g. 5-90)",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.plan.story.range = ParseStoryRange(o, v);
     }},
    {"--count", "a whole number, 12 to 20 with --calc, 4 to 6 with --story",
     [](Parsed& p, const Option& o, const std::string& v) {
       // Only a coarse limit. The real one depends on --calc or --story, which may come later
       // among the arguments, so the number waits here until CheckSheetKind places it.
       p.count = static_cast<int>(Whole<1, 99>(o, v));
     }},
    {"--carry", "mixed|yes|no",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.plan.calc.carry = static_cast<CalcCarry>(Pick(o, v, kCarryChoices));
       // Records that the option was used at all, so that CheckSheetKind can refuse it on other
       // sheets whichever value was given.
       p.carryGiven = true;
     }},
    {"--ampm", "",
     [](Parsed& p, const Option&, const std::string&) { p.out.job.plan.ampm = true; }},
    {"--half", "",
     [](Parsed& p, const Option&, const std::string&) { p.out.job.plan.forms.half = true; }},
    {"--noon", "",
     [](Parsed& p, const Option&, const std::string&) { p.out.job.plan.forms.noon = true; }},
    {"--big-frames", "",
     [](Parsed& p, const Option&, const std::string&) { p.out.job.plan.bigFrames = true; }},
    {"--digital", "read|draw",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.out.job.plan.digital = static_cast<DigitalMode>(Pick(o, v, kDigitalChoices));
     }},
    {"--24h", "",
     [](Parsed& p, const Option&, const std::string&) { p.out.job.plan.hours24 = true; }},
    {"--paper", "A4|B5|Letter",
     [](Parsed& p, const Option& o, const std::string& v) {
       p.paperIndex = Pick(o, v, kPaperChoices);
     }},
    {"--margin", "a number of millimetres from 0 to 50",
     [](Parsed& p, const Option& o, const std::string& v) {
       double mm = -1;
       const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), mm);
       // Written as !(mm >= 0) because from_chars also reads "nan", for which mm < 0 would be
       // false and let it through. Infinity is caught by the upper limit, and "10mm" by the test
       // of ptr.
       if (v.empty() || ec != std::errc() || ptr != v.data() + v.size() || !(mm >= 0) || mm > 50) {
         Bad(o, v);
       }
       p.marginMm = mm;
     }},
    {"--size", "WIDTHxHEIGHT in pixels, each from 1 to 20000",
     [](Parsed& p, const Option& o, const std::string& v) {
       const std::size_t x = v.find('x');
       // Splits at the first x: "1200x800" gives 1200 and 800. A second x stays in the height and
       // makes Integer fail, and a missing x leaves both sides unset.
       const auto w = x == std::string::npos ? std::nullopt
                                             : Integer(std::string_view(v).substr(0, x), 1, 20000);
       const auto h = x == std::string::npos ? std::nullopt
                                             : Integer(std::string_view(v).substr(x + 1), 1, 20000);
       if (!w || !h) Bad(o, v);
       p.out.job.width = static_cast<int>(*w);
       p.out.job.height = static_cast<int>(*h);
     }},
    {"--answers", "",
     [](Parsed& p, const Option&, const std::string&) { p.out.job.answers = true; }},
    {"--json", "", [](Parsed& p, const Option&, const std::string&) { p.out.json = true; }},
    {"--quiet", "", [](Parsed& p, const Option&, const std::string&) { p.out.quiet = true; }},
    {"--help", "", [](Parsed& p, const Option&, const std::string&) { p.out.help = true; }},
    {"--version", "", [](Parsed& p, const Option&, const std::string&) { p.out.version = true; }},
}};

// Returns a pointer into kOptions, which lives as long as the program, or null for an unknown
// name. Abbreviated names are not matched.
const Option* FindOption(std::string_view name) {
  for (const Option& o : kOptions) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

// The format a file's extension names, if it names one.
std::optional<OutputFormat> FormatOf(const std::string& path) {
  const auto ends = [&](std::string_view suffix) {
    // Something must stand before the extension, so a file named just ".pdf" names no format.
    if (path.size() <= suffix.size()) return false;
    std::string tail = path.substr(path.size() - suffix.size());
    // The comparison ignores case, so "SHEET.PDF" counts as PDF. The characters pass as unsigned
    // char because tolower is undefined for negative values other than EOF.
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == suffix;
  };
  if (ends(".pdf")) return OutputFormat::Pdf;
  if (ends(".png")) return OutputFormat::Png;
  if (ends(".svg")) return OutputFormat::Svg;
  return std::nullopt;
}

// The format of -o FILE: --format when given, which FILE's extension must not
// contradict; else the extension. Standard output needs --format, and takes
// a single page of PNG or SVG.
OutputFormat OutputFormatOf(const ExportOptions& out, std::optional<OutputFormat> given) {
  // The caller must have made sure that an output was given. The job must also be fully read,
  // since PageCount below depends on it.
  const std::string& path = *out.output;
  if (path == "-") {
    if (!given) throw UsageError("-o: '-' (standard output) needs --format pdf|png|svg");
    if (*given != OutputFormat::Pdf && PageCount(out.job) > 1) {
      throw UsageError(
          "-o: '-' (standard output) takes one PNG or SVG page; it accepts --format pdf for "
          "more than one page");
    }
    return *given;
  }
  // May be unset even though the run is valid: "sheet.out" is accepted as long as --format says
  // what to write.
  const std::optional<OutputFormat> named = FormatOf(path);
  if (given && named && *given != *named) {
    throw UsageError("--format: '" + std::string(kFormatChoices[static_cast<int>(*given)].word) +
                     "' does not match the extension of '" + path + "'");
  }
  if (!given && !named) {
    throw UsageError("-o: '" + path +
                     "' has an unknown extension; it accepts a file ending in .pdf, "
                     ".png or .svg (or give --format)");
  }
  const OutputFormat format = given ? *given : *named;
  // Several PNG or SVG pages go to files beside the name: beside a FIFO or
  // a device, whatever reads from it would wait for nothing.
  struct stat target;
  // stat fails when nothing exists at the path yet, and then the name is accepted here. With a
  // single page the path is not examined at all.
  if (format != OutputFormat::Pdf && PageCount(out.job) > 1 && stat(path.c_str(), &target) == 0 &&
      !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode)) {
    throw UsageError("-o: '" + path +
                     "' (a FIFO or a device) takes one PNG or SVG page; it accepts --format pdf "
                     "for more than one page");
  }
  return format;
}

// The sheet kinds that do not go together, and --ampm, which only sheets
// of elapsed time and of durations take: the sheet's own rules, with the
// one about --layout, which is the command line's, between them.
void CheckSheetKind(Parsed& p) {
  SheetPlan& plan = p.out.job.plan;
  // Placed in the plan before CheckSheet runs, so that the sheet's rules can judge the number.
  // With neither --calc nor --story it goes into calc for the moment, and the last test of this
  // function refuses it.
  if (p.count) {
    if (plan.story.On()) {
      plan.story.count = *p.count;
    } else {
      plan.calc.count = *p.count;
    }
  }
  // Comes before CheckSheet so that the user hears about the option typed, --layout or --times,
  // ahead of any rule of the sheet.
  if (plan.story.On()) {
    if (p.layoutGiven) {
      throw UsageError("--layout: does not apply to --story, whose sheets have no clocks");
    }
    if (p.timesText) {
      throw UsageError("--times: does not apply to --story, whose times are drawn at random");
    }
  }
  // Holds at most one broken rule. The tests below act on just three rules, in a fixed order among
  // the command line's own; a failure of another rule is left to the second CheckSheet in
  // ParseExportArguments, once the times are read.
  const std::optional<SheetFailure> failure = CheckSheet(plan);
  const auto fails = [&](SheetRule rule) { return failure && failure->rule == rule; };
  if (fails(SheetRule::DigitalWithOther)) throw UsageError(failure->message);
  if (fails(SheetRule::DurationWithElapsed)) throw UsageError(failure->message);
  if (plan.duration.On() && p.layoutGiven) {
    throw UsageError(
        "--layout: does not apply to --duration, whose sheets have six pairs of clocks");
  }
  if (fails(SheetRule::AmpmOnReading)) throw UsageError(failure->message);
  if (plan.calc.On()) {
    if (p.layoutGiven) {
      throw UsageError("--layout: does not apply to --calc, whose sheets have no clocks");
    }
    if (p.timesText) {
      throw UsageError("--times: does not apply to --calc, whose exercises are drawn at random");
    }
  }
  const CalcKinds sums = KindBit(CalcKind::Add) | KindBit(CalcKind::Subtract);
  // Asks whether --carry was typed, not what it said, so "--calc hm --carry mixed" is refused as
  // well. One of the two bits is enough: "--calc hm,add" may take it.
  if (p.carryGiven && (plan.calc.kinds & sums) == 0) {
    throw UsageError("--carry: only with --calc add or sub, the sums and differences");
  }
  if (p.count && !plan.calc.On() && !plan.story.On()) {
    throw UsageError(
        "--count: only with --calc or --story; the other sheets have a number of clocks of their "
        "own");
  }
}

// The times of --times, now that --ampm and --duration are known: one time
// a clock, or on duration sheets one pair a problem (whose spans the
// sheet's check holds to the range).
void ReadTimes(Parsed& p) {
  // Needs timesText to be set, and must run after the whole command line is read, because --ampm,
  // --24h, --duration or --layout may follow --times.
  SheetPlan& plan = p.out.job.plan;
  const std::string& text = *p.timesText;
  if (!p.timeOption.empty()) {
    throw UsageError("--times: cannot be combined with " + p.timeOption +
                     "; it accepts none of --hour, --interval, --zero, --seed");
  }
  // Not null, since the name is in kOptions. The entry is needed for the error messages of the
  // list readers.
  const Option& option = *FindOption("--times");
  if (!plan.duration.On()) {
    // Either kind of whole-day sheet turns the hours to 0 to 23; the pairs further down depend on
    // --ampm alone.
    plan.times = ParseTimes(option, text, plan.ampm || plan.hours24);
    // Follows the layout in force, so the number of times expected changes with --layout: nine for
    // 3x3.
    const std::size_t clocks = static_cast<std::size_t>(plan.layout.Cells());
    if (plan.times.size() != clocks) {
      throw UsageError("--times: '" + text + "' is not valid; it accepts " +
                       std::to_string(clocks) + " times H:MM separated by commas for --layout " +
                       std::string(kLayoutChoices[static_cast<std::size_t>(p.layoutIndex)].word));
    }
    return;
  }
  plan.pairs = ParsePairs(option, text, plan.ampm);
  // The count is fixed, as duration sheets have no choice of layout.
  if (plan.pairs.size() != static_cast<std::size_t>(kPairsPerSheet)) {
    throw UsageError("--times: '" + text + "' is not valid; it accepts " +
                     std::to_string(kPairsPerSheet) +
                     " pairs H:MM-H:MM separated by commas for --duration");
  }
}

}  // namespace

ExportOptions ParseExportArguments(const std::vector<std::string>& args) {
  Parsed p;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (name.rfind("--", 0) == 0) {
      // Splits at the first equals sign, so "--question=a=b" gives the value "a=b". Names with a
      // single dash are not split: "-o=x.pdf" is looked up whole and found unknown.
      const std::size_t eq = name.find('=');
      if (eq != std::string::npos) {
        // The value has to be taken before the name is cut on the next line, which removes it from
        // the string.
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
    }
    const Option* option = FindOption(name);
    if (!option) {
      throw UsageError(name.rfind("-", 0) == 0
                           ? name + ": unknown option; see 'pikoran-sheet --help'"
                           : "'" + name + "': unexpected argument; see 'pikoran-sheet --help'");
    }
    if (option->accepts.empty()) {
      if (value) throw UsageError(name + ": takes no value");
    } else if (!value) {
      // A value given after "=" does not come this way, even an empty one, because the optional is
      // then set.
      if (i + 1 >= args.size()) {
        throw UsageError(name + ": missing value; it accepts " + std::string(option->accepts));
      }
      // Takes the next argument whatever it looks like, which is what lets "--elapsed -5" and "-o
      // -" work. Moving i on keeps the value from being read as an option.
      value = args[++i];
    }
    // Runs in the order typed, so a repeated option generally overrides its earlier value, and the
    // first bad value ends the parse. A switch gets an empty string, which it ignores.
    option->apply(p, *option, value.value_or(std::string()));
  }

  ExportOptions& out = p.out;
  // Leaves before the checks, so --help works without -o. The rest of the job is then unfinished,
  // and an invalid argument has still thrown in the loop above.
  if (out.help || out.version) return out;

  SheetJob& job = out.job;
  SheetPlan& plan = job.plan;
  // Digital-clock sheets have six clocks, 2x3, unless --layout says
  // otherwise (which their check refuses).
  if (plan.digital != DigitalMode::Off && !p.layoutGiven) {
    // Set before CheckSheetKind and ReadTimes, which both work from the layout in the plan.
    plan.layout = kDigitalLayout;
    // The position of "2x3" in kLayoutChoices, so that an error about --times names the layout
    // really used.
    p.layoutIndex = 2;
  }
  // Comes before the times are read, so that a clash between sheet kinds is reported first rather
  // than as a wrong number of times.
  CheckSheetKind(p);
  if (p.timesText) ReadTimes(p);
  // Checks the plan again now that it holds the times or pairs, and reports the failures that
  // CheckSheetKind passed over.
  if (const std::optional<SheetFailure> failure = CheckSheet(plan)) {
    throw UsageError(failure->message);
  }
  // Waits until the plan has passed its checks, since the automatic wording is made from the whole
  // plan.
  plan.options.Qsentence = p.question ? *p.question : AutomaticQuestion(plan);
  // On elapsed-time and duration sheets the child reads the given clocks.
  plan.options = DrawingOptions(plan);
  // The one margin of --margin is used on all four sides, in millimetres, and the page is upright.
  job.pdfPage = QPageLayout(
      QPageSize(kPapers[static_cast<std::size_t>(p.paperIndex)]), QPageLayout::Portrait,
      QMarginsF(p.marginMm, p.marginMm, p.marginMm, p.marginMm), QPageLayout::Millimeter);

  // --json alone is enough, and no file has to be named then.
  if (!out.output && !out.json) {
    throw UsageError(
        "-o: missing; it accepts a file ending in .pdf, .png or .svg (or give --json)");
  }
  if (out.output && *out.output == "-" && out.json) {
    throw UsageError("--json: cannot be combined with -o -; both write to standard output");
  }
  // Skipped without an output because OutputFormatOf reads the path. By now the page count it asks
  // for is settled.
  if (out.output) job.format = OutputFormatOf(out, p.format);
  return out;
}

// Lists the names in the order of kOptions, with -o and --output as separate entries.
std::vector<std::string> ExportOptionNames() {
  std::vector<std::string> names;
  for (const Option& o : kOptions) names.emplace_back(o.name);
  return names;
}

std::string WroteLine(const ExportOptions& options, int pages) {
  // Needs an output in `options`, so it is not for a run with --json alone. The names come from
  // OutputPaths, which is given the format and the number of pages.
  const std::vector<std::string> paths = OutputPaths(options.job.format, *options.output, pages);
  // Several files are shown by the first and last name with dots between; the test for "-" comes
  // first so that standard output is not printed as a file name.
  const std::string where = paths.front() == "-" ? "standard output"
                            : paths.size() == 1  ? paths.front()
                                                 : paths.front() + " ... " + paths.back();
  return "wrote " + std::to_string(pages) + (pages == 1 ? " page" : " pages") + " to " + where;
}

}  // namespace pikoran
