// The frame that the window manager draws around a top-level window, learnt before the
// window first reaches the screen, so that its outer size and place are right from the start.
#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace platform {

// The frame's width on each side that the window manager will give window, which is not
// on screen yet; nothing when no window manager can tell beforehand.
std::optional<QMargins> FrameExtentsBeforeShowing(QWidget& window);

}  // namespace platform
