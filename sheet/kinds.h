// SPDX-License-Identifier: MIT
// The kinds a sheet is made of, as named values instead of the control
// indices they are chosen with.
//
// The window's controls and the exporter's options keep their indices
// (HandIndex, AddLineIndex as HintType, the page kind 0 or 1): the
// functions here are the one place that says what each index means.
#pragma once

namespace pikoran {

// What a sheet asks: to read the clocks, the time a span after or before
// them, how long it is from one clock to another, sums and changes of
// units of time without clocks (時間の計算), to match each clock with a
// digital clock, or word problems of time (文章題).
enum class SheetType { Reading, Elapsed, Duration, Calc, Digital, Story };


// A digital-clock sheet's direction: none (another kind of sheet), read
// the dial and write the digital time, or draw the hands of the digital
// time shown.
enum class DigitalMode { Off, Read, Draw };

// The two pages of a sheet: the problems, and the same clocks answered.
enum class SheetPage { Problem = 0, Answer = 1 };

// The page kind index the drawing takes (0 problems, 1 answers); any other
// index is neither page.
constexpr bool IsAnswerPage(int kind) { return kind == static_cast<int>(SheetPage::Answer); }
constexpr bool IsProblemPage(int kind) { return kind == static_cast<int>(SheetPage::Problem); }

// The hint marks on a dial (AddLineIndex, in the order of kAddLineItems).
enum class Hints { None, Lines, LinesSomeNumbers, LinesAllNumbers, SomeNumbers, AllNumbers };

// The hints of an AddLineIndex; an index outside the list draws none.
Hints HintsOf(int addLineIndex);
// Whether the dial gets the five-minute lines.
bool DrawsLines(Hints hints);
// Whether minute numbers stand round the dial, and whether all sixty or
// every fifth.
bool DrawsNumbers(Hints hints);
bool DrawsAllNumbers(Hints hints);
bool DrawsSomeNumbers(Hints hints);

// The hands a problem page shows (HandIndex, in the order of kHandItems);
// an answer page always shows both.
enum class HandDisplay { Both, None, LongOnly, ShortOnly, Unknown };

// The hand display of a HandIndex; an index outside the list shows no hand
// on a problem page.
HandDisplay HandsOf(int handIndex);
bool ShowsLongHand(HandDisplay hands);
bool ShowsShortHand(HandDisplay hands);

}  // namespace pikoran
