/*
 * A focusless empty widget, 8 by 25 pixels until setWidth changes its width.
 */
#include "Spacer.h"

namespace platform {

namespace {

constexpr int kDefaultWidth = 8;
constexpr int kDefaultHeight = 25;

}  // namespace

Spacer::Spacer(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  resize(kDefaultWidth, kDefaultHeight);
}

}  // namespace platform
