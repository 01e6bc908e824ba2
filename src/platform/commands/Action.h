// A command of an action list: caption, picture, enabled and visible state, and the
// controls that show it. Our own class, since hiding a QAction would also disable it.
#pragma once

#include <QObject>
#include <QString>

#include <vector>

namespace platform {

class Action;

// A control that shows an action. Each change of the action reaches its controls before
// the action stores it.
class ActionClient {
 public:
  virtual ~ActionClient() = default;
  virtual Action* LinkedAction() const = 0;
  virtual void ActionCaptionChanged(const QString& caption) = 0;
  virtual void ActionImageIndexChanged(int index) = 0;
  virtual void ActionEnabledChanged(bool enabled) = 0;
  virtual void ActionVisibleChanged(bool visible) = 0;
};

class Action : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(int ImageIndex READ ImageIndex WRITE setImageIndex)
  Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
  Q_PROPERTY(bool Visible READ Visible WRITE setVisible)

 public:
  explicit Action(QObject* parent = nullptr);

  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  int ImageIndex() const { return imageIndex_; }
  void setImageIndex(int index);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void setVisible(bool visible);

  // Raises OnUpdate. False when a handler failed (the failure has been reported).
  bool Update();
  // Updates the action, then raises OnExecute if it is enabled, whatever Visible says.
  // Returns whether an OnExecute handler ran.
  bool Execute();

  void AddClient(ActionClient* client);
  void RemoveClient(ActionClient* client);

 signals:
  void OnExecute(QObject* Sender);
  void OnUpdate(QObject* Sender);

 private:
  QString caption_;
  int imageIndex_ = -1;
  bool enabled_ = true;
  bool visible_ = true;
  std::vector<ActionClient*> clients_;
};

}  // namespace platform
