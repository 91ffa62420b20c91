// SPDX-License-Identifier: MIT
#include "exporter/usage.h"

namespace pikoran {

// Builds the complete --help text as one constant string, with no input and no state, so each call
// returns the same bytes. main asks for it once ParseExportArguments has accepted the arguments,
// and hands it to WriteStandardOutput before the address-space check, the allocator tuning and the
// start of Qt. Help therefore needs no display, no fonts and no minimum memory limit. Arguments
// that the parser rejects end the run with status 2 before this text is reached, and a failed
// write of it ends the run with status 1.
std::string ExportUsage() {
  // A raw string literal: line breaks, indentation, quotes and backslashes are printed exactly as
  // typed, and a // line put inside would be printed too. The text starts right after the opening
  // parenthesis, so no blank line precedes "Usage:", and its last line break is the one before the
  // closing delimiter, since main adds none. A closing parenthesis directly followed by a double
  // quote would end the literal early. Options, ranges and defaults are plain text here, not taken
  // from the parser, so a change there must be repeated here. The signal statuses are 128 plus the
  // number: SIGINT 2 gives 130, SIGTERM 15 gives 143.
  return R"(Usage: pikoran-sheet [OPTION]... -o FILE
Makes clock-reading worksheets (nine clocks a sheet, or four or six bigger
ones; or sheets of elapsed time, of durations or of digital clocks; or
sheets of time arithmetic without clocks) and writes them to FILE.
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
                          clock (nine for 3x3); with --duration one pair
                          H:MM-H:MM a problem (six); with --ampm or --24h H
                          is 0 to 23;
                          not with --hour, --interval, --zero or --seed
  --seed S                the same seed and options give the same sheets

Sheet:
  --layout 3x3|2x2|2x3    clocks a sheet as COLUMNSxROWS (default 3x3); 2x2
                          and 2x3 draw four or six bigger clocks (six with
                          --hints that number the minutes only a little
                          bigger: the numbers take the room) with boxes 10 mm
                          high to write in
  --big-frames            大きな字: with --layout 2x2, boxes 15 mm high
  --elapsed SPAN          ask for the time SPAN after or before each clock:
                          +M or -M minutes (1 to 720), or +H:MM or -H:MM (up
                          to 12:00); clocks show both hands over blank frames,
                          the answer sheet the resulting times; no time
                          stands twice on a sheet
  --duration MIN-MAX      ask how long it is from one clock to another: six
                          pairs a sheet, each MIN to MAX minutes apart
                          (1 <= MIN <= MAX <= 720, e.g. 5-55, 10-150), on
                          the minute grid of --interval; the answer sheet
                          writes each span out (25分間, 1時間10分); not with
                          --elapsed or --layout
  --calc KINDS            time arithmetic without clocks (時間の計算):
                          exercises of the KINDS given, separated by commas:
                          hm (時間↔分: 80分 = □時間□分, 1時間20分 = □分),
                          dh (日↔時間: 30時間 = □日□時間), ms (分↔秒:
                          90秒 = □分□秒), add (40分 ＋ 30分 = □時間□分),
                          sub (2時間10分 － 50分 = □時間□分), or all; up to
                          180 minutes, 72 hours, 180 seconds; no exercise
                          twice on a sheet; the answer sheet fills the
                          frames; not with --elapsed, --duration, --ampm,
                          --layout or --times
  --story MIN-MAX         word problems (文章題): short stories of a day
                          (家を 出る, 公園, えいが, 電車, しゅくだい, バス,
                          本, ピアノ), each asking the time after, the time
                          before or how long, with times in words (8時10分,
                          1時間10分; 8じ10ぷん with --captions hiragana);
                          spans MIN to MAX minutes on a 5-minute grid
                          (1 <= MIN <= MAX <= 180, e.g. 5-90), times by
                          --hour, --interval and --zero; no story twice on
                          a sheet; the answer sheet fills the boxes; not with
                          --elapsed, --duration, --calc, --ampm, --layout,
                          --times, --half, --noon or --big-frames
  --count N               exercises a --calc sheet, 12 to 20 (default 12),
                          or problems a --story sheet, 4 to 6 (default 5)
  --carry mixed|yes|no    whether the add and sub exercises of --calc carry
                          or borrow 60 minutes: some (default), all or none
  --ampm                  times of the whole day on --elapsed and --duration
                          sheets: every clock says 午前 or 午後, answers
                          cross noon and midnight (午後0時10分)
  --half                  write half past as 3時半 (3じ はん) in the answers
                          and the drawn-hands captions, not 3時30分; not
                          with --duration
  --noon                  with --elapsed and --ampm, write noon as 正午
                          (しょうご), not 午後0時
  --digital read|draw     six clocks (2x3), each with a digital display under
                          it: read the dial and write the time in the
                          display's frame □□:□□, or draw the hands of the
                          time the display shows (3:05); the answer sheet
                          writes the digits in or draws the hands; --hands
                          does not apply; not with --elapsed or --duration
  --24h                   with --digital: times of the whole day, each clock
                          labelled 午前 or 午後, the display on the 24-hour
                          clock (13:00 to 23:59 in the afternoon)
  --hands both|none|long|short
                          hands drawn on the problem sheet (default both)
  --hints none|lines|lines+some|lines+all|some|all
                          hint marks on the dial (default none)
  --captions none|kanji|hiragana
                          characters inside the answer frames (default none);
                          hiragana counts minutes as the textbooks read them
                          (4じ54ぷん) and asks the default questions in
                          hiragana (いま なんじ なんぷん ですか。)
  --long-hand-color #RRGGBB    (default #FF0000)
  --short-hand-color #RRGGBB   (default #000000)
  --question TEXT         question sentence (default: the one for --hands,
                          --elapsed, --duration, --calc, --digital or
                          --story, in hiragana with --captions hiragana)
  --number N              number of the first sheet (default 1)
  --sheets N              how many sheets, each a new set of times (default 1)
  --answers               follow each problem sheet by its answer sheet,
                          marked こたえ at the top right

  --help                  show this help and exit
  --version               show the version and exit

A fixed --hour goes only with --interval any or 5; --zero no only with an
interval of 5 to 30.

A run that takes more than a second shows its progress on standard error
when that is a terminal. Regular files are written under a temporary name
and renamed when every page is complete; a FIFO or a device named by FILE
is written straight through, never replaced, and takes one PNG or SVG
page (or a PDF of any length). A run that fails (a file that cannot be
written, memory running out, the sheet's fonts missing) or is interrupted
(SIGINT, SIGTERM, SIGHUP) leaves no file behind.

Exit status: 0 success, 1 the run failed (one line says why), 2 bad input,
130 interrupted by SIGINT, 143 interrupted by SIGTERM (as a shell reports
them: the program ends by the signal).
)";
}

}  // namespace pikoran
