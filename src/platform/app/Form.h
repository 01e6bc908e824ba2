// A window built from a stored description: create and show events, the description's
// font, and children arranged by their stored alignment instead of a layout.
#pragma once

#include <QString>
#include <QWidget>

namespace platform {

class Form : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
  Q_PROPERTY(int FontHeight READ FontHeight WRITE setFontHeight)

 public:
  explicit Form(QWidget* parent = nullptr);

  // The description's font; a negative height is in pixels, a positive one in points.
  QString FontName() const { return font().family(); }
  void setFontName(const QString& name);
  int FontHeight() const { return fontHeight_; }
  void setFontHeight(int height);

  // Lets every component finish loading, arranges the children, then raises the create
  // event; the application calls it once the description is read.
  void Created();

  // Children with the dynamic property Align "alTop" are stacked from the top in the order
  // of their stored tops, each as wide as the form; then the "alClient" one takes the rest.
  void Realign();

  void setVisible(bool visible) override;

 signals:
  void OnCreate(QObject* Sender);
  void OnShow(QObject* Sender);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void PlaceOnScreenCentre();
  void WatchAlignedChildren();

  int fontHeight_ = 0;
  bool shown_ = false;
  bool aligning_ = false;
};

}  // namespace platform
