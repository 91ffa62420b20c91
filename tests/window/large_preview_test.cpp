// SPDX-License-Identifier: MIT
// The large preview: both pages of the current sheet, zoomed as asked,
// following the window's options, with the window's own commands.
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QWheelEvent>

#include "tests/window/sheet_fixture.h"
#include "window/large_preview.h"
#include "window/widgets/paint_box.h"

namespace pikoran::test {
namespace {

class LargePreviewWindow : public SheetTest {
 protected:
  LargePreview& Open() {
    Preview();
    form->mnuLargePreview->trigger();
    LargePreview* preview = form->PreviewForm;
    EXPECT_NE(preview, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(preview));
    return *preview;
  }

  // The pixels of page `kind` as the view shows them.
  static QImage PageShown(LargePreview& preview, int kind) {
    QApplication::processEvents();
    const QImage view = preview.View()->grab().toImage();
    const qreal ratio = view.devicePixelRatio();
    const QRectF page = preview.PageRect(kind);
    return view.copy(QRectF(page.topLeft() * ratio, page.size() * ratio).toAlignedRect());
  }

  static int Count(const QImage& image, const std::function<bool(QRgb)>& wanted) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) n += wanted(image.pixel(x, y));
    }
    return n;
  }
};

bool Blue(QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; }
bool Red(QRgb p) { return qRed(p) > 200 && qBlue(p) < 60 && qGreen(p) < 60; }
bool Dark(QRgb p) { return qGray(p) < 80; }
bool Grey(QRgb p) { return qGray(p) > 80 && qGray(p) < 200 && qRed(p) == qBlue(p); }

// Two white pages with the sheet on them, lines smoothed at their edges;
// a colour chosen in the window shows at once.
TEST_F(LargePreviewWindow, ShowsTwoPagesAndFollowsAColourChange) {
  LargePreview& preview = Open();
  EXPECT_EQ(preview.windowTitle(), QStringLiteral("印刷プレビュー - ピコラン"));
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    const QImage page = PageShown(preview, kind);
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(Count(page, [](QRgb p) { return p == qRgb(255, 255, 255); }),
              page.width() * page.height() / 2);
    EXPECT_GT(Count(page, Dark), 1000);
    EXPECT_GT(Count(page, Red), 100);   // the long hands
    EXPECT_GT(Count(page, Grey), 100);  // smoothed edges
  }
  EXPECT_EQ(Count(PageShown(preview, 0), Blue), 0);

  colours->next = Color{0, 0, 255};
  form->mnuLongHandColor->trigger();
  EXPECT_GT(Count(PageShown(preview, 0), Blue), 100);
  EXPECT_EQ(Count(PageShown(preview, 1), Red), 0);
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(LargePreviewWindow, FitsZoomsAndScrolls) {
  LargePreview& preview = Open();
  auto* scroll = preview.findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  const QSize room = scroll->viewport()->size();
  // Fit to the window: both pages whole in view.
  EXPECT_EQ(preview.FitMode(), LargePreview::Fit::Window);
  EXPECT_LE(preview.PageRect(1).right(), room.width());
  EXPECT_LE(preview.PageRect(1).bottom(), room.height());
  EXPECT_EQ(preview.ZoomLabel->text(), QString("%1%").arg(std::lround(preview.Zoom() * 100)));

  // Fit to the width: the pages fill it, in a wide window taller than it.
  preview.resize(900, 420);
  preview.actFitWidth->trigger();
  QApplication::processEvents();
  EXPECT_NEAR(preview.PageRect(1).right() + 16, scroll->viewport()->width(), 2);
  EXPECT_GT(preview.View()->height(), scroll->viewport()->height());

  // Steps in and out; Ctrl+wheel over the pages does the same.
  preview.SetZoom(1.0);
  preview.actZoomIn->trigger();
  EXPECT_DOUBLE_EQ(preview.Zoom(), 1.25);
  preview.actZoomOut->trigger();
  preview.actZoomOut->trigger();
  EXPECT_DOUBLE_EQ(preview.Zoom(), 0.75);
  const QPointF at(50, 50);
  QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(scroll->viewport(), &wheel);
  EXPECT_DOUBLE_EQ(preview.Zoom(), 1.0);
  EXPECT_EQ(preview.FitMode(), LargePreview::Fit::None);
  // So do Ctrl+- and Ctrl++ (each key once: a key given twice to one
  // command would do nothing).
  QApplication::setActiveWindow(&preview);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
  QTest::keyClick(preview.View(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(preview.Zoom(), 0.75);
  QTest::keyClick(preview.View(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(preview.Zoom(), 1.0);
  // At four times the paper's size the pages still draw.
  preview.SetZoom(4.0);
  EXPECT_GT(Count(PageShown(preview, 0).copy(0, 0, 800, 800), Dark), 100);
}

// A double-click on the window's preview opens it; its print button is
// the window's own command.
TEST_F(LargePreviewWindow, OpensOnADoubleClickAndPrintsThroughTheWindow) {
  Preview();
  QTest::mouseDClick(form->PaintBox1, Qt::LeftButton);
  ASSERT_NE(form->PreviewForm, nullptr);
  EXPECT_TRUE(form->PreviewForm->isVisible());
  QToolButton* print = nullptr;
  for (QToolButton* b : form->PreviewForm->findChildren<QToolButton*>()) {
    if (b->defaultAction() == form->mnuPrint) print = b;
  }
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->text(), QStringLiteral("印刷"));
  QTest::mouseClick(print, Qt::LeftButton);
  ASSERT_EQ(printer->jobs.size(), 1u);
  EXPECT_EQ(form->PrnNum->text(), "2");
}

}  // namespace
}  // namespace pikoran::test
