#pragma once

#include <cstdint>
#include <functional>
#include <optional>

struct HotKeyID {
  uint32_t signature = 0;
  uint32_t number = 0;
};

using HotKeyRef = uint64_t;

// System-wide hot keys. Key codes are virtual key codes and modifiers are the
// stored modifier bits (0x100 cmd, 0x200 shift, 0x800 option, 0x1000 control).
class HotKeyService {
public:
  using Handler = std::function<void(HotKeyID)>;
  virtual ~HotKeyService() = default;
  // One handler for the process; it receives each press on the main thread.
  virtual void installHandler(Handler handler) = 0;
  // A reference on success; none when the combination is refused (held by another
  // client, already registered by this process, or a key that has no mapping).
  virtual std::optional<HotKeyRef> registerHotKey(uint32_t keyCode, uint32_t modifiers, HotKeyID id) = 0;
  virtual void unregisterHotKey(HotKeyRef ref) = 0;
  // Whether this process holds the combination now. A window that has taken the keyboard
  // receives such presses itself (the desktop delivers no hot key meanwhile) and asks here.
  virtual bool isRegistered(uint32_t keyCode, uint32_t modifiers) const = 0;
};
