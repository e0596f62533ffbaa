// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/LayoutKeys.h"
#include "platform/KeyCodes.h"
#include "platform/linux/KdeKeyboardLayout.h"
#include "platform/linux/KeyBindingText.h"

#include <QFile>
#include <QTemporaryDir>
#include <Qt>
#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

constexpr uint32_t ctrl = ShortcutModifiers::control;
constexpr uint32_t shift = ShortcutModifiers::shift;
constexpr uint32_t alt = ShortcutModifiers::option;
constexpr int control = Qt::ControlModifier;
constexpr int shifted = Qt::ShiftModifier;
constexpr int alted = Qt::AltModifier;

// Stored key codes (US key positions) used below.
constexpr uint32_t keyA = 0;
constexpr uint32_t keyZ = 6;
constexpr uint32_t keyQ = 12;
constexpr uint32_t keyY = 16;
constexpr uint32_t digit1 = 18;
constexpr uint32_t digit3 = KeyCodes::digit3;
constexpr uint32_t digit4 = KeyCodes::digit4;
constexpr uint32_t digit7 = KeyCodes::digit7;
constexpr uint32_t minus = 27;
constexpr uint32_t slash = 44;
constexpr uint32_t keyM = 46;
constexpr uint32_t keypadPlus = 69;
constexpr uint32_t keypad1 = 83;

struct Case {
  const char *layout;
  uint32_t keyCode;
  uint32_t modifiers;
  int kglobalaccel;    // what KWin hands kglobalaccel for these keys
  uint32_t produced;   // the keysym they type
  const char *trigger; // the portal's trigger for the same key, as Plasma's portal reads it
};

// What a stored combination types on each layout, as KWin matches it: Shift goes into the
// character it types (and stays with letters); the key is the one that types the stored
// character unshifted or shifted, else the one in the US key's place.
const Case cases[] = {
    // Shift with a digit: the character above it.
    {"us", digit4, ctrl | shift, control | Qt::Key_Dollar, XKB_KEY_dollar, "CTRL+dollar"},
    {"de", digit4, ctrl | shift, control | Qt::Key_Dollar, XKB_KEY_dollar, "CTRL+dollar"},
    {"fr", digit4, ctrl | shift, control | Qt::Key_4, XKB_KEY_4, "CTRL+4"},
    {"us", digit1, ctrl | shift, control | Qt::Key_Exclam, XKB_KEY_exclam, "CTRL+exclam"},
    {"de", digit3, ctrl | shift, control | Qt::Key_section, XKB_KEY_section, "CTRL+section"},
    {"de", digit7, ctrl | shift, control | Qt::Key_Slash, XKB_KEY_slash, "CTRL+slash"},
    {"fr", digit1, ctrl | shift, control | Qt::Key_1, XKB_KEY_1, "CTRL+1"},
    // A French digit needs Shift: without it, the key types what it shows unshifted.
    {"fr", digit4, ctrl, control | Qt::Key_Apostrophe, XKB_KEY_apostrophe, "CTRL+apostrophe"},
    // Shift with a symbol.
    {"us", slash, ctrl | shift, control | Qt::Key_Question, XKB_KEY_question, "CTRL+question"},
    {"de", slash, ctrl | shift, control | Qt::Key_Slash, XKB_KEY_slash, "CTRL+slash"},
    {"fr", slash, ctrl | shift, control | Qt::Key_Slash, XKB_KEY_slash, "CTRL+slash"},
    {"us", minus, ctrl | shift, control | Qt::Key_Underscore, XKB_KEY_underscore, "CTRL+underscore"},
    {"de", minus, ctrl | shift, control | Qt::Key_Underscore, XKB_KEY_underscore, "CTRL+underscore"},
    // Letters keep Shift, on the key that shows them.
    {"us", keyA, ctrl | shift, control | shifted | Qt::Key_A, XKB_KEY_A, "CTRL+SHIFT+a"},
    {"us", keyA, ctrl, control | Qt::Key_A, XKB_KEY_a, "CTRL+a"},
    {"de", keyZ, ctrl | shift, control | shifted | Qt::Key_Z, XKB_KEY_Z, "CTRL+SHIFT+z"},
    {"de", keyY, ctrl | alt, control | alted | Qt::Key_Y, XKB_KEY_y, "CTRL+ALT+y"},
    {"fr", keyA, ctrl | shift, control | shifted | Qt::Key_A, XKB_KEY_A, "CTRL+SHIFT+a"},
    {"fr", keyQ, ctrl | shift, control | shifted | Qt::Key_Q, XKB_KEY_Q, "CTRL+SHIFT+q"},
    {"fr", keyM, ctrl | shift, control | shifted | Qt::Key_M, XKB_KEY_M, "CTRL+SHIFT+m"},
    // A layout without Latin letters: KWin reads the key as the US layout's.
    {"ru", keyA, ctrl | shift, control | shifted | Qt::Key_A, XKB_KEY_Cyrillic_EF, "CTRL+SHIFT+a"},
    // F-keys keep Shift.
    {"us", KeyCodes::f5, ctrl | shift, control | shifted | Qt::Key_F5, XKB_KEY_F5, "CTRL+SHIFT+F5"},
    {"de", KeyCodes::f5, 0, Qt::Key_F5, XKB_KEY_F5, "F5"},
    {"fr", KeyCodes::f12, alt, alted | Qt::Key_F12, XKB_KEY_F12, "ALT+F12"},
    // The keypad, with NumLock on, and without the keypad bit KWin leaves out.
    {"us", keypad1, ctrl, control | Qt::Key_1, XKB_KEY_KP_1, "CTRL+KP_1"},
    {"de", keypad1, ctrl, control | Qt::Key_1, XKB_KEY_KP_1, "CTRL+KP_1"},
    {"fr", keypadPlus, ctrl, control | Qt::Key_Plus, XKB_KEY_KP_Add, "CTRL+KP_Add"},
    {"us", KeyCodes::keypadEnter, ctrl, control | Qt::Key_Enter, XKB_KEY_KP_Enter, "CTRL+KP_Enter"},
};

class LayoutKeysTest : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutKeysTest, GivesWhatTheLayoutTypes) {
  const Case &c = GetParam();
  KeyboardLayoutNames names;
  names.layout = QString::fromLatin1(c.layout);
  const LayoutKeys keys(names);
  ASSERT_TRUE(keys.valid());
  EXPECT_EQ(keys.kglobalaccelKey(c.keyCode, c.modifiers), c.kglobalaccel)
      << c.layout << " " << c.keyCode << " " << std::hex << c.modifiers;
  EXPECT_EQ(keys.producedKeysym(c.keyCode, c.modifiers), c.produced)
      << c.layout << " " << c.keyCode << " " << std::hex << c.modifiers;
  const std::optional<LayoutKeys::TypedKey> typed = keys.typedKey(c.keyCode, c.modifiers);
  ASSERT_TRUE(typed);
  EXPECT_EQ(KeyBindingText::portalTriggerOfKeysym(typed->keysym, typed->modifiers), QString::fromLatin1(c.trigger))
      << c.layout << " " << c.keyCode << " " << std::hex << c.modifiers;
}

INSTANTIATE_TEST_SUITE_P(UsGermanFrench, LayoutKeysTest, ::testing::ValuesIn(cases));

// With several layouts, the one in use counts.
TEST(LayoutKeys, FollowsTheLayoutInUse) {
  KeyboardLayoutNames names;
  names.layout = QStringLiteral("us,fr");
  names.variant = QStringLiteral(",");
  EXPECT_EQ(LayoutKeys(names).kglobalaccelKey(digit4, ctrl | shift), control | Qt::Key_Dollar);
  names.group = 1;
  EXPECT_EQ(LayoutKeys(names).kglobalaccelKey(digit4, ctrl | shift), control | Qt::Key_4);
}

// A layout XKB does not know gives no keys, and a key without a name none either.
TEST(LayoutKeys, UnknownLayoutOrKeyGivesNothing) {
  KeyboardLayoutNames names;
  names.layout = QStringLiteral("no-such-layout");
  EXPECT_FALSE(LayoutKeys(names).valid());
  EXPECT_EQ(LayoutKeys(names).kglobalaccelKey(digit4, ctrl | shift), std::nullopt);
  names.layout = QStringLiteral("us");
  constexpr uint32_t isoSection = 10;
  EXPECT_EQ(LayoutKeys(names).kglobalaccelKey(isoSection, ctrl), std::nullopt);
}

// Plasma's keyboard settings as kxkbrc holds them; off, or missing, means XKB's defaults.
TEST(KdeKeyboardLayout, ReadsTheKeyboardSettings) {
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("kxkbrc"));
  const auto write = [&](const char *text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  };
  write("[Layout]\nLayoutList=de,us\nVariantList=nodeadkeys,\nModel=pc105\nOptions=caps:ctrl_modifier\nUse=true\n");
  KeyboardLayoutNames names = KdeKeyboardLayout::fromConfiguration(path);
  EXPECT_EQ(names.layout, QStringLiteral("de,us"));
  EXPECT_EQ(names.variant, QStringLiteral("nodeadkeys,"));
  EXPECT_EQ(names.model, QStringLiteral("pc105"));
  EXPECT_EQ(names.options, QStringLiteral("caps:ctrl_modifier"));
  write("[Layout]\nLayoutList=fr\nUse=true\n");
  EXPECT_EQ(KdeKeyboardLayout::fromConfiguration(path).layout, QStringLiteral("fr"));
  write("[Layout]\nLayoutList=fr\nUse=false\n");
  EXPECT_EQ(KdeKeyboardLayout::fromConfiguration(path), KeyboardLayoutNames{});
  EXPECT_EQ(KdeKeyboardLayout::fromConfiguration(folder.filePath(QStringLiteral("missing"))), KeyboardLayoutNames{});
}

} // namespace
