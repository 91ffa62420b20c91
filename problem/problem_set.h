// SPDX-License-Identifier: MIT
// The problems of one sheet as four parallel lists of texts: nine, or as
// many as the sheet's grid has clocks. Entry k of every list belongs to
// problem k, the grid's clock k counted row by row (on nine clocks row
// k / 3, column k % 3).
// Texts are UTF-8; where lengths matter they are Shift_JIS byte counts
// (see sjis.h).
//
// Sheets of the whole day (午前・午後) add a fifth list, AmpmList, and write
// each hour as the day is read: "0".."11" after 午前 or 午後, where the dial
// shows 0 as 12. Every other sheet leaves AmpmList empty.
#pragma once

#include <string>
#include <vector>

namespace pikoran {

struct ProblemSet {
  std::vector<std::string> HourList;    // "1".."12"; "0".."11" beside AmpmList
  std::vector<std::string> MinuteList;  // "0".."59", no leading zero
  std::vector<std::string> AnsList;     // written time; 15 Shift_JIS bytes without AmpmList
  std::vector<std::string> BlankList;   // answer frame; 15 Shift_JIS bytes without AmpmList
  std::vector<std::string> AmpmList;  // "午前" or "午後"; empty but on sheets of the whole day

  void Clear() {
    HourList.clear();
    MinuteList.clear();
    AnsList.clear();
    BlankList.clear();
    AmpmList.clear();
  }

  // Keeps the first `count` problems of each list.
  void KeepFirst(std::size_t count) {
    for (std::vector<std::string>* list :
         {&HourList, &MinuteList, &AnsList, &BlankList, &AmpmList}) {
      if (list->size() > count) list->resize(count);
    }
  }

  friend bool operator==(const ProblemSet&, const ProblemSet&) = default;
};

}  // namespace pikoran
