// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// A stored shortcut (virtual key code and modifier bits) written the ways Linux desktops
// read key bindings. None where the key has no name there.
namespace KeyBindingText {

// Compositors whose own configuration binds keys to commands.
enum class Compositor { sway, hyprland, river };
std::optional<Compositor> compositorNamed(const QString &name);

// The XKB keysym name of the key ("4", "F5", "bracketleft", "Print").
std::optional<QString> keyName(uint32_t keyCode);
// The trigger form the GlobalShortcuts portal takes as a preferred trigger:
// "CTRL+SHIFT+4", "LOGO+F5".
std::optional<QString> portalTrigger(uint32_t keyCode, uint32_t modifiers);
// The same form for a keysym as it is, not a stored key: "CTRL+dollar".
std::optional<QString> portalTriggerOfKeysym(uint32_t keysym, uint32_t modifiers);
// Qt's key code with its modifier bits, as kglobalaccel takes keys (Qt::CTRL | Qt::Key_4).
std::optional<int> qtKeyCode(uint32_t keyCode, uint32_t modifiers);
// GTK's accelerator form, as GNOME's key bindings store it: "<Control><Shift>4".
std::optional<QString> gtkAccelerator(uint32_t keyCode, uint32_t modifiers);

// A command line the shell reads back as exactly these words: each word that holds
// anything beyond letters, digits and -_./=:+,@% goes in single quotes.
QString shellCommand(const QStringList &words);
// One line of the compositor's configuration that runs `words` on the key:
// sway/i3 `bindsym` (`bindcode` for a digit, whose key is the same on every layout),
// Hyprland `bind`, river `riverctl map`.
std::optional<QString> configLine(Compositor compositor, uint32_t keyCode, uint32_t modifiers,
                                  const QStringList &words);

} // namespace KeyBindingText
