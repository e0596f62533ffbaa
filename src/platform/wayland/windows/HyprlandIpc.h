// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QPoint>
#include <QString>
#include <chrono>
#include <optional>

// Questions to Hyprland over its request socket: a command such as "j/clients" is written,
// Hyprland answers with JSON and closes. Each waits at most a short time; none is an answer
// when Hyprland does not run or does not answer in time.
class HyprlandIpc {
public:
  // The socket of the running Hyprland, from HYPRLAND_INSTANCE_SIGNATURE and
  // XDG_RUNTIME_DIR (or /tmp, where older versions keep it); empty outside Hyprland.
  static QString socketFromEnvironment();
  explicit HyprlandIpc(QString socketPath);

  std::optional<QJsonDocument> ask(const QByteArray &command,
                                   std::chrono::milliseconds timeout = std::chrono::milliseconds(500));
  // The pointer's place in Hyprland's logical space.
  std::optional<QPoint> cursorPosition();

private:
  QString socketPath_;
};
