// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/ShortcutBinder.h"

#include <QObject>
#include <QStringList>
#include <chrono>

// Global shortcuts through KDE Plasma's org.kde.kglobalaccel service, which Plasma's own
// programs use: each shortcut is an action of the component "vistel", registered and
// given its combination; kglobalaccel answers with the keys it set (none when another
// program holds them) and reports presses on the component.
class KGlobalAccelShortcuts : public QObject, public ShortcutBinder {
  Q_OBJECT

public:
  // Whether the session bus has kglobalaccel.
  static bool offered(std::chrono::milliseconds timeout);

  KGlobalAccelShortcuts();
  void bind(const std::vector<Shortcut> &shortcuts) override;

private Q_SLOTS:
  void shortcutPressed(const QString &component, const QString &action, qlonglong timestamp);

private: // NOLINT(readability-redundant-access-specifiers): Q_SLOTS is empty to the compiler, not to moc
  QStringList actionId(const Shortcut &shortcut) const;
  void listenToComponent();

  QStringList bound_;
  QString componentPath_;
};
