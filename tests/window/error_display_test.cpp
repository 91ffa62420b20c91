// SPDX-License-Identifier: MIT
// The error display: one box per error, its text, caption, icon and button.
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <functional>
#include <new>
#include <stdexcept>

#include "problem/error.h"
#include "tests/window/form_fixture.h"
#include "window/font_check.h"

namespace pikoran::test {
namespace {

// Checks what the user sees when a handler throws. RunHandler catches the exception and raises one
// box, which the Recorder's hook captures instead of showing, so a Recorder has to exist before
// the handler runs. RunPaintHandler does the same for painting, but the box waits until posted
// events are delivered. The last case shows the real window still following its rules after an
// error.
struct TextCase {
  const char* name;
  std::string message;
  QString shown;
};

class ErrorBoxText : public ::testing::TestWithParam<TextCase> {};

// The cases put the boundary at "." itself: a message ending in "." or a lower character, such as
// ")" or a space, stays as it is, and anything above gets a full stop. So "a/" becomes "a/.", the
// Japanese "。" still gets one, and an empty message stays empty.
TEST_P(ErrorBoxText, AppendsFullStopUnlessMessageEndsInLowAscii) {
  const TextCase& c = GetParam();
  Recorder recorder;
  RunHandler("failing", [&] { throw Error(c.message); });
  ASSERT_EQ(recorder.boxes.size(), 1u);
  const RecordedBox& box = recorder.boxes[0];
  EXPECT_EQ(box.text, c.shown);
  EXPECT_EQ(box.title, QStringLiteral("ピコラン"));
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, QMessageBox::Ok);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxText,
    ::testing::Values(
        TextCase{"DoubleByteLast", "'x' は整数ではありません", "'x' は整数ではありません."},
        TextCase{"FullStopLast", "done.", "done."}, TextCase{"ParenthesisLast", "(x)", "(x)"},
        TextCase{"SpaceLast", "x ", "x "}, TextCase{"Empty", "", ""},
        TextCase{"SlashLast", "a/", "a/."},  // "/" is just above "."
        TextCase{"LetterLast", "abc", "abc."}, TextCase{"HalfWidthKatakanaLast", "ﾋﾟｺﾗﾝ", "ﾋﾟｺﾗﾝ."},
        TextCase{"FullWidthFullStopLast", "終わり。", "終わり。."}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return param.param.name; });

// Whatever a handler throws ends in one box with a message.
TEST(ErrorDisplay, AnyExceptionIsShown) {
  // A standard exception shows its what() text with the full stop added. Running out of memory has
  // a message of its own, and a thrown int, which carries no text, gets a general one.
  const struct {
    const char* name;
    std::function<void()> fail;
    QString shown;
  } cases[] = {
      {"standard", [] { throw std::out_of_range("index"); }, "index."},
      {"out of memory", [] { throw std::bad_alloc(); }, "メモリが足りません."},
      {"not an exception class", [] { throw 42; }, "エラーが発生しました."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    RunHandler("failing", c.fail);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, c.shown);
  }
}

// At start, missing sheet fonts are named, readable without them.
TEST(ErrorDisplay, MissingFontsAreNamedWithTheirPackages) {
  // With no font missing the message is empty.
  EXPECT_EQ(MissingFontsMessage({}), "");
  const std::vector<MissingFont> both = {{kMinchoFace, "IPAMincho", "fonts-ipafont-mincho"},
                                         {kGothicFace, "IPAGothic", "fonts-ipafont-gothic"}};
  // The pikoran:: is needed, since the fixture class ErrorBoxText above would otherwise be found
  // first. The message ends in ")", so no full stop follows.
  EXPECT_EQ(pikoran::ErrorBoxText(MissingFontsMessage(both)).toStdString(),
            "プリントの日本語フォントがありません (IPAMincho, IPAGothic: apt-get install "
            "fonts-ipafont-mincho fonts-ipafont-gothic)");
}

// The error stops at the wrapper, which shows it once; what the handler
// did before it stays done.
TEST(ErrorDisplay, NothingEscapesAndWhatWasDoneStays) {
  Recorder recorder;
  int done = 0;
  EXPECT_NO_THROW(RunHandler("failing", [&] {
    ++done;
    throw Error("x");
  }));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(recorder.boxes.size(), 1u);
}

// The failed paint handler must leave the painter ended, and the box must not open until painting
// is over, as a modal box runs an event loop of its own.
TEST(ErrorDisplay, PaintErrorEndsPainterAndShowsBoxAfterwards) {
  Recorder recorder;
  QImage image(8, 8, QImage::Format_ARGB32);
  QPainter painter(&image);
  RunPaintHandler("PaintBox1Paint", painter, [] { throw Error("描けません"); });
  EXPECT_FALSE(painter.isActive());
  EXPECT_TRUE(recorder.boxes.empty()) << "no box inside the paint event";
  // Delivers the posted box at once, without running an event loop.
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("描けません."));
}

using ErrorDisplayInWindow = FormTest;

TEST_F(ErrorDisplayInWindow, WindowKeepsWorkingAfterAnError) {
  RunHandler("failing", [] { throw Error("印刷できません"); });
  ASSERT_EQ(recorder.boxes.size(), 1u);
  EXPECT_TRUE(form->isVisible());
  Click(form->rgHand, 1);
  EXPECT_EQ(form->EdtQsentence->text(), QStringLiteral("長針と短針を書きましょう。"));
  // The minute is picked before the hour because the hour's handler resets it: 3 goes back to 0,
  // which shows that the rule still runs. The count of one box below shows that these later
  // handlers raised no error.
  Pick(form->cbxMinute, 3);
  Pick(form->cbxHour, 4);
  EXPECT_EQ(form->cbxMinute->currentIndex(), 0);
  EXPECT_EQ(recorder.boxes.size(), 1u);
}

}  // namespace
}  // namespace pikoran::test
