// A toolbar that places its controls itself, in the order of its ToolbarControls list,
// left to right from their widths alone, wrapping into rows of RowHeight.
#pragma once

#include "Component.h"
#include "ImageList.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace platform {

class Toolbar : public QWidget, public Component {
  Q_OBJECT
  Q_PROPERTY(QString Images READ Images WRITE setImages)
  Q_PROPERTY(QStringList ToolbarControls READ ToolbarControls WRITE setToolbarControls)
  Q_PROPERTY(int RowHeight READ RowHeight WRITE setRowHeight)
  Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE setButtonWidth)
  Q_PROPERTY(int ButtonHeight READ ButtonHeight WRITE setButtonHeight)
  Q_PROPERTY(int Margin READ Margin WRITE setMargin)
  Q_PROPERTY(int TopMargin READ TopMargin WRITE setTopMargin)
  Q_PROPERTY(bool WrapControls READ WrapControls WRITE setWrapControls)
  Q_PROPERTY(bool AutoResize READ AutoResize WRITE setAutoResize)
  Q_PROPERTY(bool ShowButtonCaptions READ ShowButtonCaptions WRITE setShowButtonCaptions)

 public:
  explicit Toolbar(QWidget* parent = nullptr);

  QString Images() const { return imagesName_; }
  void setImages(const QString& name) { imagesName_ = name; }
  // The resolved list the buttons draw from when they have none of their own.
  ImageList* ImageSource() const { return images_; }

  QStringList ToolbarControls() const { return controlNames_; }
  void setToolbarControls(const QStringList& names) { controlNames_ = names; }

  int RowHeight() const { return rowHeight_; }
  void setRowHeight(int height);
  int ButtonWidth() const { return buttonWidth_; }
  void setButtonWidth(int width);
  int ButtonHeight() const { return buttonHeight_; }
  void setButtonHeight(int height);
  int Margin() const { return margin_; }
  void setMargin(int margin);
  int TopMargin() const { return topMargin_; }
  void setTopMargin(int margin);
  bool WrapControls() const { return wrapControls_; }
  void setWrapControls(bool wrap);
  bool AutoResize() const { return autoResize_; }
  void setAutoResize(bool on);
  bool ShowButtonCaptions() const { return showButtonCaptions_; }
  void setShowButtonCaptions(bool show);

  // Resolves Images and ToolbarControls by name, then arranges.
  void Loaded(QObject* form) override;

  // Places the controls; with AutoResize the height follows the number of rows.
  void Arrange();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ResizeButtons();

  QString imagesName_;
  QPointer<ImageList> images_;
  QStringList controlNames_;
  std::vector<QPointer<QWidget>> controls_;
  int rowHeight_ = 25;
  int buttonWidth_ = 25;
  int buttonHeight_ = 25;
  int margin_ = 4;
  int topMargin_ = 2;
  bool wrapControls_ = true;
  bool autoResize_ = true;
  bool showButtonCaptions_ = false;
};

}  // namespace platform
