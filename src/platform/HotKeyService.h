// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

struct HotKeyID {
  uint32_t signature = 0;
  uint32_t number = 0;
};

using HotKeyRef = uint64_t;

// How the desktop binds this process's keys, for the settings window to tell the user.
struct HotKeyGuidance {
  enum class Way {
    held,          // the process holds the keys itself, or the desktop bound them on request
    configuration, // the desktop binds keys only from its own configuration: `lines` go there
    consent,       // the desktop binds them in its own settings once the user agrees
  };
  Way way = Way::held;
  QString desktop;   // the desktop's name, where it matters ("sway", "GNOME")
  QStringList lines; // configuration: one line for each registration that has one
  bool consented = false;
};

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

  // Names what `id` performs, before it is registered: desktops that list shortcuts show
  // `title`, and those that run a command run the program with the word `name`.
  virtual void describe(HotKeyID, const QString & /*name*/, const QString & /*title*/) {}
  // Desktops that answer later than registerHotKey: `handler` runs on the main thread each
  // time an answer arrives; refused() and boundTrigger() say what it was.
  virtual void setAnswerHandler(const std::function<void()> &) {}
  // Whether the desktop refused the combination after registerHotKey took it.
  virtual bool refused(HotKeyRef) const { return false; }
  // The desktop's reason for that refusal, in its words, where it gave one.
  virtual QString refusalReason(HotKeyRef) const { return {}; }
  // The desktop's own description of the trigger it bound, where it says one.
  virtual std::optional<QString> boundTrigger(HotKeyRef) const { return std::nullopt; }
  virtual HotKeyGuidance guidance() const { return {}; }
  // The user's answer where the desktop binds keys only with consent.
  virtual void setConsent(bool) {}
};
