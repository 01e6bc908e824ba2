// A flat tool button with its picture above its caption. It clicks on a left press and
// release inside it, never takes the keyboard focus and has no accelerator. Linked to an
// action, it shows the action's caption, picture and state and executes it when clicked.
#pragma once

#include "Action.h"
#include "Component.h"
#include "ImageList.h"

#include <QPointer>
#include <QWidget>

namespace platform {

class ToolButton : public QWidget, public Component, public ActionClient {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(int ImageIndex READ ImageIndex WRITE setImageIndex)
  Q_PROPERTY(QString Images READ Images WRITE setImages)
  Q_PROPERTY(QString Action READ ActionName WRITE setAction)

 public:
  explicit ToolButton(QWidget* parent = nullptr);
  ~ToolButton() override;

  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  int ImageIndex() const { return imageIndex_; }
  void setImageIndex(int index);
  // Name of the button's own image list; without one it draws from its toolbar's.
  QString Images() const { return imagesName_; }
  void setImages(const QString& name) { imagesName_ = name; }
  // Name of the linked action, resolved when the form has loaded.
  QString ActionName() const { return actionName_; }
  void setAction(const QString& name) { actionName_ = name; }

  void Loaded(QObject* form) override;
  // Takes the action's caption, picture index, enabled and visible state from now on.
  void LinkAction(platform::Action* action);

  // Height ButtonHeight; width ButtonWidth, or the caption's width plus 8 when wider.
  void AdjustSize();

  platform::Action* LinkedAction() const override { return action_; }
  void ActionCaptionChanged(const QString& caption) override { setCaption(caption); }
  void ActionImageIndexChanged(int index) override { setImageIndex(index); }
  void ActionEnabledChanged(bool enabled) override { setEnabled(enabled); }
  void ActionVisibleChanged(bool visible) override { setVisible(visible); }

 signals:
  void OnClick(QObject* Sender);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Click();
  ImageList* PictureSource() const;
  bool ShowsCaption() const;

  QString caption_;
  int imageIndex_ = -1;
  QString imagesName_;
  QPointer<ImageList> images_;
  QString actionName_;
  QPointer<platform::Action> action_;
  bool tracking_ = false;  // the left button went down on us
  bool down_ = false;      // ... and the pointer is still inside
  bool hot_ = false;
};

}  // namespace platform
