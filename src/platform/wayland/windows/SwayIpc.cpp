// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/SwayIpc.h"

#include "platform/wayland/windows/JsonAnswer.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocalSocket>
#include <QtEndian>
#include <array>
#include <cstring>

namespace {

// The six bytes that open each message in both directions.
constexpr std::array<char, 6> magic{'i', '3', '-', 'i', 'p', 'c'};
// 6 bytes of magic, 4 of payload length and 4 of message type, so the length sits at offset 6 and
// the type at offset 10.
constexpr qsizetype headerBytes = 14;

// Appends until the buffer holds the wanted size, and waits only when nothing is buffered. On a
// timeout or a closed socket it returns false and may leave part of the data in the buffer.
bool readExactly(QLocalSocket &socket, QByteArray &into, qsizetype bytes, const QDeadlineTimer &deadline) {
  while (into.size() < bytes) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
      return false;
    }
    into += socket.read(bytes - into.size());
  }
  return true;
}

} // namespace

QString SwayIpc::socketFromEnvironment() {
  return qEnvironmentVariable("SWAYSOCK");
}

SwayIpc::SwayIpc(QString socketPath) : socketPath_(std::move(socketPath)) {}

std::optional<QJsonDocument> SwayIpc::ask(uint32_t type, std::chrono::milliseconds timeout) {
  if (socketPath_.isEmpty()) {
    return std::nullopt;
  }
  // One deadline spans connecting, writing and both reads, so a slow step shortens the later ones
  // instead of each getting the full timeout.
  const QDeadlineTimer deadline(timeout);
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
    return std::nullopt;
  }
  QByteArray request(magic.data(), magic.size());
  // Length first, then type. The request has no payload, so type 4 gives the bytes 0 0 0 0 4 0 0
  // 0.
  std::array<char, 8> sizes{};
  qToLittleEndian<uint32_t>(0, sizes.data());
  qToLittleEndian<uint32_t>(type, sizes.data() + 4);
  request.append(sizes.data(), sizes.size());
  socket.write(request);
  if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
    return std::nullopt;
  }
  QByteArray header;
  if (!readExactly(socket, header, headerBytes, deadline) || std::memcmp(header.constData(), magic.data(), 6) != 0 ||
      qFromLittleEndian<uint32_t>(header.constData() + 10) != type) {
    return std::nullopt;
  }
  const auto length = static_cast<qsizetype>(qFromLittleEndian<uint32_t>(header.constData() + 6));
  QByteArray payload;
  // The length is checked before anything is read, so a reply claiming more than 64 MiB is dropped
  // without being buffered.
  if (length > (64 << 20) || !readExactly(socket, payload, length, deadline)) {
    return std::nullopt;
  }
  return jsonAnswer(payload);
}

std::optional<QRect> SwayIpc::focusedOutput() {
  const std::optional<QJsonDocument> outputs = ask(getOutputs);
  if (!outputs) {
    return std::nullopt;
  }
  for (const auto &value : outputs->array()) {
    const QJsonObject output = value.toObject();
    // A missing "focused" counts as false, a missing "active" as true.
    if (output.value(QStringLiteral("focused")).toBool() && output.value(QStringLiteral("active")).toBool(true)) {
      const QJsonObject rect = output.value(QStringLiteral("rect")).toObject();
      return QRect(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
                   rect.value(QStringLiteral("width")).toInt(), rect.value(QStringLiteral("height")).toInt());
    }
  }
  return std::nullopt;
}
