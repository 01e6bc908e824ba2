// The window's list of commands: its actions are its child objects.
#pragma once

#include <QObject>
#include <QString>

namespace platform {

class ActionList : public QObject {
  Q_OBJECT
  // Name of an image list. Stored for completeness: each button draws from its own list
  // or its toolbar's.
  Q_PROPERTY(QString Images READ Images WRITE setImages)

 public:
  explicit ActionList(QObject* parent = nullptr) : QObject(parent) {}

  QString Images() const { return images_; }
  void setImages(const QString& images) { images_ = images; }

 private:
  QString images_;
};

}  // namespace platform
