// SPDX-License-Identifier: MIT
// When the radio groups and the drop-down lists report a change.
#include <QLineEdit>

#include "tests/window/form_fixture.h"

namespace pikoran::test {
namespace {

class RadioGroupEvents : public ::testing::Test {
 protected:
  RadioGroupEvents() {
    group.setGeometry(0, 0, 153, 57);
    group.SetItemIndex(0);
    QObject::connect(&group, &TRadioGroup::OnClick,
                     [this] { reported.push_back(group.ItemIndex()); });
    group.show();
  }

  void UserClick(int item) {
    QRadioButton* button = group.Item(item);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
  }

  TRadioGroup group{QStringLiteral("針の表示"), {"a", "b", "c", "d"}, 2};
  std::vector<int> reported;  // ItemIndex as each OnClick saw it
};

TEST_F(RadioGroupEvents, ProgramChangeReportsOnceWithTheNewItem) {
  group.SetItemIndex(2);
  EXPECT_EQ(reported, std::vector<int>{2});
}

TEST_F(RadioGroupEvents, UserChangeReportsOnceWithTheNewItem) {
  UserClick(3);
  EXPECT_EQ(reported, std::vector<int>{3});
  EXPECT_EQ(group.ItemIndex(), 3);
}

TEST_F(RadioGroupEvents, SelectedItemAgainReportsNothing) {
  UserClick(0);
  group.SetItemIndex(0);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(group.ItemIndex(), 0);
}

TEST_F(RadioGroupEvents, ItemsFillColumnsTopToBottom) {
  EXPECT_EQ(group.Item(0)->x(), group.Item(1)->x());
  EXPECT_LT(group.Item(0)->y(), group.Item(1)->y());
  EXPECT_GT(group.Item(2)->x(), group.Item(0)->x());
  EXPECT_EQ(group.Item(2)->y(), group.Item(0)->y());
}

using ControlEvents = FormTest;

TEST_F(ControlEvents, ProgramChangeOfDropDownRunsNothing) {
  form->cbxMinute->setCurrentIndex(3);
  form->cbxHour->setCurrentIndex(5);
  EXPECT_EQ(form->cbxMinute->currentIndex(), 3);
  EXPECT_EQ(recorder.handlers, Handlers{"FormCreate"});
}

TEST_F(ControlEvents, ProgramChangeOfRadioGroupRunsItsHandlerOnce) {
  form->rgHand->SetItemIndex(3);
  EXPECT_EQ(recorder.handlers, (Handlers{"FormCreate", "rgHandClick"}));
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("長針を書きましょう。"));
}

TEST_F(ControlEvents, PickOfTheItemShownRunsTheRule) {
  Pick(form->cbxHour, 3);
  Pick(form->cbxMinute, 2);  // "５分間隔" goes with "３時"
  ASSERT_EQ(form->cbxHour->currentIndex(), 3);
  recorder.handlers.clear();

  Pick(form->cbxHour, 3);

  EXPECT_EQ(recorder.handlers, Handlers{"cbxHourChange"});
  EXPECT_EQ(form->cbxMinute->currentIndex(), 0);
}

}  // namespace
}  // namespace pikoran::test
