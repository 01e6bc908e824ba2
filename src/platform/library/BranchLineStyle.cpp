/*
 * Proxies the application's style but hands tree branch indicators to a separately made "Windows"
 * style, and answers no when asked to paint the selection under an item's decorations. Instance
 * builds one proxy on first use and parents it to the application.
 */
#include "BranchLineStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyleFactory>

namespace platform {

BranchLineStyle::BranchLineStyle() : lines_(QStyleFactory::create(QStringLiteral("Windows"))) {
  // As a child of the proxy, the Windows style is destroyed with it; a null result leaves
  // drawPrimitive on the proxied style.
  if (lines_) lines_->setParent(this);
}

BranchLineStyle* BranchLineStyle::Instance() {
  // A QPointer turns null if the instance is destroyed, so a later call builds a fresh one.
  static QPointer<BranchLineStyle> instance;
  if (!instance) {
    instance = new BranchLineStyle;
    instance->setParent(qApp);
  }
  return instance;
}

void BranchLineStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  if (element == PE_IndicatorBranch && lines_)
    lines_->drawPrimitive(element, option, painter, widget);
  else
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int BranchLineStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
  if (hint == SH_ItemView_ShowDecorationSelected) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace platform
