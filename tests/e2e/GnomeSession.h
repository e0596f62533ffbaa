// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TestSession.h"
#include "WaitUntil.h"

#include <QImage>
#include <QJsonObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A real GNOME desktop for end-to-end tests: GNOME Shell 43, headless (a virtual monitor,
// OpenGL on Mesa's software renderer), in a `dbus-run-session` of its own with a private
// system bus and a private 0700 runtime folder, as an unprivileged user when the tests run
// as root; gsd-media-keys runs GNOME's custom keybindings, and the screenshot portal comes
// up on demand as in a user's session. The tests' keys, pointer and reference pictures come
// through tools/gnome_remote.py, and tools/gnome_bus_log.py logs the notifications and key
// grabs on the bus. The desktop starts with its background picture, out of the overview,
// hot corners off and no screen blanking. Vistel's desktop file is installed in the
// temporary HOME. Everything started is ended by pid, the shell last; the folder is removed
// unless a test failed.
class GnomeSession : public TestSession {
public:
  struct Options {
    int width = 1920;
    int height = 1080;
    QImage background; // what the desktop shows behind everything, pixel for pixel
  };

  // Throws std::runtime_error when the shell does not come up.
  explicit GnomeSession(const Options &options);
  ~GnomeSession();
  GnomeSession(const GnomeSession &) = delete;
  GnomeSession &operator=(const GnomeSession &) = delete;

  // Whether this machine has GNOME Shell at all.
  static bool installed();

  QRect screen() const { return {0, 0, width_, height_}; }

  // `gdbus call --session` with `arguments`, on the session's bus.
  CommandResult call(const std::vector<std::string> &arguments) const;
  bool owned(const std::string &name) const;
  // `gsettings set SCHEMA KEY VALUE` (VALUE in GVariant text) and `gsettings get`.
  void setSetting(const std::string &schema, const std::string &key, const std::string &value) const;
  std::string setting(const std::string &schema, const std::string &key) const;
  void resetSetting(const std::string &schema, const std::string &key) const;

  // Keys (evdev codes, pressed in order and released in reverse) and the pointer, through
  // mutter's remote desktop session.
  void tap(const std::vector<uint32_t> &keys);
  void move(const QPoint &to);
  void click(const QPoint &at);
  void drag(const QPoint &from, const QPoint &to);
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
  void installDesktopFiles();
  void startShell(const Options &options);
  void startRemote();
  void startServices();
  void input(const std::string &commands);
  void tearDown(bool failed);

  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<ChildProcess> session_;
  ChildProcess *remote_ = nullptr;
  int marks_ = 0;
  int pictures_ = 0;
  size_t logMark_ = 0;
};
