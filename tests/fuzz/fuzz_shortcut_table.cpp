// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stored shortcut table: decoding arbitrary bytes never crashes or hangs, a table
// that decodes survives encoding and decoding unchanged, and the entry-by-entry reading
// agrees with the strict one.
#include "hotkeys/ShortcutTable.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const auto table = ShortcutTable::decode(bytes);
  const auto entries = ShortcutTable::decodeEntries(bytes);
  // Read entry by entry, the same data is an object exactly when the strict reading
  // sees one; an entry is readable or not, never both, and a strictly readable table
  // has no unreadable entry.
  if (entries) {
    for (const HotKeyAction action : entries->malformed) {
      if (entries->combos.count(action) != 0) {
        std::abort();
      }
    }
    if (table && (!entries->malformed.empty() || entries->combos != *table)) {
      std::abort();
    }
    const auto again = ShortcutTable::decodeEntries(ShortcutTable::encode(entries->combos));
    if (!again || !again->malformed.empty() || again->combos != entries->combos) {
      std::abort();
    }
  } else if (table) {
    std::abort();
  }
  if (!table) {
    return 0;
  }
  for (const auto &[action, combo] : *table) {
    if (HotKeyAction::fromRawValue(action.rawValue()) != action) {
      std::abort();
    }
    (void)combo.text(LogoKeyName::super);
    (void)combo.text(LogoKeyName::meta);
    (void)combo.keyEquivalent();
    (void)combo.eventModifiers();
  }
  if (ShortcutTable::decode(ShortcutTable::encode(*table)) != table) {
    std::abort();
  }
  return 0;
}
