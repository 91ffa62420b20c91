// SPDX-License-Identifier: MIT
// Whether the controls hold what they show, at the sizes the window gives
// them: radio items inside their group's frame and apart from each other,
// every drop-down item whole beside the arrow, the hour list inside the
// window. Run at a device pixel ratio of 1 and, as a second CTest entry, of
// 2 (QT_SCALE_FACTOR=2), where fonts are measured and drawn anew.
#include <QAbstractItemView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

#include "tests/window/form_fixture.h"

namespace pikoran::test {
namespace {

using Layout = FormTest;

// What a radio item paints, in its group's coordinates: the circle and the
// text as wide as it is.
QRect PaintedRect(const QRadioButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  QStyle* style = button->style();
  const QRect circle = style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
  const QRect contents = style->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
  const QFontMetrics metrics(button->font());
  const QRect text(contents.left(), contents.center().y() - metrics.height() / 2,
                   metrics.horizontalAdvance(button->text()), metrics.height());
  // Inside the button, or the button cuts it off.
  EXPECT_TRUE(button->rect().contains(text)) << button->text().toStdString();
  return circle.united(text).translated(button->pos());
}

TEST_F(Layout, RadioItemsStayInsideTheirFrameAndApart) {
  for (TRadioGroup* group : {form->rgZeroCheck, form->rgHand, form->rgAddLine, form->rgCharacter}) {
    SCOPED_TRACE(group->objectName().toStdString());
    const QRect inside = group->contentsRect();
    // The caption stands above the items' area.
    QStyleOptionGroupBox box;
    box.initFrom(group);
    box.text = group->title();
    const QRect caption =
        group->style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, group);
    EXPECT_LT(caption.bottom(), inside.top());
    EXPECT_LE(caption.right(), inside.right());

    std::vector<QRect> painted;
    for (int i = 0; i < group->Count(); ++i) {
      const QRect r = PaintedRect(group->Item(i));
      EXPECT_TRUE(inside.contains(r)) << group->Item(i)->text().toStdString();
      for (const QRect& other : painted) {
        EXPECT_FALSE(r.intersects(other)) << group->Item(i)->text().toStdString();
      }
      painted.push_back(r);
    }
  }
}

TEST_F(Layout, DropDownItemsShowWhole) {
  for (TComboBox* combo : {form->cbxHour, form->cbxMinute}) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxArrow, combo);
    EXPECT_LT(field.right(), arrow.left());
    const QFontMetrics metrics(combo->font());
    for (int i = 0; i < combo->count(); ++i) {
      // The label leaves a pixel free at either side of the field.
      EXPECT_LE(metrics.horizontalAdvance(combo->itemText(i)), field.width() - 2)
          << combo->itemText(i).toStdString();
    }
  }
}

TEST_F(Layout, HourListShowsAllThirteenRowsInsideTheWindow) {
  QTest::mouseClick(form->cbxHour, Qt::LeftButton);
  QAbstractItemView* list = form->cbxHour->view();
  ASSERT_TRUE(list->isVisible());
  for (int row = 0; row < form->cbxHour->count(); ++row) {
    EXPECT_EQ(list->visualRect(list->model()->index(row, 0)).height(), TComboBox::ItemHeight);
  }
  EXPECT_FALSE(list->verticalScrollBar()->isVisible());
  const QRect popup(list->window()->mapToGlobal(QPoint(0, 0)), list->window()->size());
  const QRect window(form->mapToGlobal(QPoint(0, 0)), form->size());
  EXPECT_TRUE(window.contains(popup)) << "popup " << popup.top() << ".." << popup.bottom()
                                      << ", window " << window.top() << ".." << window.bottom();
  // The list drops down below its box.
  EXPECT_GE(popup.top(), form->cbxHour->mapToGlobal(QPoint(0, form->cbxHour->height())).y() - 1);
  QTest::keyClick(list, Qt::Key_Escape);
}

// One notch of the wheel, turned towards the user, over the middle of `w`.
void TurnWheel(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &wheel);
}

TEST_F(Layout, WheelChangesOnlyTheFocusedDropDown) {
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  form->btnPreview->setFocus();
  TurnWheel(form->cbxHour);
  TurnWheel(form->cbxMinute);
  EXPECT_EQ(form->cbxHour->currentIndex(), 0);
  EXPECT_EQ(form->cbxMinute->currentIndex(), 0);
  EXPECT_EQ(recorder.handlers, Handlers{"FormCreate"});

  // With the focus the wheel picks the next item, as the user's own pick.
  form->cbxHour->setFocus();
  ASSERT_TRUE(form->cbxHour->hasFocus());
  TurnWheel(form->cbxHour);
  EXPECT_EQ(form->cbxHour->currentIndex(), 1);
  EXPECT_EQ(recorder.handlers, (Handlers{"FormCreate", "cbxHourChange"}));
}

}  // namespace
}  // namespace pikoran::test
