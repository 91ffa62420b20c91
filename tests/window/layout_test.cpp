// SPDX-License-Identifier: MIT
// Whether the controls hold what they show, at the sizes the window gives
// them: radio items inside their group's frame and apart from each other,
// every drop-down item whole beside the arrow, the hour list inside the
// window. Run at a device pixel ratio of 1 and, as a second CTest entry, of
// 2 (QT_SCALE_FACTOR=2), where fonts are measured and drawn anew. On
// screens smaller than the window (further CTest entries, offscreen and
// under Xvfb with a window manager) every control stays reachable.
#include <QAbstractItemView>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <cstdlib>

#include "tests/window/form_fixture.h"

// A namespace of its own: the fixture's name Layout would hide pikoran::Layout
// from the test files compiled with this one in a unity source.
namespace pikoran::test::layout {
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

// On a screen whose available area is smaller than the window (a 1366 ×
// 768 laptop at 150 %, a 1280 × 800 one at 200 %) the window, title bar
// and all, lies inside that area, may grow back to its whole size (and a
// scroll bar), and
// scrolls every control into view: a control smaller than the view whole,
// a larger one (the preview) at least its centre. PIKORAN_SMALL_SCREEN
// says the screen is meant to be small; elsewhere the test has nothing to
// check.
TEST_F(Layout, SmallScreenKeepsEveryControlReachable) {
  const QRect area = form->screen()->availableGeometry();
  const QSize whole(663, 486 + form->menuBar()->height());
  // The first show places the window again once its frame is known.
  QTest::qWait(300);
  const QRect outer = form->frameGeometry();
  const QSize frame = outer.size() - form->size();
  const bool small = whole.width() + frame.width() > area.width() ||
                     whole.height() + frame.height() > area.height();
  if (std::getenv("PIKORAN_SMALL_SCREEN") == nullptr) {
    if (!small) GTEST_SKIP() << "the window fits this screen";
  } else {
    ASSERT_TRUE(small) << "the screen is not smaller than the window";
  }
  EXPECT_TRUE(area.contains(outer)) << "window " << outer.x() << "," << outer.y() << " "
                                    << outer.width() << "x" << outer.height();
  const int bar = form->ClientScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  EXPECT_TRUE(form->maximumSize().expandedTo(whole) == form->maximumSize() &&
              form->maximumSize().boundedTo(whole + QSize(bar, bar)) == form->maximumSize());
  EXPECT_LT(form->minimumSize().height(), form->maximumSize().height());

  QWidget* view = form->ClientScroll->viewport();
  for (QWidget* control : form->ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!control->isVisible()) continue;
    SCOPED_TRACE(control->objectName().toStdString());
    const QRect inArea = control->geometry();
    const QRect shown(view->mapToGlobal(QPoint()), view->size());
    if (inArea.width() <= view->width() && inArea.height() <= view->height()) {
      // The whole rectangle (ensureWidgetVisible shows a line edit's cursor).
      form->ClientScroll->ensureVisible(inArea.center().x(), inArea.center().y(),
                                        inArea.width() / 2 + 1, inArea.height() / 2 + 1);
      const QRect onScreen(control->mapToGlobal(QPoint()), control->size());
      const auto where = [&] {
        return QString("%1,%2 %3x%4 in view %5,%6 %7x%8")
            .arg(onScreen.x()).arg(onScreen.y()).arg(onScreen.width()).arg(onScreen.height())
            .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
            .toStdString();
      };
      EXPECT_TRUE(shown.contains(onScreen)) << where();
      EXPECT_TRUE(area.contains(onScreen)) << where();
    } else {
      form->ClientScroll->ensureVisible(inArea.center().x(), inArea.center().y(), 0, 0);
      const QPoint centre = control->mapToGlobal(control->rect().center());
      EXPECT_TRUE(shown.contains(centre));
      EXPECT_TRUE(area.contains(centre));
    }
  }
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
}  // namespace pikoran::test::layout
