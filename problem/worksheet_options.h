// SPDX-License-Identifier: MIT
// What one worksheet looks like: the nine options the user sets in the
// window, and the exact item texts of every option control.
//
// The six indices are positions in the item tables below. The window fills
// its controls from these tables, so the texts live in this one place.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "problem/color.h"

namespace pikoran {

struct WorksheetOptions {
  int HourIndex = 0;       // cbxHour: 0 any hour, 1..12 that hour
  int MinuteIndex = 0;     // cbxMinute: interval, see kMinuteItems
  int ZeroCheckIndex = 0;  // rgZeroCheck: 0 minute 0 allowed, 1 not
  int HandIndex = 0;       // rgHand: hands shown on the problem sheet
  int AddLineIndex = 0;    // rgAddLine: hint marks on the dial
  int CharacterIndex = 0;  // rgCharacter: characters in the answer frames
  Color LongHandColor = kRed;
  Color ShortHandColor = kBlack;
  std::string Qsentence = "いま何時ですか？";

  friend bool operator==(const WorksheetOptions&, const WorksheetOptions&) = default;
};

// cbxHour: items 1..9 with full-width digits, 10..12 with ASCII digits.
inline constexpr std::array<std::string_view, 13> kHourItems = {
    "任意", "１時", "２時", "３時", "４時", "５時", "６時",
    "７時", "８時", "９時", "10時", "11時", "12時"};

// cbxMinute: "20分間核" is the text the control shows, as it stands.
inline constexpr std::array<std::string_view, 7> kMinuteItems = {
    "任意間隔", "０分間隔", "５分間隔", "10分間隔", "15分間隔", "20分間核", "30分間隔"};

inline constexpr std::string_view kZeroCheckCaption = "0分";
inline constexpr std::array<std::string_view, 2> kZeroCheckItems = {"あり", "なし"};

inline constexpr std::string_view kHandCaption = "針の表示";
inline constexpr std::array<std::string_view, 4> kHandItems = {"両方", "なし", "長針のみ",
                                                               "短針のみ"};

inline constexpr std::string_view kAddLineCaption = "ヒント";
inline constexpr std::array<std::string_view, 6> kAddLineItems = {
    "なし", "線", "線+数字(一部)", "線+数字(全部)", "数字(一部)", "数字(全部)"};

// "（　　）の中の文字": full-width parentheses around two ideographic spaces.
inline constexpr std::string_view kCharacterCaption = "（\u3000\u3000）の中の文字";
// Item 1 has an ideographic space between 時 and 分; item 2 an ASCII space
// followed by an ideographic space between じ and ふん.
inline constexpr std::array<std::string_view, 3> kCharacterItems = {"なし", "時\u3000分",
                                                                    "じ \u3000ふん"};

// The question sentence that fits each hand display (HandIndex).
inline constexpr std::array<std::string_view, 4> kQuestionSentences = {
    "いま何時ですか？", "長針と短針を書きましょう。", "短針を書きましょう。",
    "長針を書きましょう。"};

// The same questions for the children of hiragana captions, in the words
// and the spacing between phrases of the first-grade books.
inline constexpr std::array<std::string_view, 4> kKanaQuestionSentences = {
    "いま なんじ なんぷん ですか。", "ながい はりと みじかい はりを かきましょう。",
    "みじかい はりを かきましょう。", "ながい はりを かきましょう。"};

// The question that fits the hand display, in hiragana with the hiragana
// captions (CharacterIndex 2), otherwise as kQuestionSentences; empty for
// a hand display outside the list.
inline std::string_view QuestionSentence(int handIndex, int characterIndex) {
  if (handIndex < 0 || handIndex >= static_cast<int>(kQuestionSentences.size())) return {};
  const auto& sentences = characterIndex == 2 ? kKanaQuestionSentences : kQuestionSentences;
  return sentences[static_cast<std::size_t>(handIndex)];
}

}  // namespace pikoran
