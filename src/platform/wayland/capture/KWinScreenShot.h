// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <chrono>
#include <variant>

// KWin's org.kde.KWin.ScreenShot2 D-Bus interface: KWin writes the raw pixels into a pipe
// this side hands over with the call. KWin serves only programs whose desktop file lists
// the interface in X-KDE-DBUS-Restricted-Interfaces.
class KWinScreenShot {
public:
  struct Failure {
    bool refused = false; // KWin does not authorise this program
    QString text;
  };
  using Result = std::variant<QImage, Failure>;

  static constexpr const char *service = "org.kde.KWin.ScreenShot2";
  static constexpr const char *path = "/org/kde/KWin/ScreenShot2";
  static constexpr const char *interface = "org.kde.KWin.ScreenShot2";

  explicit KWinScreenShot(std::chrono::milliseconds timeout);

  // Whether KWin offers the interface on the session bus now.
  static bool offered();

  // One output by its name, at its device pixels.
  Result captureScreen(const QString &outputName, bool withCursor) const;
  // A rectangle in KWin's logical space, at the device pixels of the outputs under it.
  Result captureArea(const QRect &logical, bool withCursor) const;

private:
  Result call(const QString &method, QVariantList arguments, const QVariantMap &options) const;

  std::chrono::milliseconds timeout_;
};
