// SPDX-License-Identifier: MIT
// A shown main window, with every handler run and every error box recorded,
// and the user's input on radio groups and drop-down lists.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "window/error_display.h"
#include "window/fmain.h"
#include "window/saved_notice.h"
#include "window/widgets/combo_box.h"
#include "window/widgets/radio_group.h"

namespace pikoran::test {

struct RecordedBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
};

// Records error boxes and notices of saved files instead of showing them,
// the addresses the desktop was asked to open, and the names of the
// handlers that run (repaints left out), while it lives. A notice is
// answered with the button named in `noticeAnswer` (none: OK).
class Recorder {
 public:
  Recorder() {
    previousHook_ = SetErrorBoxHook([this](QMessageBox& box) {
      boxes.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons()});
    });
    previousObserver_ = SetHandlerObserver([this](std::string_view name) {
      if (name != "PaintBox1Paint") handlers.emplace_back(name);
    });
    previousNotice_ = SetSavedNoticeHook([this](QMessageBox& box) {
      QStringList buttons;
      for (QAbstractButton* b : box.buttons()) buttons << b->text();
      saved.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons()});
      savedButtons.push_back(buttons);
      for (QAbstractButton* b : box.buttons()) {
        if (noticeAnswer.isEmpty() ? box.buttonRole(b) == QMessageBox::AcceptRole
                                   : b->text() == noticeAnswer) {
          b->click();
          break;
        }
      }
    });
    previousOpener_ = SetUrlOpener([this](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~Recorder() {
    SetErrorBoxHook(std::move(previousHook_));
    SetHandlerObserver(std::move(previousObserver_));
    SetSavedNoticeHook(std::move(previousNotice_));
    SetUrlOpener(std::move(previousOpener_));
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  std::vector<RecordedBox> boxes;
  std::vector<std::string> handlers;
  std::vector<RecordedBox> saved;         // the notices of saved files
  std::vector<QStringList> savedButtons;  // their buttons' texts
  QString noticeAnswer;                   // the button the next notices are answered with
  std::vector<QUrl> opened;

 private:
  ErrorBoxHook previousHook_;
  HandlerObserver previousObserver_;
  SavedNoticeHook previousNotice_;
  UrlOpener previousOpener_;
};

using Handlers = std::vector<std::string>;

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  // A click of the left button on the radio item's circle.
  static void Click(TRadioGroup* group, int item) {
    QRadioButton* button = group->Item(item);
    QSignalSpy clicked(button, &QRadioButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
    EXPECT_EQ(clicked.count(), 1) << "the click did not reach the radio item";
  }

  // Opens the list with the mouse, walks to `item` with the arrow keys and
  // takes it with Return, as a user does.
  static void Pick(QComboBox* combo, int item) {
    QSignalSpy activated(combo, &QComboBox::activated);
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible()) << "the list did not open";
    int row = list->currentIndex().row();
    for (; row < item; ++row) QTest::keyClick(list, Qt::Key_Down);
    for (; row > item; --row) QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(activated.count(), 1) << "the pick was not reported as the user's";
    EXPECT_EQ(combo->currentIndex(), item);
  }

  Recorder recorder;
  std::unique_ptr<TForm1> form;
};

}  // namespace pikoran::test
