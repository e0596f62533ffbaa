// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <optional>

// A compositor's answer as JSON; none when it is not valid JSON.
inline std::optional<QJsonDocument> jsonAnswer(const QByteArray &bytes) {
  QJsonParseError error{};
  QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError) {
    return std::nullopt;
  }
  return document;
}
