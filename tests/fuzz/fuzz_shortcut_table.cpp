// The stored shortcut table: decoding arbitrary bytes never crashes or hangs, and a
// table that decodes survives encoding and decoding unchanged.
#include "hotkeys/ShortcutTable.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto table = ShortcutTable::decode(
      QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
  if (!table) {
    return 0;
  }
  for (const auto &[action, combo] : *table) {
    if (HotKeyAction::fromRawValue(action.rawValue()) != action ||
        combo.text() != combo.modifierSymbols() + combo.label) {
      std::abort();
    }
    (void)combo.keyEquivalent();
    (void)combo.eventModifiers();
  }
  if (ShortcutTable::decode(ShortcutTable::encode(*table)) != table) {
    std::abort();
  }
  return 0;
}
