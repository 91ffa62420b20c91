#include "pictures.h"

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

QIcon ButtonPicture(const QString& name) {
  QImage image = LoadPicture(name).convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return {};
  const QRgb transparent = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == transparent) image.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
  }
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

QIcon PreviewPicture() { return ButtonPicture(QStringLiteral("preview.bmp")); }
QIcon MaintenancePicture() { return ButtonPicture(QStringLiteral("maintenance.bmp")); }
QIcon PrintPicture() { return ButtonPicture(QStringLiteral("print.bmp")); }

QIcon ApplicationIcon() {
  return QIcon(QPixmap::fromImage(LoadPicture(QStringLiteral("icon.bmp"))));
}

}  // namespace pikoran
