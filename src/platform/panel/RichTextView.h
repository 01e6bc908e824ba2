// The help panel: a read-only rich-text view, loaded once from a resource, that reports a
// press on link text through HyperLinkEvent.
#pragma once

#include <QString>
#include <QTextEdit>

#include <optional>

#include "LinkRun.h"

namespace platform {

class RichTextView : public QTextEdit {
  Q_OBJECT
  Q_PROPERTY(QString ContentResource READ ContentResource WRITE setContentResource)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
  Q_PROPERTY(bool OneClickHyperlink READ OneClickHyperlink WRITE setOneClickHyperlink)

 public:
  explicit RichTextView(QWidget* parent = nullptr);

  // Resource path of the panel's HTML content; setting it loads the content.
  // Throws std::runtime_error when the resource does not exist.
  QString ContentResource() const { return contentResource_; }
  void setContentResource(const QString& resource);
  bool ReadOnly() const { return isReadOnly(); }
  void setReadOnly(bool readOnly);
  bool OneClickHyperlink() const { return oneClickHyperlink_; }
  void setOneClickHyperlink(bool oneClick) { oneClickHyperlink_ = oneClick; }

  // The link run under the pointer, drawn with the hot effect; none when off the links.
  std::optional<LinkRun> HotLink() const { return hotLink_; }

 signals:
  void HyperLinkEvent(QObject* Sender, QString text, QString stamp, int LineNumber);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  struct PressedLink {
    LinkRun run;
    int lineNumber;
  };

  std::optional<PressedLink> LinkAt(QPointF viewportPoint) const;
  // Reports the press when it counts as a link press; true when it did.
  bool ReportLinkPress(QMouseEvent* event);
  void ApplyLinkLook();
  // Lines as tall as their font or picture and no more, with a one-pixel inset, as the
  // content was laid out where it was written: Qt rounds each line up and adds the font's
  // leading, and the six paragraphs would overflow their 112-pixel band.
  void FitLinesToContent();
  void SetHotLink(std::optional<LinkRun> run);

  QString contentResource_;
  bool oneClickHyperlink_ = true;
  std::optional<LinkRun> hotLink_;
};

}  // namespace platform
