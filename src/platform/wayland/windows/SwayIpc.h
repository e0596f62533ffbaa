// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QJsonDocument>
#include <QRect>
#include <QString>
#include <chrono>
#include <optional>

// Questions to sway over its IPC socket ($SWAYSOCK, i3's protocol). Each waits at most a
// short time; none is an answer when sway does not run or does not answer in time.
class SwayIpc {
public:
  // The socket of the running sway, from the environment; empty outside sway.
  static QString socketFromEnvironment();
  explicit SwayIpc(QString socketPath);

  // The answer to one message (i3-ipc type number, e.g. 3 get_outputs, 4 get_tree).
  std::optional<QJsonDocument> ask(uint32_t type, std::chrono::milliseconds timeout = std::chrono::milliseconds(500));
  // The focused output's rectangle in logical compositor space: sway focuses the output
  // under the pointer as it moves.
  std::optional<QRect> focusedOutput();

  static constexpr uint32_t getOutputs = 3;
  static constexpr uint32_t getTree = 4;

private:
  QString socketPath_;
};
