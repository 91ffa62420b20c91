// SPDX-License-Identifier: MIT
// The four option rules, driven by clicks and keys on the real controls.
#include <QLineEdit>

#include "tests/window/form_fixture.h"

namespace pikoran::test {
namespace {

using OptionRules = FormTest;

constexpr int kAny = 0;          // cbxHour "任意", cbxMinute "任意間隔"
constexpr int kZeroAllowed = 0;  // rgZeroCheck "あり"
constexpr int kNoZero = 1;       // rgZeroCheck "なし"

TEST_F(OptionRules, FixedHourResetsIntervalAndLeavesZeroChoice) {
  Pick(form->cbxMinute, 3);  // "10分間隔"
  Click(form->rgZeroCheck, kNoZero);
  recorder.handlers.clear();

  Pick(form->cbxHour, 3);  // "３時"

  EXPECT_EQ(form->cbxMinute->currentIndex(), kAny);
  EXPECT_EQ(form->rgZeroCheck->ItemIndex(), kNoZero);
  // The reset of the interval runs no minute rule.
  EXPECT_EQ(recorder.handlers, Handlers{"cbxHourChange"});
}

TEST_F(OptionRules, AnyHourKeepsInterval) {
  Pick(form->cbxMinute, 3);
  Pick(form->cbxHour, kAny);
  EXPECT_EQ(form->cbxMinute->currentIndex(), 3);
}

TEST_F(OptionRules, PickWithTheMouseRunsTheRule) {
  Pick(form->cbxMinute, 4);
  QComboBox* hour = form->cbxHour;
  QTest::mouseClick(hour, Qt::LeftButton);
  QAbstractItemView* list = hour->view();
  ASSERT_TRUE(list->isVisible());
  // The list ignores a release that follows its opening too closely.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QPoint nine(list->viewport()->width() / 2,
                    list->visualRect(list->model()->index(9, 0)).center().y());
  QTest::mouseMove(list->viewport(), nine);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, nine);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(hour->currentIndex(), 9);
  EXPECT_EQ(form->cbxMinute->currentIndex(), kAny);
}

// The interval picked while the hour is "７時" and "なし" is selected (the
// hour rule left "任意間隔" beside "なし").
struct MinuteCase {
  int minute;
  int hour;
  int zeroCheck;
};

class MinuteRule : public FormTest, public ::testing::WithParamInterface<MinuteCase> {};

TEST_P(MinuteRule, KeepsTimeChoicesApart) {
  const MinuteCase c = GetParam();
  Pick(form->cbxMinute, 2);  // "５分間隔" allows "なし"
  Click(form->rgZeroCheck, kNoZero);
  Pick(form->cbxHour, 7);
  ASSERT_EQ(form->cbxMinute->currentIndex(), kAny);
  ASSERT_EQ(form->rgZeroCheck->ItemIndex(), kNoZero);

  Pick(form->cbxMinute, c.minute);

  EXPECT_EQ(form->cbxHour->currentIndex(), c.hour);
  EXPECT_EQ(form->rgZeroCheck->ItemIndex(), c.zeroCheck);
}

INSTANTIATE_TEST_SUITE_P(EveryInterval, MinuteRule,
                         ::testing::Values(MinuteCase{0, 7, kZeroAllowed},     // 任意間隔
                                           MinuteCase{1, kAny, kZeroAllowed},  // ０分間隔
                                           MinuteCase{2, 7, kNoZero},          // ５分間隔
                                           MinuteCase{3, kAny, kNoZero},       // 10分間隔
                                           MinuteCase{4, kAny, kNoZero},       // 15分間隔
                                           MinuteCase{5, kAny, kNoZero},       // 20分間核
                                           MinuteCase{6, kAny, kNoZero}));     // 30分間隔

TEST_F(OptionRules, ZeroMinuteResetRunsZeroRuleOnceNested) {
  Pick(form->cbxMinute, 2);
  Click(form->rgZeroCheck, kNoZero);
  recorder.handlers.clear();

  Pick(form->cbxMinute, 1);  // "０分間隔"

  EXPECT_EQ(form->rgZeroCheck->ItemIndex(), kZeroAllowed);
  EXPECT_EQ(recorder.handlers, (Handlers{"cbxMinuteChange", "rgZeroCheckClick"}));
}

struct ZeroCase {
  int minute;
  int zeroCheckAfterClick;
};

class ZeroMinuteRule : public FormTest, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(ZeroMinuteRule, NoZeroOnlyBesideAFixedInterval) {
  const ZeroCase c = GetParam();
  Pick(form->cbxMinute, c.minute);
  recorder.handlers.clear();

  Click(form->rgZeroCheck, kNoZero);

  EXPECT_EQ(form->rgZeroCheck->ItemIndex(), c.zeroCheckAfterClick);
  // A spring back runs the rule a second time, inside its own assignment.
  const Handlers expected = c.zeroCheckAfterClick == kZeroAllowed
                                ? Handlers{"rgZeroCheckClick", "rgZeroCheckClick"}
                                : Handlers{"rgZeroCheckClick"};
  EXPECT_EQ(recorder.handlers, expected);
}

INSTANTIATE_TEST_SUITE_P(Intervals, ZeroMinuteRule,
                         ::testing::Values(ZeroCase{0, kZeroAllowed},  // 任意間隔
                                           ZeroCase{1, kZeroAllowed},  // ０分間隔
                                           ZeroCase{4, kNoZero}));     // 15分間隔

TEST_F(OptionRules, HandDisplayPutsItsSentence) {
  Click(form->rgHand, 2);  // "長針のみ"
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("短針を書きましょう。"));

  // The user's own sentence survives a click on the item already selected.
  form->EdtQsentence->setFocus();
  QTest::keyClick(form->EdtQsentence, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(form->EdtQsentence, "abc");
  ASSERT_EQ(form->EdtQsentence->text(), QStringLiteral("abc"));
  recorder.handlers.clear();
  Click(form->rgHand, 2);
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("abc"));
  EXPECT_TRUE(recorder.handlers.empty());

  Click(form->rgHand, 1);  // "なし"
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("長針と短針を書きましょう。"));
  Click(form->rgHand, 3);  // "短針のみ"
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("長針を書きましょう。"));
  Click(form->rgHand, 0);  // "両方"
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("いま何時ですか？"));
}

// The question follows the caption characters into hiragana and back, as
// the exporter's default does, while it is the program's own; the hand
// rule puts the sentence of the characters chosen.
TEST_F(OptionRules, HiraganaCaptionsAskInHiragana) {
  QLineEdit* question = form->EdtQsentence;
  Click(form->rgCharacter, 2);  // "じ　ふん"
  EXPECT_EQ(question->text(), QStringLiteral("いま なんじ なんぷん ですか。"));
  Click(form->rgHand, 1);  // "なし"
  EXPECT_EQ(question->text(), QStringLiteral("ながい はりと みじかい はりを かきましょう。"));
  Click(form->rgCharacter, 1);  // "時　分"
  EXPECT_EQ(question->text(), QStringLiteral("長針と短針を書きましょう。"));
  Click(form->rgCharacter, 0);  // "なし": kanji as well
  EXPECT_EQ(question->text(), QStringLiteral("長針と短針を書きましょう。"));

  // A sentence of the user's own stays.
  question->setFocus();
  QTest::keyClick(question, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(question, "abc");
  Click(form->rgCharacter, 2);
  EXPECT_EQ(question->text(), QStringLiteral("abc"));
  Click(form->rgHand, 0);  // "両方"
  EXPECT_EQ(question->text(), QStringLiteral("いま なんじ なんぷん ですか。"));
  Click(form->rgCharacter, 1);
  EXPECT_EQ(question->text(), QStringLiteral("いま何時ですか？"));
}

}  // namespace
}  // namespace pikoran::test
