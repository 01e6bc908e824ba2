// A list of small pictures, drawn from SVG at a fixed size, as the window's image lists hold them.
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QStringList>

#include <vector>

namespace platform {

class ImageList : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList Pictures READ Pictures WRITE setPictures)
  Q_PROPERTY(int Width READ Width WRITE setWidth)
  Q_PROPERTY(int Height READ Height WRITE setHeight)

 public:
  explicit ImageList(QObject* parent = nullptr);

  // Resource paths of the SVG pictures, in index order.
  QStringList Pictures() const { return pictures_; }
  void setPictures(const QStringList& pictures);
  int Width() const { return width_; }
  void setWidth(int width);
  int Height() const { return height_; }
  void setHeight(int height);

  int Count() const { return static_cast<int>(pixmaps_.size()); }
  // The picture at index, or a null pixmap when the index is out of range.
  QPixmap Pixmap(int index) const;
  // The picture as a disabled control shows it: an embossed one-colour form, the picture's
  // dark shape in the shadow colour over the same shape in the highlight colour one pixel
  // down and to the right (so one pixel wider and taller than the picture). Null when the
  // index is out of range.
  QImage Disabled(int index, const QColor& highlight, const QColor& shadow) const;

 private:
  void Render();

  QStringList pictures_;
  int width_ = 16;
  int height_ = 16;
  std::vector<QPixmap> pixmaps_;
};

}  // namespace platform
