#include "exporter/export_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <utility>

#include "problem/elapsed.h"

namespace pikoran {

namespace {

// One accepted word of an option and the value it stands for.
struct Choice {
  std::string_view word;
  int value;
};

// Options that take a value, with what each accepts; the rest are switches.
struct ValueOption {
  std::string_view name;
  std::string_view accepts;
};
constexpr std::array<ValueOption, 21> kValueOptions = {{
    {"-o", "a file ending in .pdf, .png or .svg, or - for standard output"},
    {"--output", "a file ending in .pdf, .png or .svg, or - for standard output"},
    {"--format", "pdf|png|svg"},
    {"--hour", "any|1..12"},
    {"--interval", "any|0|5|10|15|20|30"},
    {"--zero", "yes|no"},
    {"--hands", "both|none|long|short"},
    {"--hints", "none|lines|lines+some|lines+all|some|all"},
    {"--captions", "none|kanji|hiragana"},
    {"--long-hand-color", "a colour #RRGGBB"},
    {"--short-hand-color", "a colour #RRGGBB"},
    {"--question", "any text"},
    {"--number", "a whole number from -2147483648 to 2147483647"},
    {"--sheets", "a whole number from 1 to 10000"},
    {"--seed", "a whole number from 0 to 4294967295"},
    {"--times",
     "one time H:MM a clock (nine for --layout 3x3), separated by commas (H 1 to 12, MM 00 to "
     "59)"},
    {"--layout", "3x3|2x2|2x3"},
    {"--elapsed", "+M or -M (minutes, 1 to 720), or +H:MM or -H:MM (up to 12:00)"},
    {"--paper", "A4|B5|Letter"},
    {"--margin", "a number of millimetres from 0 to 50"},
    {"--size", "WIDTHxHEIGHT in pixels, each from 1 to 20000"},
}};
[[noreturn]] void Bad(const ValueOption& option, const std::string& value) {
  throw UsageError(std::string(option.name) + ": '" + value + "' is not valid; it accepts " +
                   std::string(option.accepts));
}

int Pick(const ValueOption& option, const std::string& value, std::span<const Choice> choices) {
  for (const Choice& c : choices) {
    if (value == c.word) return c.value;
  }
  Bad(option, value);
}

// A whole decimal number (optional leading "-") within [low, high].
std::optional<std::int64_t> Integer(std::string_view text, std::int64_t low, std::int64_t high) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.front() == '+') return std::nullopt;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

Color ParseColor(const ValueOption& option, const std::string& value) {
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (value.size() == 7 && value[0] == '#' &&
      std::all_of(value.begin() + 1, value.end(), [&](char c) { return hex(c) >= 0; })) {
    const auto byte = [&](std::size_t i) {
      return static_cast<std::uint8_t>(hex(value[i]) * 16 + hex(value[i + 1]));
    };
    return Color{byte(1), byte(3), byte(5)};
  }
  Bad(option, value);
}

// One or two decimal digits.
bool ShortNumber(std::string_view t) {
  return !t.empty() && t.size() <= 2 &&
         std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The times of --times; how many the layout takes is checked once every
// option is read.
std::vector<ChosenTime> ParseTimes(const ValueOption& option, const std::string& value) {
  std::vector<ChosenTime> times;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = value.find(',', start);
    const std::string_view item = std::string_view(value).substr(
        start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) Bad(option, value);
    const std::string_view h = item.substr(0, colon);
    const std::string_view m = item.substr(colon + 1);
    if (!ShortNumber(h) || !ShortNumber(m)) Bad(option, value);
    const auto hour = Integer(h, 1, 12);
    const auto minute = Integer(m, 0, 59);
    if (!hour || !minute) Bad(option, value);
    times.push_back({static_cast<int>(*hour), static_cast<int>(*minute)});
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return times;
}

// A span of --elapsed in minutes: "+20", "-5", "+1:30", "-0:45".
int ParseSpan(const ValueOption& option, const std::string& value) {
  if (value.empty() || (value[0] != '+' && value[0] != '-')) Bad(option, value);
  const std::string_view rest = std::string_view(value).substr(1);
  const std::size_t colon = rest.find(':');
  std::optional<std::int64_t> minutes;
  if (colon == std::string_view::npos) {
    const bool digits =
        !rest.empty() && rest.size() <= 3 &&
        std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) minutes = Integer(rest, 1, kLongestSpan);
  } else {
    const std::string_view h = rest.substr(0, colon);
    const std::string_view m = rest.substr(colon + 1);
    const auto hours = ShortNumber(h) ? Integer(h, 0, 12) : std::nullopt;
    const auto mins = ShortNumber(m) ? Integer(m, 0, 59) : std::nullopt;
    const std::int64_t total = hours && mins ? *hours * 60 + *mins : 0;
    if (total >= 1 && total <= kLongestSpan) minutes = total;
  }
  if (!minutes) Bad(option, value);
  return static_cast<int>(value[0] == '-' ? -*minutes : *minutes);
}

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
constexpr std::array<Choice, 7> kIntervalChoices = {
    {{"any", 0}, {"0", 1}, {"5", 2}, {"10", 3}, {"15", 4}, {"20", 5}, {"30", 6}}};
constexpr std::array<Choice, 2> kZeroChoices = {{{"yes", 0}, {"no", 1}}};
constexpr std::array<Choice, 4> kHandChoices = {
    {{"both", 0}, {"none", 1}, {"long", 2}, {"short", 3}}};
constexpr std::array<Choice, 6> kHintChoices = {
    {{"none", 0}, {"lines", 1}, {"lines+some", 2}, {"lines+all", 3}, {"some", 4}, {"all", 5}}};
constexpr std::array<Choice, 3> kCaptionChoices = {{{"none", 0}, {"kanji", 1}, {"hiragana", 2}}};
constexpr std::array<Choice, 3> kLayoutChoices = {{{"3x3", 0}, {"2x2", 1}, {"2x3", 2}}};
constexpr std::array<Layout, 3> kLayouts = {{{3, 3}, {2, 2}, {2, 3}}};
constexpr std::array<Choice, 3> kPaperChoices = {{{"A4", 0}, {"B5", 1}, {"Letter", 2}}};
constexpr std::array<Choice, 3> kFormatChoices = {{{"pdf", static_cast<int>(OutputFormat::Pdf)},
                                                   {"png", static_cast<int>(OutputFormat::Png)},
                                                   {"svg", static_cast<int>(OutputFormat::Svg)}}};

constexpr std::array<std::string_view, 5> kSwitches = {"--answers", "--json", "--quiet", "--help",
                                                       "--version"};

const ValueOption* FindValueOption(std::string_view name) {
  for (const ValueOption& o : kValueOptions) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

bool IsSwitch(std::string_view name) {
  return std::find(kSwitches.begin(), kSwitches.end(), name) != kSwitches.end();
}

// The format a file's extension names, if it names one.
std::optional<OutputFormat> FormatOf(const std::string& path) {
  const auto ends = [&](std::string_view suffix) {
    if (path.size() <= suffix.size()) return false;
    std::string tail = path.substr(path.size() - suffix.size());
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
  const std::string& path = *out.output;
  if (path == "-") {
    if (!given) throw UsageError("-o: '-' (standard output) needs --format pdf|png|svg");
    if (*given != OutputFormat::Pdf && PageCount(out) > 1) {
      throw UsageError(
          "-o: '-' (standard output) takes one PNG or SVG page; it accepts --format pdf for "
          "more than one page");
    }
    return *given;
  }
  const std::optional<OutputFormat> named = FormatOf(path);
  if (given && named && *given != *named) {
    throw UsageError("--format: '" + std::string(kFormatChoices[static_cast<int>(*given)].word) +
                     "' does not match the extension of '" + path + "'");
  }
  if (given) return *given;
  if (named) return *named;
  throw UsageError("-o: '" + path +
                   "' has an unknown extension; it accepts a file ending in .pdf, "
                   ".png or .svg (or give --format)");
}

}  // namespace

ExportOptions ParseExportArguments(const std::vector<std::string>& args) {
  ExportOptions out;
  std::optional<std::string> question;
  std::optional<OutputFormat> format;
  std::string timeOption;  // the last of --hour, --interval, --zero, --seed given
  std::string timesText;   // the value of --times
  int layoutIndex = 0;

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (name.rfind("--", 0) == 0) {
      const std::size_t eq = name.find('=');
      if (eq != std::string::npos) {
        value = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
    }
    const ValueOption* option = FindValueOption(name);
    const bool takesValue = option != nullptr;
    if (!takesValue && !IsSwitch(name)) {
      throw UsageError(name.rfind("-", 0) == 0
                           ? name + ": unknown option; see 'pikoran-sheet --help'"
                           : "'" + name + "': unexpected argument; see 'pikoran-sheet --help'");
    }
    if (!takesValue) {
      if (value) throw UsageError(name + ": takes no value");
      if (name == "--answers") out.answers = true;
      if (name == "--json") out.json = true;
      if (name == "--quiet") out.quiet = true;
      if (name == "--help") out.help = true;
      if (name == "--version") out.version = true;
      continue;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        throw UsageError(name + ": missing value; it accepts " + std::string(option->accepts));
      }
      value = args[++i];
    }
    const std::string& v = *value;
    WorksheetOptions& ws = out.worksheet;

    if (name == "-o" || name == "--output") {
      if (v.empty())
        throw UsageError(name + ": missing value; it accepts " + std::string(option->accepts));
      out.output = v;
    } else if (name == "--format") {
      format = static_cast<OutputFormat>(Pick(*option, v, kFormatChoices));
    } else if (name == "--hour") {
      ws.HourIndex = Pick(*option, v, kHourChoices);
      timeOption = name;
    } else if (name == "--interval") {
      ws.MinuteIndex = Pick(*option, v, kIntervalChoices);
      timeOption = name;
    } else if (name == "--zero") {
      ws.ZeroCheckIndex = Pick(*option, v, kZeroChoices);
      timeOption = name;
    } else if (name == "--hands") {
      ws.HandIndex = Pick(*option, v, kHandChoices);
    } else if (name == "--hints") {
      ws.AddLineIndex = Pick(*option, v, kHintChoices);
    } else if (name == "--captions") {
      ws.CharacterIndex = Pick(*option, v, kCaptionChoices);
    } else if (name == "--long-hand-color") {
      ws.LongHandColor = ParseColor(*option, v);
    } else if (name == "--short-hand-color") {
      ws.ShortHandColor = ParseColor(*option, v);
    } else if (name == "--question") {
      question = v;
    } else if (name == "--number") {
      const auto n = Integer(v, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max());
      if (!n) Bad(*option, v);
      out.number = static_cast<std::int32_t>(*n);
    } else if (name == "--sheets") {
      const auto n = Integer(v, 1, 10000);
      if (!n) Bad(*option, v);
      out.sheets = static_cast<int>(*n);
    } else if (name == "--seed") {
      const auto n = Integer(v, 0, std::numeric_limits<std::uint32_t>::max());
      if (!n) Bad(*option, v);
      out.seed = static_cast<std::uint32_t>(*n);
      timeOption = name;
    } else if (name == "--times") {
      out.times = ParseTimes(*option, v);
      timesText = v;
    } else if (name == "--layout") {
      layoutIndex = Pick(*option, v, kLayoutChoices);
      out.layout = kLayouts[static_cast<std::size_t>(layoutIndex)];
    } else if (name == "--elapsed") {
      out.elapsed = ParseSpan(*option, v);
    } else if (name == "--paper") {
      out.paper = static_cast<Paper>(Pick(*option, v, kPaperChoices));
    } else if (name == "--margin") {
      double mm = -1;
      const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), mm);
      if (v.empty() || ec != std::errc() || ptr != v.data() + v.size() || !(mm >= 0) || mm > 50) {
        Bad(*option, v);
      }
      out.marginMm = mm;
    } else if (name == "--size") {
      const std::size_t x = v.find('x');
      const auto w = x == std::string::npos ? std::nullopt
                                            : Integer(std::string_view(v).substr(0, x), 1, 20000);
      const auto h = x == std::string::npos ? std::nullopt
                                            : Integer(std::string_view(v).substr(x + 1), 1, 20000);
      if (!w || !h) Bad(*option, v);
      out.width = static_cast<int>(*w);
      out.height = static_cast<int>(*h);
    }
  }

  if (out.help || out.version) return out;

  WorksheetOptions& ws = out.worksheet;
  if (!out.times.empty() && !timeOption.empty()) {
    throw UsageError("--times: cannot be combined with " + timeOption +
                     "; it accepts none of --hour, --interval, --zero, --seed");
  }
  const std::size_t clocks = static_cast<std::size_t>(out.layout.Cells());
  if (!out.times.empty() && out.times.size() != clocks) {
    throw UsageError("--times: '" + timesText + "' is not valid; it accepts " +
                     std::to_string(clocks) + " times H:MM separated by commas for --layout " +
                     std::string(kLayoutChoices[static_cast<std::size_t>(layoutIndex)].word));
  }
  if (ws.HourIndex != 0 && ws.MinuteIndex != 0 && ws.MinuteIndex != 2) {
    throw UsageError("--hour: a fixed hour accepts only --interval any or 5");
  }
  if (ws.ZeroCheckIndex == 1 && (ws.MinuteIndex == 0 || ws.MinuteIndex == 1)) {
    throw UsageError("--zero: 'no' accepts only --interval 5, 10, 15, 20 or 30");
  }
  if (out.elapsed != 0) {
    // The child reads the given time and writes the one after or before it.
    ws.HandIndex = 0;
    ws.Qsentence = question ? *question : ElapsedQuestion(out.elapsed);
  } else {
    ws.Qsentence = question ? *question : std::string(kQuestionSentences[ws.HandIndex]);
  }

  if (!out.output && !out.json) {
    throw UsageError(
        "-o: missing; it accepts a file ending in .pdf, .png or .svg (or give --json)");
  }
  if (out.output && *out.output == "-" && out.json) {
    throw UsageError("--json: cannot be combined with -o -; both write to standard output");
  }
  if (out.output) out.format = OutputFormatOf(out, format);
  return out;
}

std::vector<std::string> ExportOptionNames() {
  std::vector<std::string> names;
  for (const ValueOption& o : kValueOptions) names.emplace_back(o.name);
  for (const std::string_view s : kSwitches) names.emplace_back(s);
  return names;
}

int PageCount(const ExportOptions& options) { return options.sheets * (options.answers ? 2 : 1); }

std::string ExportUsage() {
  return R"(Usage: pikoran-sheet [OPTION]... -o FILE
Makes clock-reading worksheets (nine clocks a sheet, or four or six bigger
ones) and writes them to FILE.
Every option takes its value as --opt VALUE or --opt=VALUE.

Output:
  -o, --output FILE       .pdf (vector pages), .png or .svg; with more than one
                          page, PNG and SVG pages go to NAME-1.png, NAME-2.png, ...
                          FILE - is standard output (give --format; PNG and
                          SVG take one page there)
  --format pdf|png|svg    output format (default: FILE's extension)
  --paper A4|B5|Letter    PDF paper size (default A4), portrait, 600 dpi
  --margin MM             PDF margin in millimetres (default 10)
  --size WxH              PNG/SVG size in pixels (default 320x441)
  --json                  print the problem sets as JSON on standard output;
                          -o may then be left out
  --quiet                 no progress line and no closing "wrote ..." line on
                          standard error

Times:
  --hour any|1..12        which hours occur (default any)
  --interval any|0|5|10|15|20|30
                          minute interval (default any)
  --zero yes|no           whether minute 0 may occur (default yes)
  --times H:MM,...        chosen times instead of random ones, exactly one a
                          clock (nine for 3x3); not with --hour, --interval,
                          --zero or --seed
  --seed S                the same seed and options give the same sheets

Sheet:
  --layout 3x3|2x2|2x3    clocks a sheet as COLUMNSxROWS (default 3x3); 2x2
                          and 2x3 draw four or six bigger clocks
  --elapsed SPAN          ask for the time SPAN after or before each clock:
                          +M or -M minutes (1 to 720), or +H:MM or -H:MM (up
                          to 12:00); clocks show both hands over blank frames,
                          the answer sheet the resulting times
  --hands both|none|long|short
                          hands drawn on the problem sheet (default both)
  --hints none|lines|lines+some|lines+all|some|all
                          hint marks on the dial (default none)
  --captions none|kanji|hiragana
                          characters inside the answer frames (default none)
  --long-hand-color #RRGGBB    (default #FF0000)
  --short-hand-color #RRGGBB   (default #000000)
  --question TEXT         question sentence (default: the one for --hands or
                          --elapsed)
  --number N              number of the first sheet (default 1)
  --sheets N              how many sheets, each a new set of times (default 1)
  --answers               follow each problem sheet by its answer sheet

  --help                  show this help and exit
  --version               show the version and exit

A fixed --hour goes only with --interval any or 5; --zero no only with an
interval of 5 to 30.

A run that takes more than a second shows its progress on standard error
when that is a terminal. Regular files are written under a temporary name
and renamed when every page is complete; a FIFO or a device named by FILE
is written straight through, never replaced. Interrupted (SIGINT, SIGTERM,
SIGHUP), the program leaves no file behind and ends by that signal.

Exit status: 0 success, 1 the file could not be written, 2 bad input,
130 interrupted by SIGINT, 143 interrupted by SIGTERM (as a shell reports
them: the program ends by the signal).
)";
}

}  // namespace pikoran
