// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BusDesktopSession.h"

#include <QImage>
#include <QJsonObject>
#include <QPoint>
#include <QString>
#include <cstddef>
#include <string>
#include <vector>

// A real GNOME desktop for end-to-end tests: GNOME Shell 43 or 48, headless (a virtual monitor,
// OpenGL on Mesa's software renderer), in a session of its own (BusDesktopSession);
// gsd-media-keys runs GNOME's custom keybindings, and the screenshot portal comes up on
// demand as in a user's session. The tests' keys, pointer and reference pictures come
// through tools/gnome_remote.py, and tools/gnome_bus_log.py logs the notifications and key
// grabs on the bus. The desktop starts with its background picture, out of the overview,
// hot corners off and no screen blanking. Vistel's desktop file lets the shell show its
// notifications under Vistel's name and icon.
class GnomeSession : public BusDesktopSession {
public:
  struct Options {
    int width = 1920;
    int height = 1080;
    QImage background; // what the desktop shows behind everything, pixel for pixel
  };

  // Throws std::runtime_error when the shell does not come up.
  explicit GnomeSession(const Options &options);

  // Whether this machine has GNOME Shell at all.
  static bool installed();
  // The shell's major version: 43, 48.
  static int version();

  // `gsettings set SCHEMA KEY VALUE` (VALUE in GVariant text) and `gsettings get`.
  void setSetting(const std::string &schema, const std::string &key, const std::string &value) const;
  std::string setting(const std::string &schema, const std::string &key) const;
  void resetSetting(const std::string &schema, const std::string &key) const;

  // The pointer, through mutter's remote desktop session.
  void move(const QPoint &to);
  void click(const QPoint &at);
  // The stage as the shell shows it, without the pointer.
  QImage picture();

  // What the desktop's permission store holds as the user's answer for screenshots of
  // programs outside a sandbox: "yes", "no", or nothing (the portal asks).
  void storeScreenshotAnswer(const std::string &answer) const;
  void forgetScreenshotAnswer() const;

  // The bus log's entries of `kind` ("Notify", "ActionInvoked", …) since the mark.
  std::vector<QJsonObject> logged(const QString &kind) const;
  // Entries logged from now on are the ones logged() returns.
  void markLog();

  // Sets the keyboard layout as GNOME's keyboard settings do ("us", "de").
  void setKeyboardLayout(const std::string &layout) const;

private:
  void prepareFolder(const Options &options);
  void startShell(const Options &options);
  void startRemote();
  void startServices();

  int pictures_ = 0;
  size_t logMark_ = 0;
};
