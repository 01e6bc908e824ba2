/*
 * Renders an SVG file onto a transparent premultiplied ARGB image, at the requested size or else
 * the file's default size.
 */
#include "SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace platform {

QImage RenderSvg(const QString& path, QSize size) {
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return QImage();
  QImage image(size.isValid() ? size : renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace platform
