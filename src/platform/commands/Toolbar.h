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

  QString Images() const { return images_name_; }
  void setImages(const QString& name) { images_name_ = name; }
  // The resolved list the buttons draw from when they have none of their own.
  ImageList* ImageSource() const { return images_; }

  QStringList ToolbarControls() const { return control_names_; }
  void setToolbarControls(const QStringList& names) { control_names_ = names; }

  int RowHeight() const { return row_height_; }
  void setRowHeight(int height);
  int ButtonWidth() const { return button_width_; }
  void setButtonWidth(int width);
  int ButtonHeight() const { return button_height_; }
  void setButtonHeight(int height);
  int Margin() const { return margin_; }
  void setMargin(int margin);
  int TopMargin() const { return top_margin_; }
  void setTopMargin(int margin);
  bool WrapControls() const { return wrap_controls_; }
  void setWrapControls(bool wrap);
  bool AutoResize() const { return auto_resize_; }
  void setAutoResize(bool on);
  bool ShowButtonCaptions() const { return show_button_captions_; }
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

  QString images_name_;
  QPointer<ImageList> images_;
  QStringList control_names_;
  std::vector<QPointer<QWidget>> controls_;
  int row_height_ = 25;
  int button_width_ = 25;
  int button_height_ = 25;
  int margin_ = 4;
  int top_margin_ = 2;
  bool wrap_controls_ = true;
  bool auto_resize_ = true;
  bool show_button_captions_ = false;
};

}  // namespace platform
