// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/linux/KdeKeyboardLayout.h"
#include "platform/wayland/shortcuts/ShortcutBinder.h"

#include <QObject>
#include <QStringList>
#include <chrono>
#include <memory>

// Global shortcuts through KDE Plasma's org.kde.kglobalaccel service, which Plasma's own
// programs use: each shortcut is an action of the component "vistel", registered and
// given its combination; kglobalaccel answers with the keys it set (none when another
// program holds them) and reports presses on the component. KWin matches a shortcut by the
// key the user's layout types (Shift+4 is "$" on a US layout), so each combination is
// given as that key, and given again when the layout changes.
class KGlobalAccelShortcuts : public QObject, public ShortcutBinder {
  Q_OBJECT

public:
  // Whether the session bus has kglobalaccel.
  static bool offered(std::chrono::milliseconds timeout);

  explicit KGlobalAccelShortcuts(std::unique_ptr<KdeKeyboardLayout> layout);
  void bind(const std::vector<Shortcut> &shortcuts) override;

private Q_SLOTS:
  void shortcutPressed(const QString &component, const QString &action, qlonglong timestamp);

private: // NOLINT(readability-redundant-access-specifiers): Q_SLOTS is empty to the compiler, not to moc
  QStringList actionId(const Shortcut &shortcut) const;
  void listenToComponent();

  std::unique_ptr<KdeKeyboardLayout> layout_;
  std::vector<Shortcut> shortcuts_;
  QStringList bound_;
  QString componentPath_;
};
