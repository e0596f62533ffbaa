// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/linux/KeyboardLayoutNames.h"

#include <QObject>
#include <functional>

// The keyboard layout KDE Plasma types with: the layouts of its keyboard settings
// (kxkbrc) and, when there are several, the one KWin says is in use. Tells when the
// settings are applied again or KWin switches layouts.
class KdeKeyboardLayout : public QObject {
  Q_OBJECT

public:
  KdeKeyboardLayout();

  KeyboardLayoutNames names() const { return names_; }
  // The layouts a kxkbrc file holds; XKB's defaults when it has none or turns them off.
  static KeyboardLayoutNames fromConfiguration(const QString &path);

  std::function<void()> changed;

private Q_SLOTS:
  void reread();
  void switched(uint index);

private: // NOLINT(readability-redundant-access-specifiers): Q_SLOTS is empty to the compiler, not to moc
  void update(KeyboardLayoutNames names);

  KeyboardLayoutNames names_;
};
