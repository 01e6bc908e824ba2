// The hint timing of the window description: a hint appears after 500 ms of rest.
#pragma once

#include <QProxyStyle>

namespace platform {

inline constexpr int kHintWakeUpDelayMs = 500;

class HintTimingStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
};

}  // namespace platform
