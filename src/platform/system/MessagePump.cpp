/*
 * Keeps one installed pump in a function-local static, so it exists before first use; an empty
 * pump does nothing.
 */
#include "MessagePump.h"

#include <utility>

namespace platform {

namespace {

MessagePump& InstalledPump() {
  static MessagePump pump;
  return pump;
}

}  // namespace

void ProcessMessages() {
  if (const MessagePump& pump = InstalledPump()) pump();
}

MessagePump SetMessagePump(MessagePump pump) {
  return std::exchange(InstalledPump(), std::move(pump));
}

}  // namespace platform
