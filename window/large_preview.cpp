// SPDX-License-Identifier: MIT
#include "window/large_preview.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

#include "window/error_display.h"

namespace pikoran {

namespace {

// Logical pixels around the pages, between them, and for their labels.
constexpr double kMargin = 16;
// Shows the problem page and its answer page side by side in a window that zooms and scrolls. The
// zoom commands all end in Relayout, which settles zoom_, sizes the view and asks for a repaint;
// the view's paint event then calls back into PaintPages, which draws both pages through painter_.
// fit_ decides whether a resize works the zoom out again or leaves it alone. The paper is a copy
// in layout_, taken at creation and compared afresh in SheetChanged.
constexpr double kGap = 24;
constexpr double kLabel = 24;
constexpr double kScreenDpi = 96;

// Must stay in ascending order: ZoomIn and ZoomOut search it by halves, and its two ends are the
// limits of every zoom.
constexpr std::array<double, 12> kSteps = {0.1, 0.25, 0.33, 0.5, 0.67, 0.75,
                                           1.0, 1.25, 1.5,  2.0, 3.0,  4.0};
constexpr double kLeast = kSteps.front();
constexpr double kMost = kSteps.back();

const char* const kPageNames[] = {"問題", "答え"};

// The platform's keys for a command and ours, each once: a key given twice
// to one action would be ambiguous, and trigger nothing.
QList<QKeySequence> Keys(std::initializer_list<QKeySequence::StandardKey> standard,
                         std::initializer_list<QKeyCombination> own) {
  QList<QKeySequence> keys;
  for (const QKeySequence::StandardKey key : standard) keys += QKeySequence::keyBindings(key);
  for (const QKeyCombination key : own) {
    if (!keys.contains(QKeySequence(key))) keys += QKeySequence(key);
  }
  return keys;
}

}  // namespace

// The pages, drawn by their preview at every paint.
class PagesView final : public QWidget {
 public:
  explicit PagesView(LargePreview& preview) : preview_(preview) {
    // Qt then leaves the background unerased, so PaintPages has to fill the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    preview_.PaintPages(painter, event->rect());
  }

 private:
  LargePreview& preview_;
};

LargePreview::LargePreview(QWidget* owner, SheetPainter painter, PaperSource paper,
                           const QList<QAction*>& commands)
    : QWidget(owner, Qt::Window), painter_(std::move(painter)), paper_(std::move(paper)) {
  setObjectName(QStringLiteral("LargePreview"));
  setWindowTitle(QStringLiteral("印刷プレビュー - ピコラン"));
  // Closing only hides the window, so it can be shown again with its zoom kept.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Has to be set before the Relayout below, which divides by the paper's size.
  layout_ = paper_();

  auto* tools = new QToolBar(this);
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  actFitWindow = tools->addAction(QStringLiteral("全体を表示"), this, &LargePreview::FitToWindow);
  actFitWidth = tools->addAction(QStringLiteral("幅に合わせる"), this, &LargePreview::FitToWidth);
  actZoomOut = tools->addAction(QStringLiteral("縮小"), this, &LargePreview::ZoomOut);
  actZoomOut->setShortcuts(Keys({QKeySequence::ZoomOut}, {Qt::CTRL | Qt::Key_Minus}));
  actZoomIn = tools->addAction(QStringLiteral("拡大"), this, &LargePreview::ZoomIn);
  actZoomIn->setShortcuts(
      Keys({QKeySequence::ZoomIn}, {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}));
  ZoomLabel = new QLabel(this);
  ZoomLabel->setMinimumWidth(ZoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("0000%")));
  ZoomLabel->setAlignment(Qt::AlignCenter);
  tools->addWidget(ZoomLabel);
  tools->addSeparator();
  // These are the caller's own actions, not copies, so a change to their enabled state shows here
  // too.
  for (QAction* command : commands) tools->addAction(command);
  tools->addSeparator();
  actClose = tools->addAction(QStringLiteral("閉じる"), this, &QWidget::close);
  actClose->setShortcut(QKeySequence(Qt::Key_Escape));

  scroll_ = new QScrollArea(this);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  view_ = new PagesView(*this);
  scroll_->setWidget(view_);
  // The viewport also changes size when a scroll bar comes or goes, which resizeEvent of this
  // window does not report.
  scroll_->viewport()->installEventFilter(this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(tools);
  column->addWidget(scroll_, 1);

  // Most of the screen, over the owner's screen.
  const QRect area = (owner != nullptr && owner->screen() != nullptr)
                         ? owner->screen()->availableGeometry()
                         : QApplication::primaryScreen()->availableGeometry();
  resize(std::min(1000, area.width() * 9 / 10), std::min(800, area.height() * 9 / 10));
  move(area.center() - rect().center());
  Relayout();
}

void LargePreview::SheetChanged() {
  // The paper may have changed along with the sheet. A new layout is needed only if it did, but
  // the repaint below runs either way.
  const QPageLayout paper = paper_();
  if (!(paper.pageSize().isEquivalentTo(layout_.pageSize()) &&
        paper.margins() == layout_.margins() && paper.units() == layout_.units())) {
    layout_ = paper;
    Relayout();
  }
  view_->update();
}

QSizeF LargePreview::PaperSize() const {
  // Logical pixels at 100%, 96 to the inch: A4 upright, 8.27 x 11.69 inches, gives about 794 x
  // 1122.
  const QRectF inches = layout_.fullRect(QPageLayout::Inch);
  return inches.size() * kScreenDpi;
}

void LargePreview::SetZoom(double zoom) {
  // Without this, Relayout would replace the requested zoom with the fitted one.
  fit_ = Fit::None;
  zoom_ = std::clamp(zoom, kLeast, kMost);
  Relayout();
}

void LargePreview::FitToWindow() {
  fit_ = Fit::Window;
  Relayout();
}

void LargePreview::FitToWidth() {
  fit_ = Fit::Width;
  Relayout();
}

void LargePreview::ZoomIn() {
  // The factor counts a zoom a rounding error below a step as on it, so a press is not wasted. A
  // fitted 0.58 goes to 0.67, and 1.0 goes to 1.25.
  const auto next = std::upper_bound(kSteps.begin(), kSteps.end(), zoom_ * 1.001);
  SetZoom(next == kSteps.end() ? kMost : *next);
}

void LargePreview::ZoomOut() {
  // Finds the first step not below the zoom; the one before it is the next smaller. 0.58 finds
  // 0.67 and gives 0.5, while 1.0 finds itself and gives 0.75.
  auto below = std::lower_bound(kSteps.begin(), kSteps.end(), zoom_ * 0.999);
  SetZoom(below == kSteps.begin() ? kLeast : *(below - 1));
}

QRectF LargePreview::PageRect(int kind) const {
  const QSizeF paper = PaperSize() * zoom_;
  // Only the paper scales; margin, gap and label keep their size. With A4 at 50% the answer page
  // starts at about 16 + 397 + 24 = 437.
  return QRectF(kMargin + kind * (paper.width() + kGap), kMargin + kLabel, paper.width(),
                paper.height());
}

void LargePreview::Relayout() {
  const QSizeF paper = PaperSize();
  const QSize room = scroll_->viewport()->size();
  if (fit_ == Fit::Window) {
    // The tighter direction wins. A4 in a viewport of 1000 x 750 allows 944 / 1588 = 0.59 across
    // and 694 / 1122 = 0.62 down, so the zoom is 0.59.
    zoom_ = std::min((room.width() - 2 * kMargin - kGap) / (2 * paper.width()),
                     (room.height() - 2 * kMargin - kLabel) / paper.height());
  } else if (fit_ == Fit::Width) {
    const auto across = [&](double width) {
      return (width - 2 * kMargin - kGap) / (2 * paper.width());
    };
    // A bar already showing has narrowed the viewport, so its width is taken off below only while
    // it is hidden.
    zoom_ = across(room.width());
    // Pages taller than the window bring the scroll bar, which takes width.
    if (!scroll_->verticalScrollBar()->isVisible() &&
        zoom_ * paper.height() + 2 * kMargin + kLabel > room.height()) {
      zoom_ = across(room.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
  }
  // A tiny window can make the fit zero or negative; it then stays at 0.1 and the pages scroll.
  zoom_ = std::clamp(zoom_, kLeast, kMost);
  // The answer page reaches furthest right and as low as the other, so its corner sizes the whole
  // view.
  const QRectF last = PageRect(1);
  view_->resize(static_cast<int>(std::ceil(last.right() + kMargin)),
                static_cast<int>(std::ceil(last.bottom() + kMargin)));
  ZoomLabel->setText(QStringLiteral("%1%").arg(std::lround(zoom_ * 100)));
  view_->update();
}

void LargePreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fit_ != Fit::None) Relayout();
}

bool LargePreview::eventFilter(QObject* watched, QEvent* event) {
  // The event is not swallowed here, so the scroll area still handles its own resize.
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize && fit_ != Fit::None) {
    Relayout();
  }
  if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      if (wheel->angleDelta().y() > 0) ZoomIn();
      if (wheel->angleDelta().y() < 0) ZoomOut();
      // Keeps the scroll area from scrolling as well as zooming; a wheel turn without Ctrl passes
      // on and scrolls.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void LargePreview::PaintPages(QPainter& painter, const QRect& exposed) {
  painter.fillRect(exposed, palette().color(QPalette::Dark));
  const qreal ratio = view_->devicePixelRatioF();
  // Zoom 0.5 on a screen of ratio 2 gives 96 dots an inch, so a margin of 10 mm becomes 38 device
  // pixels.
  const double deviceDpi = kScreenDpi * zoom_ * ratio;
  const QMarginsF margins = layout_.margins(QPageLayout::Inch);
  const QRectF printable = layout_.paintRect(QPageLayout::Inch);
  for (int kind = 0; kind < 2; ++kind) {
    const QRectF page = PageRect(kind);
    painter.setPen(palette().color(QPalette::BrightText));
    painter.drawText(QRectF(page.left(), page.top() - kLabel, page.width(), kLabel),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(kPageNames[kind]));
    // The 3 extra pixels take in the shadow, so a page is skipped only when neither it nor its
    // shadow needs painting.
    if (!exposed.intersects(page.adjusted(0, 0, 3, 3).toAlignedRect())) continue;
    painter.fillRect(page.translated(3, 3), QColor(0x40, 0x40, 0x40));

    // The page in device pixels, the sheet on its printable area as on paper.
    painter.save();
    // Makes one unit one device pixel, so the sheet is drawn at the screen's full resolution
    // instead of being enlarged.
    painter.scale(1 / ratio, 1 / ratio);
    const QRect device(static_cast<int>(std::lround(page.left() * ratio)),
                       static_cast<int>(std::lround(page.top() * ratio)),
                       static_cast<int>(std::lround(page.width() * ratio)),
                       static_cast<int>(std::lround(page.height() * ratio)));
    painter.fillRect(device, Qt::white);
    // Fill and clip come before the translation because device is measured from the view's corner;
    // the sheet then starts at the printable area's corner and cannot spill over the page edge.
    painter.setClipRect(device);
    painter.translate(
        QPoint(device.left() + static_cast<int>(std::lround(margins.left() * deviceDpi)),
               device.top() + static_cast<int>(std::lround(margins.top() * deviceDpi))));
    const int width = static_cast<int>(std::lround(printable.width() * deviceDpi));
    const int height = static_cast<int>(std::lround(printable.height() * deviceDpi));
    RunPaintHandler("LargePreviewPaint", painter, [&] {
      QtCanvas canvas(painter, &texts_, Shapes::Smoothed);
      painter_(canvas, width, height, kind);
    });
    if (!painter.isActive()) return;  // an error ended the painter
    painter.restore();
  }
}

}  // namespace pikoran
