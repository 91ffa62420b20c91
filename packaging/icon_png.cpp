// SPDX-License-Identifier: MIT
// icon-png: draws the application icon as a square PNG of the given size,
// for the fixed-size folders of the hicolor icon theme.
//
//   icon-png PICTURE SIZE OUT.png
//
// An .svg picture is rendered at that size by QSvgRenderer; any other image
// (the window's BMP icon) is scaled with area averaging, which keeps a
// pixel drawing crisp when halved. Runs at build time without a display:
// there is no text to lay out, so no QGuiApplication is needed.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

QImage Draw(const QString& picture, int size) {
  if (!picture.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    const QImage image(picture);
    if (image.isNull()) return image;
    return image.convertToFormat(QImage::Format_ARGB32)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  QSvgRenderer svg(picture);
  if (!svg.isValid()) return {};
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  if (argc == 4) {
    const std::string_view text = argv[2];
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (ec != std::errc() || ptr != text.data() + text.size()) size = 0;
  }
  if (size < 1 || size > 4096) {
    std::fprintf(stderr, "usage: icon-png PICTURE SIZE OUT.png (SIZE from 1 to 4096)\n");
    return 2;
  }
  const QImage image = Draw(QString::fromLocal8Bit(argv[1]), size);
  if (image.isNull()) {
    std::fprintf(stderr, "icon-png: %s: not a picture that can be read\n", argv[1]);
    return 1;
  }
  if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "icon-png: %s: cannot be written\n", argv[3]);
    return 1;
  }
  return 0;
}
