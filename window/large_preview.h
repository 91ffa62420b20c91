// SPDX-License-Identifier: MIT
// The large preview (表示 → 印刷プレビュー…): a window of its own that shows
// the problem sheet and its answer sheet as two pages side by side, on the
// paper a saved sheet is drawn on, drawn at the screen's own pixels with
// smoothed lines, as they will look on paper.
//
// It fits the pages to the window or to its width, or zooms in steps (its
// buttons, Ctrl+wheel, Ctrl++ and Ctrl+-); 100% is the paper's real size on
// a screen of 96 pixels to the inch. The commands it offers (print, save)
// are the main window's own actions, shown as buttons: they run the very
// same commands. It draws what the sheet painter draws at each paint, so it
// follows the sheet and its options as the main window's preview does; the
// owner calls SheetChanged when they change.
#pragma once

#include <QList>
#include <QPageLayout>
#include <QWidget>
#include <functional>

#include "qtcanvas/qt_canvas.h"
#include "render/canvas.h"

class QAction;
class QLabel;
class QScrollArea;

namespace pikoran {

class LargePreview : public QWidget {
  Q_OBJECT

 public:
  // Draws the sheet of `kind` (0 the problem sheet, 1 its answer sheet) on
  // `canvas`, a printable area of width x height device pixels. May throw:
  // the error display shows the error once the paint has ended.
  using SheetPainter = std::function<void(Canvas& canvas, int width, int height, int kind)>;
  // The page the sheets stand on: paper, margins (portrait).
  using PaperSource = std::function<QPageLayout()>;

  // A window of its own over `owner`, closed with it.
  LargePreview(QWidget* owner, SheetPainter painter, PaperSource paper,
               const QList<QAction*>& commands);

  // The sheet, its options or the paper changed: the pages are drawn again.
  void SheetChanged();

  enum class Fit { None, Window, Width };
  // 1.0 is the paper at its real size on a 96-dpi screen.
  double Zoom() const { return zoom_; }
  Fit FitMode() const { return fit_; }
  void SetZoom(double zoom);
  void FitToWindow();
  void FitToWidth();
  void ZoomIn();
  void ZoomOut();

  // Where page `kind` stands in View(), in its logical pixels.
  QRectF PageRect(int kind) const;
  // The widget the pages are drawn on (inside a scroll area).
  QWidget* View() const { return view_; }

  QAction* actFitWindow = nullptr;
  QAction* actFitWidth = nullptr;
  QAction* actZoomIn = nullptr;
  QAction* actZoomOut = nullptr;
  QAction* actClose = nullptr;
  QLabel* ZoomLabel = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class PagesView;
  QSizeF PaperSize() const;  // logical pixels at zoom 1
  void Relayout();
  void PaintPages(QPainter& painter, const QRect& exposed);

  SheetPainter painter_;
  PaperSource paper_;
  QPageLayout layout_;  // the paper as last asked for
  QScrollArea* scroll_ = nullptr;
  QWidget* view_ = nullptr;
  double zoom_ = 1.0;
  Fit fit_ = Fit::Window;
  TextLayoutCache texts_;
};

}  // namespace pikoran
