// Pictures are SVG in the resources; this draws one into an image, without relying on an
// image-format plugin.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// The picture at the given size (its own size when none is given) on a transparent
// ground; a null image when the file is missing or not SVG.
QImage RenderSvg(const QString& path, QSize size = QSize());

}  // namespace platform
