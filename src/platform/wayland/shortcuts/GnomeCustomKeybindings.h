// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/shortcuts/ShortcutBinder.h"

#include <QStringList>
#include <optional>

// GNOME before its global shortcuts portal: with the user's consent, each shortcut is one of
// GNOME's custom keybindings (org.gnome.settings-daemon.plugins.media-keys), running the
// program with the shortcut's word; GNOME runs it, and the running instance performs the
// action. Vistel's entries are recognised by their paths; the user's own stay as they are.
// Written through GIO's GSettings, so any GSettings backend serves.
class GnomeCustomKeybindings : public ShortcutBinder {
public:
  // Whether GNOME's key binding schema is installed.
  static bool offered();

  explicit GnomeCustomKeybindings(QString program);
  void bind(const std::vector<Shortcut> &shortcuts) override;
  QString consentDesktop() const override { return QStringLiteral("GNOME"); }
  bool consented() const override;
  void setConsent(bool consent) override;

  // The settings path of one of Vistel's entries.
  static QString pathFor(const QString &name);

private:
  static QStringList storedPaths();
  bool write(const QStringList &paths, const std::vector<Shortcut> &shortcuts);

  QString program_;
  std::vector<Shortcut> wanted_;
};
