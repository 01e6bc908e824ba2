/*
 * Holds one pixmap per picture path, rendered at the current width and height. Each setter renders
 * the whole list again, so setting width and then height renders twice; a pixmap's index is its
 * path's position in the list.
 */
#include "ImageList.h"

#include "SvgPicture.h"

namespace platform {

ImageList::ImageList(QObject* parent) : QObject(parent) {}

void ImageList::setPictures(const QStringList& pictures) {
  pictures_ = pictures;
  render();
}

void ImageList::setWidth(int width) {
  width_ = width;
  render();
}

void ImageList::setHeight(int height) {
  height_ = height;
  render();
}

QPixmap ImageList::Pixmap(int index) const {
  // An index out of range gives a null pixmap, which Icon turns into an empty icon.
  if (index < 0 || index >= Count()) return {};
  return pixmaps_[index];
}

QIcon ImageList::Icon(int index) const {
  const QPixmap pixmap = Pixmap(index);
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

void ImageList::render() {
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
