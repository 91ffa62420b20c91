// SPDX-License-Identifier: MIT
#include "window/pictures.h"

#include <QImage>
#include <QPixmap>

// The resources live in this static library; naming their initialiser here
// keeps the linker from dropping them. Q_INIT_RESOURCE must be used outside
// any namespace.
static void InitPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace pikoran {

namespace {

QImage LoadPicture(const QString& name) {
  static const bool initialised = [] {
    InitPictureResources();
    return true;
  }();
  (void)initialised;
  return QImage(QStringLiteral(":/pictures/") + name);
}

// Silver, the colour of the bottom-left pixel, made transparent.
QPixmap OnButtonFace(const QImage& drawing) {
  QImage image = drawing.convertToFormat(QImage::Format_ARGB32);
  const QRgb transparent = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == transparent) image.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
  }
  return QPixmap::fromImage(image);
}

// A picture at its own size and at twice that (name@2x.bmp), for screens
// with two device pixels to the logical pixel; `prepare` turns each
// drawing into the pixmap shown.
QIcon Picture(const QString& name, QPixmap (*prepare)(const QImage&)) {
  QIcon icon;
  for (const QString& file : {name + QStringLiteral(".bmp"), name + QStringLiteral("@2x.bmp")}) {
    const QImage drawing = LoadPicture(file);
    if (!drawing.isNull()) icon.addPixmap(prepare(drawing));
  }
  return icon;
}

QPixmap Opaque(const QImage& drawing) { return QPixmap::fromImage(drawing); }

}  // namespace

QIcon PreviewPicture() { return Picture(QStringLiteral("preview"), OnButtonFace); }
QIcon MaintenancePicture() { return Picture(QStringLiteral("maintenance"), OnButtonFace); }
QIcon PrintPicture() { return Picture(QStringLiteral("print"), OnButtonFace); }
QIcon ClosePicture() { return Picture(QStringLiteral("close"), OnButtonFace); }

QIcon ApplicationIcon() { return Picture(QStringLiteral("icon"), Opaque); }

}  // namespace pikoran
