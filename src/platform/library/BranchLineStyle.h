// Tree branch lines and expand buttons in the classic Windows look, whatever the
// application's style: most styles draw only arrows, the library tree shows lines; and
// the selection stays off the branch area, behind the label alone.
#pragma once

#include <QProxyStyle>

namespace platform {

class BranchLineStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // One instance serves every tree; it lives as long as the application.
  static BranchLineStyle* Instance();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;

 private:
  BranchLineStyle();
  QStyle* lines_;
};

}  // namespace platform
