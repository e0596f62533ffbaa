#pragma once

#include "platform/HotKeyService.h"

// On Wayland no client may take keys for itself: the compositor's own key bindings run
// `vistel area` and the other commands. Registrations are kept so the settings show the
// shortcuts as they stand, but no key press ever comes from here.
class WaylandHotKeys : public HotKeyService {
public:
  void installHandler(Handler handler) override;
  std::optional<HotKeyRef> registerHotKey(uint32_t keyCode, uint32_t modifiers, HotKeyID id) override;
  void unregisterHotKey(HotKeyRef) override {}
  // The compositor runs its bindings whichever window has the keyboard, so an open
  // overlay never has to recognise them itself.
  bool isRegistered(uint32_t, uint32_t) const override { return false; }

private:
  HotKeyRef next_ = 1;
  bool told_ = false;
};
