// An empty gap between toolbar controls.
#pragma once

#include <QWidget>

namespace platform {

class Spacer : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Width READ Width WRITE setWidth)

 public:
  explicit Spacer(QWidget* parent = nullptr);

  int Width() const { return width(); }
  void setWidth(int width) { resize(width, height()); }
};

}  // namespace platform
