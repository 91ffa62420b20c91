// SPDX-License-Identifier: MIT
// When the radio groups and the drop-down lists report a change.
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "tests/window/form_fixture.h"
#include "window/widgets/paint_box.h"
#include "window/widgets/shape.h"

namespace pikoran::test {
namespace {

// Checks when a changed selection is reported, by code or by the user. A bare TRadioGroup whose
// OnClick fills a list shows that both paths report a real change once and a repeated item not at
// all. The FormTest cases then drive the whole window and read the handler names its recorder
// collected: drop-down lists stay silent when code sets them, yet run their handler when the user
// picks the item already shown. The last case reads the controls' accessible names.
class RadioGroupEvents : public ::testing::Test {
 protected:
  RadioGroupEvents() {
    group.setGeometry(0, 0, 153, 57);
    group.SetItemIndex(0);
    // Connected after item 0 is selected, so each test starts with an empty list. Reading
    // ItemIndex inside the slot also proves that the index is already the new one when OnClick is
    // emitted.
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

// Four items in 2 columns make two rows: items 0 and 1 share the left column, and item 2 starts
// the next one level with item 0.
TEST_F(RadioGroupEvents, ItemsFillColumnsTopToBottom) {
  EXPECT_EQ(group.Item(0)->x(), group.Item(1)->x());
  EXPECT_LT(group.Item(0)->y(), group.Item(1)->y());
  EXPECT_GT(group.Item(2)->x(), group.Item(0)->x());
  EXPECT_EQ(group.Item(2)->y(), group.Item(0)->y());
}

using ControlEvents = FormTest;

// setCurrentIndex does not emit QComboBox::activated, which is kept for the user's choices.
// FormCreate is in the list because the recorder exists before SetUp builds the form.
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
  // Drops what the two set-up picks ran, so the list below holds the last pick alone.
  recorder.handlers.clear();

  Pick(form->cbxHour, 3);

  EXPECT_EQ(recorder.handlers, Handlers{"cbxHourChange"});
  // The hour's handler put the minute back from 2 to 0. That reset is a program change, so no
  // minute handler joins the list above.
  EXPECT_EQ(form->cbxMinute->currentIndex(), 0);
}

}  // namespace
}  // namespace pikoran::test

namespace pikoran::test {
namespace {

using AccessibleNames = FormTest;

// A screen reader names each control by the label beside it (a drop-down
// list not by the item it shows), the buttons and groups by their
// captions, whatever the controls hold.
TEST_F(AccessibleNames, EveryControlIsNamedByItsLabel) {
  // Gives two controls a value first, so that a name taken from the contents would differ from the
  // label.
  Pick(form->cbxHour, 3);
  form->EdtQsentence->setText(QStringLiteral("なにか"));
  const std::vector<std::pair<QWidget*, const char*>> names = {
      {form->cbxHour, "時"},
      {form->cbxMinute, "分"},
      {form->EdtQsentence, "問題文"},
      {form->PrnNum, "プリント番号"},
      {form->shpLongHand, "長針の色"},
      {form->shpShortHand, "短針の色"},
      {form->PaintBox1, "ﾌﾟﾚﾋﾞｭｰ画面"},
      {form->btnPreview, "プレビュー"},
      {form->btnMaintenance, "印刷設定"},
      {form->btnClose, "終了"},
      {form->btnPrint, "印刷"},
      {form->btnPrintWithAns, "印刷(答えつき)"},
      {form->rgHand, "針の表示"},
      {form->rgZeroCheck, "0分"},
      {form->rgAddLine, "ヒント"},
      {form->rgCharacter, "（　　）の中の文字"},
  };
  for (const auto& [control, name] : names) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr) << name;
    if (qobject_cast<QComboBox*>(control) != nullptr) {
      // Qt on Linux names a drop-down by its value and gives its label
      // through the labelled-by relation.
      QStringList labels;
      for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
        labels << label->text(QAccessible::Name);
      }
      // Comparing the whole list also fails on a missing label or a second one.
      EXPECT_EQ(labels, QStringList{QString::fromUtf8(name)});
      continue;
    }
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(name))
        << control->objectName().toStdString();
  }
}

}  // namespace
}  // namespace pikoran::test
