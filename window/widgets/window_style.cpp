// SPDX-License-Identifier: MIT
#include "window/widgets/window_style.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

namespace pikoran {

namespace {

// The caption's box: two pixels of frame gap either side of the text, the
// text itself starting eight pixels in.
QRect CaptionRect(const QStyleOptionGroupBox& box) {
  // An empty caption gives an empty rectangle, which drawComplexControl tests for so that the
  // frame is neither broken nor labelled.
  if (box.text.isEmpty()) return {};
  const QFontMetrics& m = box.fontMetrics;
  return QRect(box.rect.left() + 6, box.rect.top(), m.horizontalAdvance(box.text) + 4, m.height());
}

// The frame's outer box: its top line runs through the caption's middle.
QRect FrameRect(const QStyleOptionGroupBox& box) {
  // With a font 16 pixels high the top edge moves down by 8; the other three sides stay on the
  // box's edges.
  return box.rect.adjusted(0, box.fontMetrics.height() / 2, 0, 0);
}

}  // namespace

// QProxyStyle takes ownership of its base style, so it gets an instance of its own and the
// application's stays untouched.
WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
  switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
      return kIndicatorSize;
    case PM_RadioButtonLabelSpacing:
      return kIndicatorSpacing;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int WindowStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
  // A list that drops down below its box, so that the thirteen hours stay
  // inside the window.
  if (hint == SH_ComboBox_Popup) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// The group box rectangles come from the same helpers that drawComplexControl paints with, so
// layout and drawing agree.
QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const {
  if (control == CC_GroupBox) {
    if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
      const int captionHeight = box->fontMetrics.height();
      switch (subControl) {
        case SC_GroupBoxLabel:
          return CaptionRect(*box);
        case SC_GroupBoxFrame:
          return FrameRect(*box);
        case SC_GroupBoxContents:
          // Inside the two-pixel frame and below the caption.
          return box->rect.adjusted(2, captionHeight, -2, -2);
        case SC_GroupBoxCheckBox:
          return {};
        default:
          break;
      }
    }
  }
  // An empty rectangle goes to the base style, since the subtractions below would give negative
  // sizes. In a box 100 wide at x = 0, the arrow covers x = 82 to 98, leaving the last column
  // free, and the edit field covers 2 to 81. Both are worked out left to right; visualRect mirrors
  // them for right-to-left layouts.
  if (control == CC_ComboBox && !option->rect.isEmpty()) {
    const QRect r = option->rect;
    const QRect arrow(r.right() - kComboArrowWidth, r.top() + 1, kComboArrowWidth, r.height() - 2);
    switch (subControl) {
      case SC_ComboBoxArrow:
        return visualRect(option->direction, r, arrow);
      case SC_ComboBoxEditField:
        return visualRect(
            option->direction, r,
            QRect(r.left() + 2, r.top() + 2, arrow.left() - (r.left() + 2), r.height() - 4));
      default:
        break;
    }
  }
  return QProxyStyle::subControlRect(control, option, subControl, widget);
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
  // The cast gives null for any other option type, so `box` may be used only after the test below.
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || box == nullptr) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  painter->save();
  // An etched frame: a shadow line with a light line inside it, broken
  // where the caption stands.
  const QRect caption = CaptionRect(*box);
  QRegion frameArea(box->rect);
  if (!caption.isEmpty()) frameArea -= caption;
  painter->setClipRegion(frameArea);
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setBrush(Qt::NoBrush);
  // A one-pixel pen covers one pixel more than the rectangle's width and height, and the light
  // line is shifted by one more. For a frame 100 wide the rectangle is 98: dark covers 0 to 98,
  // light 1 to 99.
  const QRect frame = FrameRect(*box).adjusted(0, 0, -2, -2);
  painter->setPen(box->palette.color(QPalette::Light));
  painter->drawRect(frame.translated(1, 1));
  // Drawn second, so the dark line wins where the two cross.
  painter->setPen(box->palette.color(QPalette::Dark));
  painter->drawRect(frame);
  // The clip leaves out the caption's box, so the text would not show while it is on.
  painter->setClipping(false);
  if (!caption.isEmpty()) {
    drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                 (box->state & State_Enabled) != 0, box->text, QPalette::WindowText);
  }
  painter->restore();
}

WindowStyle* TheWindowStyle() {
  static QPointer<WindowStyle> style;
  // The pointer clears itself when the application object deletes the style, so a later call
  // builds a new one. The application must exist first, as the constructor reads its style.
  if (style.isNull()) {
    style = new WindowStyle;
    style->setParent(qApp);
  }
  return style;
}

}  // namespace pikoran
