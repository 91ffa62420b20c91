// SPDX-License-Identifier: MIT
// The main window as it starts: controls, defaults, focus and tab order,
// tooltips, pictures, and closing.
#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "problem/worksheet_options.h"
#include "qtcanvas/fonts.h"
#include "tests/support/window_defaults.h"
#include "tests/window/form_fixture.h"
#include "window/pictures.h"
#include "window/translations.h"
#include "window/widgets/paint_box.h"
#include "window/widgets/shape.h"

namespace pikoran::test {
namespace {

using Window = FormTest;

QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

QStringList Items(const TRadioGroup* group) {
  QStringList items;
  for (int i = 0; i < group->Count(); ++i) items << group->Item(i)->text();
  return items;
}

TEST_F(Window, StartsWithTheDefaultsAndNoRuleRun) {
  EXPECT_EQ(form->Options(), WindowDefaults());
  EXPECT_EQ(form->cbxHour->currentText(), QStringLiteral("任意"));
  EXPECT_EQ(form->cbxMinute->currentText(), QStringLiteral("任意間隔"));

  EXPECT_EQ(form->PrintNo, 1);
  EXPECT_TRUE(form->Shown.given.HourList.empty() && form->Shown.given.MinuteList.empty() &&
              form->Shown.given.AnsList.empty() && form->Shown.given.BlankList.empty());
  EXPECT_NE(form->RandomGen, nullptr);
  EXPECT_FALSE(form->btnPrint->isEnabled());
  EXPECT_FALSE(form->btnPrintWithAns->isEnabled());
  EXPECT_EQ(recorder.handlers, Handlers{"FormCreate"});
}

// A table of item texts as the controls show them.
template <std::size_t N>
QStringList Texts(const std::array<std::string_view, N>& table) {
  QStringList texts;
  for (std::string_view text : table)
    texts << QString::fromUtf8(text.data(), qsizetype(text.size()));
  return texts;
}

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Each option control holds its table's items in the table's order, under
// its table's caption, and the options read each control's choice as the
// index into that table: the index the sheet is made from names the item
// the user picked.
TEST_F(Window, OptionControlsHoldTheirTablesAndGiveTheirIndices) {
  struct Control {
    QWidget* widget;
    QStringList items, shown;
    std::string_view caption;  // empty for a drop-down
    int WorksheetOptions::*index;
    std::function<void(int)> choose;
  };
  const auto combo = [](TComboBox* c, QStringList items, int WorksheetOptions::*index) {
    return Control{c, std::move(items), Items(c), {}, index, [c](int i) { c->setCurrentIndex(i); }};
  };
  const auto group = [](TRadioGroup* g, QStringList items, std::string_view caption,
                        int WorksheetOptions::*index) {
    return Control{
        g, std::move(items), Items(g), caption, index, [g](int i) { g->SetItemIndex(i); }};
  };
  const std::vector<Control> controls = {
      combo(form->cbxHour, Texts(kHourItems), &WorksheetOptions::HourIndex),
      combo(form->cbxMinute, Texts(kMinuteItems), &WorksheetOptions::MinuteIndex),
      group(form->rgZeroCheck, Texts(kZeroCheckItems), kZeroCheckCaption,
            &WorksheetOptions::ZeroCheckIndex),
      group(form->rgHand, Texts(kHandItems), kHandCaption, &WorksheetOptions::HandIndex),
      group(form->rgAddLine, Texts(kAddLineItems), kAddLineCaption,
            &WorksheetOptions::AddLineIndex),
      group(form->rgCharacter, Texts(kCharacterItems), kCharacterCaption,
            &WorksheetOptions::CharacterIndex),
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.widget->objectName().toStdString());
    EXPECT_EQ(c.shown, c.items);
    if (auto* box = qobject_cast<QGroupBox*>(c.widget)) {
      EXPECT_EQ(box->title(), Text(c.caption));
    }
    // The option rules (tested on their own) stay out of it: a choice made
    // while the control's signals are blocked runs none of them.
    const QSignalBlocker quiet(c.widget);
    for (int i = int(c.items.size()) - 1; i >= 0; --i) {
      c.choose(i);
      EXPECT_EQ(form->Options().*c.index, i) << c.items[i].toStdString();
    }
  }
  EXPECT_FALSE(form->cbxHour->isEditable());
  EXPECT_FALSE(form->cbxMinute->isEditable());
  EXPECT_EQ(form->cbxHour->maxVisibleItems(), 13);
}

TEST_F(Window, FrameIsFixedCentredAndInTheWindowFont) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("ピコラン"));
  // The client area, right below the menu bar, which is all the window adds.
  const int menu = form->menuBar()->height();
  EXPECT_GT(menu, 0);
  EXPECT_EQ(form->menuBar()->geometry(), QRect(0, 0, 663, menu));
  EXPECT_EQ(QRect(form->ClientArea->mapTo(form.get(), QPoint()), form->ClientArea->size()),
            QRect(0, menu, 663, 486));
  EXPECT_EQ(form->ClientScroll->viewport()->size(), QSize(663, 486)) << "no scroll bars";
  EXPECT_EQ(form->size(), QSize(663, 486 + menu));
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  // Centred on the screen, give or take the window frame's thickness.
  const QPoint offset = form->frameGeometry().center() - form->screen()->geometry().center();
  const QMargins frame(form->geometry().left() - form->frameGeometry().left(),
                       form->geometry().top() - form->frameGeometry().top(), 0, 0);
  EXPECT_LE(std::abs(offset.x()), frame.left() + 1);
  EXPECT_LE(std::abs(offset.y()), frame.top() + 1);
  EXPECT_EQ(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
  // The face names the installed family it stands for (IPAPGothic here).
  EXPECT_EQ(form->font().family(), InstalledFamily(kPGothicFace));
  EXPECT_EQ(form->font().pixelSize(), 15);
  EXPECT_FALSE(form->windowIcon().isNull());
}

// Position and size (-1: the label sizes itself), text and font of every
// control, in creation order. The option controls' texts are their tables'
// (problem/worksheet_options.h), whose items the test above checks.
struct ControlRow {
  const char* name;
  QRect geometry;
  QString text;
  QString face;
  int pixelSize;  // 0: no text of its own
  QRgb color = qRgb(0, 0, 0);
};

TEST_F(Window, ControlsInCreationOrderWithPlaceTextAndFont) {
  const QString pgothic = kPGothicFace;
  const std::vector<ControlRow> rows = {
      {"Bevel4", {8, 140, 305, 257}, {}, {}, 0},
      {"Bevel3", {8, 4, 257, 41}, {}, {}, 0},
      {"Bevel1", {320, 15, 337, 457}, {}, {}, 0},
      {"PaintBox1", {329, 20, 320, 441}, {}, pgothic, 15},
      {"Label1", {32, 204, -1, -1}, "時", pgothic, 13},
      {"Label2", {112, 204, -1, -1}, "分", pgothic, 13},
      {"Label3", {32, 180, -1, -1}, "時刻の範囲の設定", pgothic, 13},
      {"Label4", {16, 8, 231, -1}, "ピコラン Ver.1.12", pgothic, 15, qRgb(0x80, 0, 0x80)},
      {"Label12", {451, 0, -1, -1}, "ﾌﾟﾚﾋﾞｭｰ画面↓", kMinchoFace, 13, qRgb(0, 0x80, 0x80)},
      {"Label6", {176, 244, -1, -1}, "短針の色", pgothic, 13},
      {"shpShortHand", {232, 240, 49, 25}, {}, {}, 0},
      {"Label7", {32, 244, -1, -1}, "長針の色", pgothic, 13},
      {"shpLongHand", {88, 240, 49, 25}, {}, {}, 0},
      {"Label5", {8, 92, -1, -1}, "問題文", pgothic, 15},
      {"Label8", {32, 148, -1, -1}, "プリント番号", pgothic, 13},
      {"btnPreview", {8, 404, 89, 33}, "プレビュー", pgothic, 13},
      {"btnMaintenance", {8, 444, 89, 33}, "印刷設定", pgothic, 13},
      {"btnClose", {216, 444, 97, 36}, "終了", pgothic, 15},
      {"btnPrint", {104, 404, 89, 33}, "印刷", pgothic, 13},
      {"rgHand", {24, 276, 153, 57}, Text(kHandCaption), pgothic, 13},
      {"cbxHour", {48, 204, 57, 23}, Text(kHourItems[0]), pgothic, 15},
      {"cbxMinute", {128, 204, 89, 23}, Text(kMinuteItems[0]), pgothic, 15},
      {"rgZeroCheck", {232, 188, 65, 49}, Text(kZeroCheckCaption), pgothic, 13},
      {"rgAddLine", {184, 276, 113, 113}, Text(kAddLineCaption), pgothic, 13},
      {"rgCharacter", {24, 340, 153, 49}, Text(kCharacterCaption), pgothic, 13},
      {"btnPrintWithAns", {200, 404, 113, 33}, "印刷(答えつき)", pgothic, 13},
      {"EdtQsentence", {8, 108, 305, 23}, Text(kQuestionSentences[0]), pgothic, 15},
      {"PrnNum", {104, 148, 65, 23}, "1", pgothic, 15},
  };

  QStringList created;
  for (QObject* child : form->ClientArea->children()) {
    if (child->isWidgetType()) created << child->objectName();
  }
  QStringList expectedOrder;
  for (const ControlRow& row : rows) expectedOrder << QLatin1String(row.name);
  EXPECT_EQ(created, expectedOrder);

  for (const ControlRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto* w =
        form->ClientArea->findChild<QWidget*>(QLatin1String(row.name), Qt::FindDirectChildrenOnly);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pos(), row.geometry.topLeft());
    if (row.geometry.width() >= 0) {
      EXPECT_EQ(w->width(), row.geometry.width());
    }
    if (row.geometry.height() >= 0) {
      EXPECT_EQ(w->height(), row.geometry.height());
    }
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) text = group->title();
    if (auto* combo = qobject_cast<QComboBox*>(w)) text = combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) text = edit->text();
    EXPECT_EQ(text, row.text);
    if (row.pixelSize == 0) continue;
    EXPECT_EQ(w->font().family(), InstalledFamily(row.face));
    EXPECT_EQ(w->font().pixelSize(), row.pixelSize);
    // The face names resolve to the IPA faces.
    EXPECT_TRUE(QFontInfo(w->font()).family().startsWith(QLatin1String("IPA")))
        << QFontInfo(w->font()).family().toStdString();
    EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::WindowText).rgb(), row.color);
  }
  EXPECT_TRUE(form->Label4->wordWrap());
  // Labels take the size of their one line of text.
  EXPECT_EQ(form->Label3->height(), QFontMetrics(form->Label3->font()).height());
  EXPECT_GE(form->Label3->width(),
            QFontMetrics(form->Label3->font()).horizontalAdvance(form->Label3->text()));
}

TEST_F(Window, EditsTakeTextOfAnyLength) {
  const QString longText(40000, QLatin1Char('7'));
  form->PrnNum->setText(longText);
  form->EdtQsentence->setText(longText);
  EXPECT_EQ(form->PrnNum->text(), longText);
  EXPECT_EQ(form->EdtQsentence->text(), longText);
}

TEST_F(Window, FocusStartsOnPreviewAndTabFollowsTheOrder) {
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(QApplication::focusWidget(), form->btnPreview);

  // The print buttons are disabled at start, so Tab passes them by; in a
  // radio group it lands on the selected item.
  const std::vector<QWidget*> expected = {form->btnMaintenance,     form->btnClose,
                                          form->rgHand->Item(0),    form->cbxHour,
                                          form->cbxMinute,          form->rgZeroCheck->Item(0),
                                          form->rgAddLine->Item(0), form->rgCharacter->Item(0),
                                          form->EdtQsentence,       form->PrnNum,
                                          form->btnPreview};
  std::vector<QWidget*> visited;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(visited, expected);
}

TEST_F(Window, ExactlySixControlsShowATooltip) {
  const std::map<QString, QString> hints = {
      {"btnPreview", "印刷イメージを見る"}, {"btnMaintenance", "印刷の設定を変更"},
      {"btnClose", "プログラムを終了"},     {"btnPrint", "時計板を印刷"},
      {"rgHand", "針の有無を指定"},         {"btnPrintWithAns", "時計板を印刷"}};
  for (QWidget* w : form->findChildren<QWidget*>()) {
    const auto it = hints.find(w->objectName());
    EXPECT_EQ(w->toolTip(), it == hints.end() ? QString() : it->second)
        << w->objectName().toStdString();
  }

  // Hovering the hour list shows nothing; hovering an item of rgHand shows
  // the group's tooltip.
  QHelpEvent overHour(QEvent::ToolTip, QPoint(5, 5), form->cbxHour->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(form->cbxHour, &overHour);
  EXPECT_FALSE(QToolTip::isVisible());
  QWidget* item = form->rgHand->Item(3);
  QHelpEvent over(QEvent::ToolTip, QPoint(5, 5), item->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(item, &over);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("針の有無を指定"));
  QToolTip::hideText();
}

TEST_F(Window, NoCaptionCarriesAnAccelerator) {
  for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
    EXPECT_TRUE(QKeySequence::mnemonic(b->text()).isEmpty()) << b->text().toStdString();
  }
  for (QGroupBox* g : form->findChildren<QGroupBox*>()) {
    EXPECT_TRUE(QKeySequence::mnemonic(g->title()).isEmpty()) << g->title().toStdString();
  }
}

TEST_F(Window, PreviewAreaIsBlankAndSwatchesShowTheHandColours) {
  const QImage shot = form->ClientArea->grab().toImage();
  const QRgb face = form->palette().color(QPalette::Window).rgb();
  const QRect area = form->PaintBox1->geometry();
  int other = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) other += shot.pixel(x, y) != face;
  }
  EXPECT_EQ(other, 0) << "pixels of the preview area that are not the face colour";

  EXPECT_EQ(shot.pixel(form->shpLongHand->geometry().center()), qRgb(255, 0, 0));
  EXPECT_EQ(shot.pixel(form->shpShortHand->geometry().center()), qRgb(0, 0, 0));
  EXPECT_EQ(shot.pixel(form->shpLongHand->geometry().topLeft()), face);
  // The outline is black where the ellipse meets the control's edge.
  const QRect swatch = form->shpLongHand->geometry();
  EXPECT_EQ(shot.pixel(swatch.center().x(), swatch.top()), qRgb(0, 0, 0));
}

TEST_F(Window, ButtonPicturesAreTransparentOnSilver) {
  for (QPushButton* button :
       {form->btnPreview, form->btnMaintenance, form->btnPrint, form->btnPrintWithAns}) {
    SCOPED_TRACE(button->objectName().toStdString());
    const QImage picture = button->icon().pixmap(QSize(16, 16)).toImage();
    ASSERT_EQ(picture.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(picture.pixel(0, 15)), 0);
    int opaque = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) opaque += qAlpha(picture.pixel(x, y)) == 255;
    }
    EXPECT_GT(opaque, 64);
  }
  EXPECT_EQ(form->btnPrint->icon().pixmap(QSize(16, 16)).toImage(),
            form->btnPrintWithAns->icon().pixmap(QSize(16, 16)).toImage());
  EXPECT_FALSE(form->btnClose->icon().isNull());

  const QImage icon = ApplicationIcon().pixmap(QSize(32, 32)).toImage();
  ASSERT_EQ(icon.size(), QSize(32, 32));
  EXPECT_TRUE(icon.allGray() == false && !icon.hasAlphaChannel());
}

// Runs the event loop as the program does and reports how it ended;
// `close` is the user's way of closing the window.
int RunUntilClosed(const std::function<void()>& close) {
  QTimer::singleShot(0, qApp, close);
  // A guard for a window that fails to close, so the test ends regardless.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  guard.start(10000);
  return QApplication::exec();
}

TEST_F(Window, CloseButtonEndsTheEventLoopAtOnce) {
  EXPECT_EQ(RunUntilClosed([this] { QTest::mouseClick(form->btnClose, Qt::LeftButton); }), 0);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(recorder.boxes.empty());
  form.reset();
  EXPECT_EQ(recorder.handlers, (Handlers{"FormCreate", "FormDestroy"}));
}

TEST_F(Window, CloseBoxEndsTheEventLoopAtOnce) {
  // The close box, the system menu's close item and Alt+F4 all reach the
  // window as a close request through its platform window.
  EXPECT_EQ(RunUntilClosed([this] { form->windowHandle()->close(); }), 0);
  EXPECT_FALSE(form->isVisible());
}

// Each picture has a form drawn for two device pixels to the logical pixel,
// not the small one magnified.
TEST(Pictures, HaveADoubleSizeForm) {
  const std::pair<const char*, QIcon> pictures[] = {{"preview", PreviewPicture()},
                                                    {"maintenance", MaintenancePicture()},
                                                    {"print", PrintPicture()},
                                                    {"close", ClosePicture()},
                                                    {"icon", ApplicationIcon()}};
  for (const auto& [name, icon] : pictures) {
    SCOPED_TRACE(name);
    const QSize size = std::string(name) == "icon" ? QSize(32, 32) : QSize(16, 16);
    const QImage small = icon.pixmap(size, 1.0).toImage();
    const QImage large = icon.pixmap(size, 2.0).toImage();
    ASSERT_EQ(small.size(), size);
    ASSERT_EQ(large.size(), size * 2);
    EXPECT_NE(large.convertToFormat(QImage::Format_ARGB32),
              small.scaled(size * 2).convertToFormat(QImage::Format_ARGB32));
  }
}

// Without Qt's translation file the program goes on in silence.
TEST(Translations, MissingFileIsNoError) {
  QTemporaryDir empty;
  std::vector<QString> messages;
  static std::vector<QString>* seen = nullptr;
  seen = &messages;
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& m) { seen->push_back(m); });
  EXPECT_FALSE(InstallQtTranslations(empty.path()));
  qInstallMessageHandler(previous);
  EXPECT_TRUE(messages.empty());
  // The translation the test program loaded at start is still in place.
  EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Select Color"),
            QStringLiteral("色を選択"));
}

}  // namespace
}  // namespace pikoran::test
