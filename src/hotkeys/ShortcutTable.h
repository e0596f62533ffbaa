// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hotkeys/HotKeyAction.h"

#include <QByteArray>

// The stored form of the shortcut table: one compact JSON object from action raw
// values to combinations.
namespace ShortcutTable {
QByteArray encode(const ComboTable &combos);
// None when the data is not a JSON object of complete combinations; members that
// name no action are skipped once the whole object has decoded.
std::optional<ComboTable> decode(const QByteArray &data);

// A stored table read entry by entry: the actions whose member is a complete
// combination, and those whose member is not.
struct Entries {
  ComboTable combos;
  ActionSet malformed;
  bool operator==(const Entries &) const = default;
};
// None when the data is not a JSON object; members that name no action are skipped.
std::optional<Entries> decodeEntries(const QByteArray &data);
} // namespace ShortcutTable
