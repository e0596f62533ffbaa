// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hotkeys/HotKeyAction.h"
#include "hotkeys/ShortcutTable.h"
#include "platform/ModifierFlags.h"

#include <gtest/gtest.h>

namespace {

using namespace ModifierFlags;

// The expected values sit in parallel arrays read with one index, so a new action needs an entry
// at the same position in each, and the size check must stay an ASSERT that stops before the loop
// could read past their ends. The key codes do not run in step with the digits: 23 is labelled 5
// while 22 is labelled 6.
TEST(HotKeyAction, CasesInOrderWithTheirVocabulary) {
  const auto &all = HotKeyAction::allCases();
  ASSERT_EQ(all.size(), 6U);
  const char *raw[] = {"area", "window", "fullscreen", "ocr", "repeatArea", "delayed"};
  const char *titles[] = {"Capture Area",        "Capture Window",   "Capture Screen",
                          "Recognize Text / QR", "Repeat Last Area", "Delayed Screenshot (3s)"};
  const char *symbols[] = {"rectangle.dashed",       "macwindow", "display", "text.viewfinder",
                           "arrow.counterclockwise", "timer"};
  const uint32_t keys[] = {21, 23, 20, 22, 26, 28};
  const char *labels[] = {"4", "5", "3", "6", "7", "8"};
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].rawValue(), raw[i]);
    EXPECT_EQ(all[i].id(), raw[i]);
    EXPECT_EQ(all[i].title(), titles[i]);
    EXPECT_EQ(all[i].symbol(), symbols[i]);
    // 4608 is 0x1200, the control bit 0x1000 plus the shift bit 0x0200, which is why the text on
    // the next line starts with Ctrl+Shift. Since equality covers the label, a wrong digit fails
    // here too.
    EXPECT_EQ(all[i].defaultCombo(), (KeyCombo{keys[i], 4608, labels[i]}));
    EXPECT_EQ(all[i].defaultCombo().text(LogoKeyName::super), QStringLiteral("Ctrl+Shift+") + labels[i]);
    EXPECT_EQ(HotKeyAction::fromRawValue(raw[i]), all[i]);
  }
}

// Raw values are matched exactly, and an empty or differently cased name gives no action instead
// of a near match.
TEST(HotKeyAction, RawValuesAreCaseSensitive) {
  EXPECT_FALSE(HotKeyAction::fromRawValue("Area"));
  EXPECT_FALSE(HotKeyAction::fromRawValue(""));
  EXPECT_FALSE(HotKeyAction::fromRawValue("repeatarea"));
}

struct LabelCase {
  uint32_t keyCode;
  // Nothing and an empty string are both possible here, and both fall through to the "Key N"
  // label: see codes 10 and 71.
  std::optional<QString> characters;
  uint64_t flags;
  const char *label;
};

// The key code is looked up first, so 96 is F5 even when the event carries "x", and 36 and 76 get
// different signs although both type a carriage return. Otherwise the typed characters are used in
// upper case ("a" gives "A"), and without them the label is "Key" and the number.
TEST(KeyCombo, LabelForKeyEvents) {
  const LabelCase cases[] = {
      {96, QString("x"), command, "F5"},
      {122, std::nullopt, 0, "F1"},
      {111, std::nullopt, 0, "F12"},
      {49, QString(" "), 0, "Space"},
      {36, QString("\r"), 0, "↩"},
      {48, QString("\t"), 0, "⇥"},
      {117, std::nullopt, 0, "⌦"},
      {123, std::nullopt, 0, "←"},
      {124, std::nullopt, 0, "→"},
      {125, std::nullopt, 0, "↓"},
      {126, std::nullopt, 0, "↑"},
      {0, QString("a"), shift, "A"},
      {21, QString("4"), control | shift, "4"},
      {71, QString(""), 0, "Key 71"},
      {10, std::nullopt, 0, "Key 10"},
      {105, std::nullopt, 0, "F13"},
      {90, std::nullopt, control, "F20"},
      {114, std::nullopt, 0, "Insert"},
      {115, std::nullopt, 0, "Home"},
      {121, std::nullopt, 0, "Page Down"},
      {76, QString("\r"), 0, "⌤"},
      {89, QString("7"), control, "7"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(KeyCombo::labelFor({c.keyCode, c.characters, c.flags}), QString::fromUtf8(c.label)) << c.keyCode;
  }
  // This pins how many entries there are, not which keys they stand for.
  EXPECT_EQ(KeyCombo::functionKeys().size(), 12U);
}

// Stored modifiers use their own bits, apart from the event flags: 0x1000 control, 0x0800 option,
// 0x0200 shift and 0x0100 command, which add up to 0x1B00. Caps lock has no stored bit and is
// dropped, so it cannot become part of a shortcut.
TEST(KeyCombo, ModifierConversionsBothWays) {
  EXPECT_EQ(KeyCombo::carbonModifiers(control | option | shift | command), 0x1B00U);
  EXPECT_EQ(KeyCombo::carbonModifiers(shift), 0x0200U);
  EXPECT_EQ(KeyCombo::carbonModifiers(capsLock), 0U);
  EXPECT_EQ(KeyCombo::carbonModifiers(capsLock | control), 0x1000U);
  // The round trip starts from the stored bits because the other direction loses caps lock and
  // would not return the same flags.
  for (uint32_t bits : {0x0U, 0x100U, 0x200U, 0x800U, 0x1000U, 0x1200U, 0x1B00U}) {
    EXPECT_EQ(KeyCombo::carbonModifiers(KeyCombo{0, bits, "A"}.eventModifiers()), bits);
  }
  // A fixed expectation beside the round trip: two conversions that swapped the same pair of bits
  // would still undo each other.
  EXPECT_EQ((KeyCombo{0, 0x1200, "4"}.eventModifiers()), control | shift);
}

TEST(KeyCombo, ModifiersInWordsInFixedOrderAsEachDesktopWritesThem) {
  const struct { // NOLINT(clang-analyzer-optin.performance.Padding): read as a table
    uint32_t modifiers;
    const char *label;
    LogoKeyName logoKey;
    QStringList names;
    const char *text;
  } cases[] = {
      {0x1B00, "A", LogoKeyName::super, {"Ctrl", "Alt", "Shift", "Super"}, "Ctrl+Alt+Shift+Super+A"},
      {0x1B00, "A", LogoKeyName::meta, {"Ctrl", "Alt", "Shift", "Meta"}, "Ctrl+Alt+Shift+Meta+A"},
      {0x1200, "4", LogoKeyName::meta, {"Ctrl", "Shift"}, "Ctrl+Shift+4"},
      {0x0900, "Space", LogoKeyName::super, {"Alt", "Super"}, "Alt+Super+Space"},
      {0x0100, "\u2190", LogoKeyName::meta, {"Meta"}, "Meta+\u2190"},
      {0, "F5", LogoKeyName::super, {}, "F5"},
  };
  for (const auto &c : cases) {
    // The key code is 0 in every row, so the text can come from nothing but the stored label and
    // the modifiers.
    const KeyCombo combo{0, c.modifiers, QString::fromUtf8(c.label)};
    SCOPED_TRACE(c.text);
    EXPECT_EQ(combo.modifierNames(c.logoKey), c.names);
    EXPECT_EQ(combo.text(c.logoKey), QString::fromUtf8(c.text));
  }
}

// A label of one character becomes its lower case, and the word "Space" becomes a real space.
// Longer labels such as "F5" have no equivalent, so callers must handle an empty result.
TEST(KeyCombo, KeyEquivalents) {
  EXPECT_EQ((KeyCombo{49, 0, "Space"}.keyEquivalent()), QString(" "));
  EXPECT_EQ((KeyCombo{21, 0, "4"}.keyEquivalent()), QString("4"));
  EXPECT_EQ((KeyCombo{0, 0, "A"}.keyEquivalent()), QString("a"));
  EXPECT_EQ((KeyCombo{36, 0, "↩"}.keyEquivalent()), QString::fromUtf8("↩"));
  EXPECT_FALSE((KeyCombo{96, 0, "F5"}.keyEquivalent()));
  EXPECT_FALSE((KeyCombo{71, 0, "Key 71"}.keyEquivalent()));
}

// The same keys with another label are a different combination, so a label that changes from "4"
// to "$" counts as a change.
TEST(KeyCombo, EqualityComparesLabelsToo) {
  EXPECT_EQ((KeyCombo{21, 4608, "4"}), (KeyCombo{21, 4608, "4"}));
  EXPECT_NE((KeyCombo{21, 4608, "4"}), (KeyCombo{21, 4608, "$"}));
  EXPECT_NE((KeyCombo{21, 4608, "4"}), (KeyCombo{21, 4096, "4"}));
}

// An unknown name is skipped when its combination is well formed: the first entry below is
// complete, and still only the ocr one is kept. The order of the fields inside an entry does not
// matter.
TEST(ShortcutTable, RoundTripsAndSkipsUnknownNames) {
  ComboTable table{{HotKeyAction::area, {21, 4608, "4"}}, {HotKeyAction::delayed, {96, 0, "F5"}}};
  EXPECT_EQ(ShortcutTable::decode(ShortcutTable::encode(table)), table);
  EXPECT_FALSE(ShortcutTable::encode(table).contains('\n'));
  const auto decoded = ShortcutTable::decode(
      R"({"label-less":{"keyCode":1,"modifiers":0,"label":"S"},"ocr":{"label":"6","modifiers":4608,"keyCode":22}})");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, (ComboTable{{HotKeyAction::ocr, {22, 4608, "6"}}}));
  // An empty object is a readable table without entries, which differs from the missing result
  // that unreadable data gives.
  EXPECT_EQ(ShortcutTable::decode("{}"), ComboTable{});
}

// All three fields are required with the right type, and key codes must be whole numbers that fit
// 32 bits. Even an entry with an unknown name spoils the table when its combination is incomplete,
// as the bogus row shows.
TEST(ShortcutTable, OneBadCombinationMakesTheWholeTableUnreadable) {
  const char *bad[] = {
      R"({"area":{"keyCode":21,"modifiers":4608}})",
      R"({"area":{"keyCode":21,"label":"4"}})",
      R"({"area":{"modifiers":4608,"label":"4"}})",
      R"({"area":{"keyCode":"21","modifiers":4608,"label":"4"}})",
      R"({"area":{"keyCode":21,"modifiers":4608,"label":4}})",
      R"({"area":{"keyCode":-1,"modifiers":4608,"label":"4"}})",
      R"({"area":{"keyCode":21.5,"modifiers":4608,"label":"4"}})",
      R"({"area":{"keyCode":4294967296,"modifiers":4608,"label":"4"}})",
      R"({"area":{"keyCode":21,"modifiers":4608,"label":"4"},"window":null})",
      R"({"bogus":{"keyCode":21,"modifiers":4608}})",
      R"([])",
      R"("text")",
      R"(not json)",
      "",
  };
  for (const char *data : bad) {
    EXPECT_FALSE(ShortcutTable::decode(data)) << data;
  }
  // 4294967295 is the largest 32-bit value and is accepted; 4294967296 in the list above is one
  // too many.
  EXPECT_TRUE(ShortcutTable::decode(R"({"area":{"keyCode":4294967295,"modifiers":0,"label":"4"}})"));
}

// Unlike decode, one bad entry does not cost the others. Known actions that cannot be read are
// reported as malformed, here area without its label and ocr as null, while an unknown name such
// as bogus lands in neither set.
TEST(ShortcutTable, EntriesAreReadOneByOne) {
  const auto entries = ShortcutTable::decodeEntries(
      R"({"area":{"keyCode":21,"modifiers":4608},"window":{"keyCode":23,"modifiers":4608,"label":"5"},)"
      R"("ocr":null,"bogus":7})");
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->combos, (ComboTable{{HotKeyAction::window, {23, 4608, "5"}}}));
  EXPECT_EQ(entries->malformed, (ActionSet{HotKeyAction::area, HotKeyAction::ocr}));
  // With no object at the top level there are no entries to sort out, so the whole result is
  // missing.
  for (const char *data : {"[]", "\"text\"", "not json", ""}) {
    EXPECT_FALSE(ShortcutTable::decodeEntries(data)) << data;
  }
}

} // namespace
