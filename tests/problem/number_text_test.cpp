// SPDX-License-Identifier: MIT
#include "problem/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>

#include "problem/error.h"
#include "problem/sjis.h"

namespace pikoran {
namespace {

struct Accepted {
  const char* text;
  std::int32_t value;
};

class StrToIntAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(StrToIntAccepts, Value) { EXPECT_EQ(StrToInt(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(Forms, StrToIntAccepts,
                         testing::Values(Accepted{"7", 7}, Accepted{"  7", 7}, Accepted{"+5", 5},
                                         Accepted{"-3", -3}, Accepted{"007", 7},
                                         Accepted{"2147483647", INT32_MAX},
                                         Accepted{"-2147483648", INT32_MIN}, Accepted{"$10", 16},
                                         Accepted{"0x10", 16}, Accepted{"0X10", 16},
                                         Accepted{"x10", 16}, Accepted{"$ff", 255},
                                         Accepted{"$FF", 255}, Accepted{"-$10", -16},
                                         Accepted{"  -0x7fffffff", -INT32_MAX}));

class StrToIntRejects : public testing::TestWithParam<const char*> {};

TEST_P(StrToIntRejects, WithTheTextInTheMessage) {
  const std::string text = GetParam();
  try {
    StrToInt(text);
    FAIL() << "accepted '" << text << "'";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "'" + text + "' は整数ではありません");
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, StrToIntRejects,
                         testing::Values("", " ", "7 ", "７", "2147483648", "-2147483649",
                                         "$80000000", "99999999999999999999", "$", "0x", "-", "+",
                                         "1.5", "abc", "1e3", "- 1", "\t7"));

// A NUL byte does not cut the message short: the text after it is shown too.
TEST(StrToIntMessage, KeepsTheTextAfterANulByte) {
  try {
    StrToInt(std::string("\t\0x\0", 4));
    FAIL() << "accepted a text with NUL bytes";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "'\t\\0x\\0' は整数ではありません");
  }
}

// What the program writes (プリント番号, the times on a sheet) it reads back
// as the same number, from one end of the range to the other, written as
// plain digits: a minus only when negative, no plus, no leading zero.
TEST(IntToStr, ReadsBackAsTheSameNumberInPlainDigits) {
  const std::regex plain("-?(0|[1-9][0-9]*)");
  for (const std::int32_t value :
       {INT32_MIN, INT32_MIN + 1, -10, -1, 0, 1, 9, 10, 2026, INT32_MAX - 1, INT32_MAX}) {
    const std::string text = IntToStr(value);
    SCOPED_TRACE(text);
    EXPECT_TRUE(std::regex_match(text, plain));
    EXPECT_EQ(StrToInt(text), value);
  }
}

TEST(WrappingIncrement, WrapsAtTheTop) {
  EXPECT_EQ(WrappingIncrement(1), 2);
  EXPECT_EQ(WrappingIncrement(-1), 0);
  EXPECT_EQ(WrappingIncrement(INT32_MAX), INT32_MIN);
}

TEST(ShiftJisLength, CountsHalfWidthAsOneAndTheRestAsTwo) {
  EXPECT_EQ(ShiftJisLength("( 3 時"), 6u);
  EXPECT_EQ(ShiftJisLength("ﾋﾟｺﾗﾝ"), 5u);
  EXPECT_EQ(ShiftJisLength("（\u3000）"), 6u);
  EXPECT_EQ(ShiftJisLength(""), 0u);
}

// A broken piece of UTF-8 is one full-width replacement character; it never
// swallows the character after it.
TEST(ShiftJisLength, MalformedTextCountsEachBrokenPieceOnce) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"A\x80"
       "B",
       4},              // a stray continuation byte
      {"\xE6\x99", 2},  // 時 cut short at the end
      {"\xE6\x99"
       "A",
       3},  // 時 cut short before an ASCII letter
      {"\xE6"
       "時",
       4},                  // a lead byte alone, then a whole character
      {"\xFF\xC0\xF8", 6},  // bytes no character starts with
      {"\xEF\xBD", 2},      // half-width katakana cut short: not half-width
  };
  for (const auto& [text, length] : cases) EXPECT_EQ(ShiftJisLength(text), length) << text;
}

}  // namespace
}  // namespace pikoran
