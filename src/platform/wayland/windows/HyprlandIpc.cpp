// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/HyprlandIpc.h"

#include "platform/wayland/windows/JsonAnswer.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QLocalSocket>

namespace {

// Finds Hyprland's request socket and exchanges one command for one JSON answer per connection.
// socketFromEnvironment() gives the path, ask() connects, writes and reads until the other side
// closes, and cursorPosition() builds on ask(). An answer above this limit, 64 MiB, is given up,
// so a peer that keeps sending cannot fill the memory.
constexpr qsizetype largestAnswer = qsizetype(64) << 20;

} // namespace

QString HyprlandIpc::socketFromEnvironment() {
  const QString signature = qEnvironmentVariable("HYPRLAND_INSTANCE_SIGNATURE");
  // The signature names a folder: it must not lead anywhere else.
  if (signature.isEmpty() || signature.contains(QLatin1Char('/')) || signature.startsWith(QLatin1Char('.'))) {
    return {};
  }
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // The runtime folder goes first; /tmp is tried only when no socket exists there.
  for (const QString &base : {runtime, QStringLiteral("/tmp")}) {
    if (base.isEmpty()) {
      continue;
    }
    QString path = QStringLiteral("%1/hypr/%2/.socket.sock").arg(base, signature);
    if (QFileInfo::exists(path)) {
      return path;
    }
  }
  return {};
}

HyprlandIpc::HyprlandIpc(QString socketPath) : socketPath_(std::move(socketPath)) {}

std::optional<QJsonDocument> HyprlandIpc::ask(const QByteArray &command, std::chrono::milliseconds timeout) {
  if (socketPath_.isEmpty()) {
    return std::nullopt;
  }
  // One deadline covers connecting, writing and reading: if connecting takes 200 of 500 ms, 300
  // remain for the rest.
  const QDeadlineTimer deadline(timeout);
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
    return std::nullopt;
  }
  socket.write(command);
  if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
    return std::nullopt;
  }
  // The answer ends where Hyprland closes the connection.
  QByteArray answer;
  // Bytes can still be buffered after the connection has closed, so the loop also runs until they
  // are read.
  while (socket.state() == QLocalSocket::ConnectedState || socket.bytesAvailable() > 0) {
    answer += socket.readAll();
    if (answer.size() > largestAnswer) {
      return std::nullopt;
    }
    if (socket.state() != QLocalSocket::ConnectedState) {
      continue;
    }
    if (deadline.hasExpired()) {
      // A partial answer is thrown away, since its end never came.
      return std::nullopt;
    }
    socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
  }
  answer += socket.readAll();
  return jsonAnswer(answer);
}

std::optional<QPoint> HyprlandIpc::cursorPosition() {
  const std::optional<QJsonDocument> answer = ask("j/cursorpos");
  if (!answer || !answer->isObject()) {
    return std::nullopt;
  }
  const QJsonObject place = answer->object();
  // Checked first because toInt() would turn a missing coordinate into 0, which is a valid place.
  if (!place.value(QStringLiteral("x")).isDouble() || !place.value(QStringLiteral("y")).isDouble()) {
    return std::nullopt;
  }
  return QPoint(place.value(QStringLiteral("x")).toInt(), place.value(QStringLiteral("y")).toInt());
}
