#include "ImageList.h"

#include <QPainter>
#include <QSvgRenderer>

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
    QPixmap pixmap(width_, height_);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    pixmaps_.push_back(pixmap);
  }
}

}  // namespace platform
