#include "ImageList.h"

#include "SvgPicture.h"

#include <utility>

namespace platform {

ImageList::ImageList(QObject* parent) : QObject(parent) {}

void ImageList::setPictures(const QStringList& pictures) {
  pictures_ = pictures;
  Render();
}

void ImageList::setWidth(int width) {
  width_ = width;
  Render();
}

void ImageList::setHeight(int height) {
  height_ = height;
  Render();
}

QPixmap ImageList::Pixmap(int index) const {
  if (index < 0 || index >= Count()) return {};
  return pixmaps_[index];
}

QImage ImageList::Disabled(int index, const QColor& highlight, const QColor& shadow) const {
  const QPixmap pixmap = Pixmap(index);
  if (pixmap.isNull()) return {};
  const QImage picture = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  QImage form(picture.width() + 1, picture.height() + 1, QImage::Format_ARGB32);
  form.fill(Qt::transparent);
  // The shape: what is mostly opaque and darker than middle grey, so light fills drop out
  // and outlines and dark marks stay, as when the picture is reduced to black and white.
  const auto inShape = [](QRgb pixel) { return qAlpha(pixel) >= 128 && qGray(pixel) < 128; };
  // The highlight one pixel down and to the right first, then the shadow over it.
  const std::pair<int, QRgb> passes[] = {{1, highlight.rgba()}, {0, shadow.rgba()}};
  for (const auto& [offset, colour] : passes)
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (inShape(picture.pixel(x, y))) form.setPixel(x + offset, y + offset, colour);
  return form;
}

void ImageList::Render() {
  pixmaps_.clear();
  for (const QString& path : pictures_) {
    const QImage picture = RenderSvg(path, QSize(width_, height_));
    if (picture.isNull()) {
      // A missing picture still holds its index, as an empty one.
      QPixmap empty(width_, height_);
      empty.fill(Qt::transparent);
      pixmaps_.push_back(empty);
    } else {
      pixmaps_.push_back(QPixmap::fromImage(picture));
    }
  }
}

}  // namespace platform
