/*
 * Registers shortcuts in name only: references count up from 1, the handler is dropped and the
 * hint is logged once.
 */
#include "platform/wayland/WaylandHotKeys.h"

#include <QtDebug>

void WaylandHotKeys::installHandler(Handler) {}

std::optional<HotKeyRef> WaylandHotKeys::registerHotKey(uint32_t, uint32_t, HotKeyID) {
  if (!told_) {
    told_ = true;
    qInfo() << "On Wayland the compositor owns the keys: bind them to `vistel area`, `vistel screen` and the other "
               "commands (see the README).";
  }
  return next_++;
}
