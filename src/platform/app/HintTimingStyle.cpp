/*
 * Proxy style that answers the tool-tip wake-up delay with kHintWakeUpDelayMs and takes every
 * other hint from the wrapped style.
 */
#include "HintTimingStyle.h"

namespace platform {

int HintTimingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return kHintWakeUpDelayMs;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace platform
