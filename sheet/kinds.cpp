// SPDX-License-Identifier: MIT
#include "sheet/kinds.h"

namespace pikoran {

// Range-checks a control index before casting it to an enum whose order matches the control list,
// then lets the predicates tell from the named value which lines, numbers or hands are drawn.
Hints HintsOf(int addLineIndex) {
  if (addLineIndex < 0 || addLineIndex > static_cast<int>(Hints::AllNumbers)) return Hints::None;
  return static_cast<Hints>(addLineIndex);
}

bool DrawsLines(Hints hints) {
  return hints == Hints::Lines || hints == Hints::LinesSomeNumbers ||
         hints == Hints::LinesAllNumbers;
}

bool DrawsSomeNumbers(Hints hints) {
  return hints == Hints::LinesSomeNumbers || hints == Hints::SomeNumbers;
}

bool DrawsAllNumbers(Hints hints) {
  return hints == Hints::LinesAllNumbers || hints == Hints::AllNumbers;
}

bool DrawsNumbers(Hints hints) { return DrawsSomeNumbers(hints) || DrawsAllNumbers(hints); }

HandDisplay HandsOf(int handIndex) {
  // The bound is ShortOnly, not the last enumerator: index 3 gives ShortOnly, while 4 or -1 gives
  // Unknown, for which both hand predicates are false.
  if (handIndex < 0 || handIndex > static_cast<int>(HandDisplay::ShortOnly)) {
    return HandDisplay::Unknown;
  }
  return static_cast<HandDisplay>(handIndex);
}

bool ShowsLongHand(HandDisplay hands) {
  return hands == HandDisplay::Both || hands == HandDisplay::LongOnly;
}

bool ShowsShortHand(HandDisplay hands) {
  return hands == HandDisplay::Both || hands == HandDisplay::ShortOnly;
}

}  // namespace pikoran
