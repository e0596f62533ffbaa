// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/LayoutKeys.h"

#include "platform/KeyCodes.h"
#include "platform/linux/VirtualKeys.h"

#include <QByteArray>
#include <QChar>
#include <Qt>
#include <array>
#include <map>
#include <xkbcommon/xkbcommon.h>

namespace {

// Works out what a stored shortcut produces on the user's keyboard layout by asking xkbcommon. The
// constructor compiles two keymaps, the user's and a plain US one. press() then finds the key,
// simulates the held modifiers on it and turns the resulting keysym into Qt's code, and the three
// public queries each return a part of that result. The keymaps stay unchanged after construction,
// and each simulation uses a short-lived xkb_state of its own. The release structs let unique_ptr
// drop the references xkbcommon hands out.
struct ContextRelease {
  void operator()(xkb_context *context) const { xkb_context_unref(context); }
};
struct KeymapRelease {
  void operator()(xkb_keymap *keymap) const { xkb_keymap_unref(keymap); }
};
struct StateRelease {
  void operator()(xkb_state *state) const { xkb_state_unref(state); }
};
using Context = std::unique_ptr<xkb_context, ContextRelease>;
using Keymap = std::unique_ptr<xkb_keymap, KeymapRelease>;
using State = std::unique_ptr<xkb_state, StateRelease>;

Keymap makeKeymap(xkb_context *context, const KeyboardLayoutNames &names) {
  if (context == nullptr) {
    return nullptr;
  }
  // The rules struct below holds bare pointers, so these arrays must live until the keymap is
  // compiled.
  const QByteArray model = names.model.toUtf8();
  const QByteArray layout = names.layout.toUtf8();
  const QByteArray variant = names.variant.toUtf8();
  const QByteArray options = names.options.toUtf8();
  // Null asks xkbcommon for its default. An empty string is not the same for the options, where it
  // means none at all.
  const auto orDefault = [](const QByteArray &name) { return name.isEmpty() ? nullptr : name.constData(); };
  const xkb_rule_names rules{nullptr, orDefault(model), orDefault(layout), orDefault(variant), orDefault(options)};
  return Keymap(xkb_keymap_new_from_names(context, &rules, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

// The key whose first or Shift level types `keysym` in `group`; none when no key does.
std::optional<xkb_keycode_t> keyTyping(xkb_keymap *keymap, xkb_layout_index_t group, xkb_keysym_t keysym) {
  // The first Shift-level match is only a fallback: an unshifted match on any later key returns at
  // once. A French layout types 4 only with Shift, so there the loop runs to its end and this key
  // is the answer.
  std::optional<xkb_keycode_t> shifted;
  for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap); ++code) {
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, code);
    // The range between the lowest and highest key code can have gaps, codes without any symbols.
    if (layouts == 0) {
      continue;
    }
    // A key may have fewer layouts than the keymap. With group 1 and a key of one layout, its
    // layout 0 is read.
    const xkb_layout_index_t layout = group < layouts ? group : 0;
    const xkb_level_index_t levels =
        std::min<xkb_level_index_t>(xkb_keymap_num_levels_for_key(keymap, code, layout), 2);
    for (xkb_level_index_t level = 0; level < levels; ++level) {
      const xkb_keysym_t *symbols = nullptr;
      const int count = xkb_keymap_key_get_syms_by_level(keymap, code, layout, level, &symbols);
      // A level can hold several keysyms or none; only a single one counts as typing the
      // character.
      if (count == 1 && symbols[0] == keysym) {
        if (level == 0) {
          return code;
        }
        shifted = shifted.value_or(code);
      }
    }
  }
  return shifted;
}

// Qt's code for the key a keysym stands for, as Qt's own XKB mapping gives it (the
// keypad bit aside: KWin leaves it out of global shortcuts).
std::optional<int> qtKey(xkb_keysym_t keysym) {
  // Looked up before the character conversion at the end, which would reject some of these: Return
  // converts to 0x0d and Delete to 0x7f.
  static const std::map<xkb_keysym_t, int> named{
      {XKB_KEY_Return, Qt::Key_Return},
      {XKB_KEY_Tab, Qt::Key_Tab},
      {XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab},
      {XKB_KEY_BackSpace, Qt::Key_Backspace},
      {XKB_KEY_Escape, Qt::Key_Escape},
      {XKB_KEY_Delete, Qt::Key_Delete},
      {XKB_KEY_Insert, Qt::Key_Insert},
      {XKB_KEY_Home, Qt::Key_Home},
      {XKB_KEY_End, Qt::Key_End},
      {XKB_KEY_Prior, Qt::Key_PageUp},
      {XKB_KEY_Next, Qt::Key_PageDown},
      {XKB_KEY_Left, Qt::Key_Left},
      {XKB_KEY_Right, Qt::Key_Right},
      {XKB_KEY_Up, Qt::Key_Up},
      {XKB_KEY_Down, Qt::Key_Down},
      {XKB_KEY_Clear, Qt::Key_Clear},
      {XKB_KEY_Print, Qt::Key_Print},
      {XKB_KEY_Pause, Qt::Key_Pause},
      {XKB_KEY_Menu, Qt::Key_Menu},
      {XKB_KEY_KP_Enter, Qt::Key_Enter},
      {XKB_KEY_KP_Decimal, Qt::Key_Period},
      {XKB_KEY_KP_Separator, Qt::Key_Comma},
      {XKB_KEY_KP_Multiply, Qt::Key_Asterisk},
      {XKB_KEY_KP_Add, Qt::Key_Plus},
      {XKB_KEY_KP_Divide, Qt::Key_Slash},
      {XKB_KEY_KP_Subtract, Qt::Key_Minus},
      {XKB_KEY_KP_Equal, Qt::Key_Equal},
      {XKB_KEY_KP_Space, Qt::Key_Space},
      {XKB_KEY_XF86AudioRaiseVolume, Qt::Key_VolumeUp},
      {XKB_KEY_XF86AudioLowerVolume, Qt::Key_VolumeDown},
      {XKB_KEY_XF86AudioMute, Qt::Key_VolumeMute},
  };
  if (const auto entry = named.find(keysym); entry != named.end()) {
    return entry->second;
  }
  // Both lists are consecutive: F5 lies 4 above XKB_KEY_F1 and becomes Qt::Key_F1 + 4.
  if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F35) {
    return Qt::Key_F1 + static_cast<int>(keysym - XKB_KEY_F1);
  }
  if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9) {
    return Qt::Key_0 + static_cast<int>(keysym - XKB_KEY_KP_0);
  }
  // Dead keys: XKB's and Qt's lists run in the same order.
  if (keysym >= XKB_KEY_dead_grave && keysym <= XKB_KEY_dead_horn) {
    return Qt::Key_Dead_Grave + static_cast<int>(keysym - XKB_KEY_dead_grave);
  }
  const uint32_t character = xkb_keysym_to_utf32(keysym);
  // A keysym without a character converts to 0 and is refused here along with the control
  // characters. Above 0xffff the value would not fit the single QChar used below. "a" (0x61)
  // passes and becomes 0x41, Qt::Key_A.
  if (character < 0x20 || character == 0x7f || character > 0xffff) {
    return std::nullopt;
  }
  // Qt names a character's key by its upper case.
  return static_cast<int>(QChar(static_cast<char16_t>(character)).toUpper().unicode());
}

// Tells character keys from Qt's special ones such as Qt::Key_Escape, whose codes start at
// 0x01000000.
bool isCharacter(int key) {
  return key >= 0x20 && key <= 0xffff;
}

} // namespace

struct LayoutKeys::Keymaps {
  Context context;
  Context plainContext; // no names from the environment: the US reference stays US
  Keymap user;
  Keymap us;
  xkb_layout_index_t group = 0;
};

// What press() found. keysym always comes from the user's layout, while key and keyKeysym may come
// from the US one, so the two keysyms can differ.
struct LayoutKeys::Pressed {
  xkb_keysym_t keysym = XKB_KEY_NoSymbol;
  int key = 0;                               // Qt's code, 0 when Qt has none
  xkb_keysym_t keyKeysym = XKB_KEY_NoSymbol; // the keysym Qt's code stands for
  uint32_t modifiers = 0;                    // the stored bits left after producing the key
};

LayoutKeys::LayoutKeys(const KeyboardLayoutNames &names) : keymaps_(std::make_unique<Keymaps>()) {
  keymaps_->context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
  keymaps_->plainContext.reset(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
  keymaps_->user = makeKeymap(keymaps_->context.get(), names);
  KeyboardLayoutNames us;
  us.layout = QStringLiteral("us");
  keymaps_->us = makeKeymap(keymaps_->plainContext.get(), us);
  // A group the keymap does not have leaves 0, the first layout: "de,us" accepts 0 and 1, and 2
  // falls back to "de".
  if (keymaps_->user && names.group < xkb_keymap_num_layouts(keymaps_->user.get())) {
    keymaps_->group = names.group;
  }
}

LayoutKeys::~LayoutKeys() = default;

// Both keymaps are required, because press() turns to the US one whenever the user's gives no
// usable key.
bool LayoutKeys::valid() const {
  return keymaps_->user && keymaps_->us;
}

namespace {

struct Modifier {
  uint32_t stored;
  const char *xkbName;
};
// Pairs the stored bits with XKB's names. The index behind a name belongs to one keymap, so
// typed() looks it up each time.
constexpr std::array<Modifier, 4> modifierNames{{
    {ShortcutModifiers::shift, XKB_MOD_NAME_SHIFT},
    {ShortcutModifiers::control, XKB_MOD_NAME_CTRL},
    {ShortcutModifiers::option, XKB_MOD_NAME_ALT},
    {ShortcutModifiers::command, XKB_MOD_NAME_LOGO},
}};

// The keysym `code` types with the stored `modifiers` held and NumLock on, and the stored
// modifiers that went into typing it.
std::pair<xkb_keysym_t, uint32_t> typed(xkb_keymap *keymap, xkb_layout_index_t group, xkb_keycode_t code,
                                        uint32_t modifiers) {
  const State state(xkb_state_new(keymap));
  if (!state) {
    return {XKB_KEY_NoSymbol, 0};
  }
  xkb_mod_mask_t held = 0;
  for (const Modifier &modifier : modifierNames) {
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, modifier.xkbName);
    // A modifier the keymap lacks is left out; its invalid index must not reach the shift.
    if ((modifiers & modifier.stored) != 0 && index != XKB_MOD_INVALID) {
      held |= 1U << index;
    }
  }
  // With NumLock locked the keypad types digits instead of moving the cursor.
  const xkb_mod_index_t numLock = xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_NUM);
  const xkb_mod_mask_t locked = numLock != XKB_MOD_INVALID ? 1U << numLock : 0;
  // The arguments are the held, latched and locked modifiers, then the same three for the layout,
  // so the group is set as the locked layout.
  xkb_state_update_mask(state.get(), held, 0, locked, 0, 0, group);
  // A modifier is consumed when it helped choose the keysym. Ctrl+Shift+4 on a US layout types
  // dollar: Shift is consumed, Control is not.
  uint32_t consumed = 0;
  for (const Modifier &modifier : modifierNames) {
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, modifier.xkbName);
    if (index != XKB_MOD_INVALID &&
        xkb_state_mod_index_is_consumed2(state.get(), code, index, XKB_CONSUMED_MODE_GTK) == 1) {
      consumed |= modifier.stored;
    }
  }
  // xkbcommon can report a modifier as consumed although it is not held, so the mask keeps only
  // those of the shortcut.
  return {xkb_state_key_get_one_sym(state.get(), code), consumed & modifiers};
}

} // namespace

// The shared path of all three queries. Ctrl+Shift+4 on a US layout finds the 4 key, types dollar
// and returns key 0x24 with only Control left. None comes back when a keymap is missing, the
// stored key has no keysym, or no key types anything for it.
std::optional<LayoutKeys::Pressed> LayoutKeys::press(uint32_t keyCode, uint32_t modifiers) const {
  const std::optional<uint32_t> keysym = VirtualKeys::keysymFor(keyCode);
  if (!valid() || !keysym) {
    return std::nullopt;
  }
  xkb_keymap *user = keymaps_->user.get();
  std::optional<xkb_keycode_t> code = keyTyping(user, keymaps_->group, *keysym);
  if (!code) {
    // No key of the layout types it: the key in the US key's place.
    code = keyTyping(keymaps_->us.get(), 0, *keysym);
  }
  if (!code) {
    return std::nullopt;
  }
  // A code found in the US keymap is still typed on the user's: it stands for a key position, not
  // a character.
  auto [produced, consumed] = typed(user, keymaps_->group, *code, modifiers);
  if (produced == XKB_KEY_NoSymbol) {
    return std::nullopt;
  }
  std::optional<int> key = qtKey(produced);
  xkb_keysym_t keyKeysym = produced;
  // KWin reads a key whose layout types no Latin character as the US layout's.
  if (!key || (isCharacter(*key) && *key > 0xff)) {
    // On a Russian layout the A key types U+0444, upper case 0x424 and so above 0xff; the US
    // keymap gives "a" instead. The consumed modifiers must change together with the key. If the
    // US key has no Qt code either, the first result stays.
    const auto [latin, latinConsumed] = typed(keymaps_->us.get(), 0, *code, modifiers);
    if (const std::optional<int> latinKey = qtKey(latin)) {
      key = latinKey;
      keyKeysym = latin;
      consumed = latinConsumed;
    }
  }
  // Shift stays with a letter: Ctrl+Shift+A is not Ctrl+A.
  if (key && isCharacter(*key) && QChar(static_cast<char16_t>(*key)).isLetter()) {
    // Ctrl+Shift+A types "A" and consumes Shift. Giving Shift back and lowering the keysym yields
    // "a" with Control and Shift.
    consumed &= ~ShortcutModifiers::shift;
    keyKeysym = xkb_keysym_to_lower(keyKeysym);
  }
  // A key without a Qt code is stored as 0 rather than dropped, so producedKeysym() can still
  // answer for it.
  return Pressed{produced, key.value_or(0), keyKeysym, modifiers & ~consumed};
}

std::optional<uint32_t> LayoutKeys::producedKeysym(uint32_t keyCode, uint32_t modifiers) const {
  const std::optional<Pressed> pressed = press(keyCode, modifiers);
  return pressed ? std::optional<uint32_t>(pressed->keysym) : std::nullopt;
}

// Qt's modifier bits lie above its key codes, so both fit in one int: Ctrl+Shift+4 on a US layout
// gives Qt::ControlModifier | Qt::Key_Dollar.
std::optional<int> LayoutKeys::kglobalaccelKey(uint32_t keyCode, uint32_t modifiers) const {
  const std::optional<Pressed> pressed = press(keyCode, modifiers);
  if (!pressed || pressed->key == 0) {
    return std::nullopt;
  }
  int key = pressed->key;
  const std::array<std::pair<uint32_t, int>, 4> held{{
      {ShortcutModifiers::control, Qt::ControlModifier},
      {ShortcutModifiers::option, Qt::AltModifier},
      {ShortcutModifiers::shift, Qt::ShiftModifier},
      {ShortcutModifiers::command, Qt::MetaModifier},
  }};
  for (const auto &[bit, modifier] : held) {
    if ((pressed->modifiers & bit) != 0) {
      key |= modifier;
    }
  }
  return key;
}

// Gives none under the same conditions as kglobalaccelKey(), so both cover the same shortcuts.
std::optional<LayoutKeys::TypedKey> LayoutKeys::typedKey(uint32_t keyCode, uint32_t modifiers) const {
  const std::optional<Pressed> pressed = press(keyCode, modifiers);
  if (!pressed || pressed->key == 0) {
    return std::nullopt;
  }
  return TypedKey{pressed->keyKeysym, pressed->modifiers};
}
