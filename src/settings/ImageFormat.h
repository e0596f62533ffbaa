// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>
#include <optional>

// The image format of saved and copied captures.
class ImageFormat {
public:
  // The numeric values matter: the capture tab casts a format to a picker index and looks a picked
  // index up in allCases(), so png must stay 0 and jpeg 1, in the same order in both places.
  enum Value : uint8_t { png, jpeg };

  constexpr ImageFormat(Value value) : value_(value) {} // NOLINT(google-explicit-constructor)
  constexpr operator Value() const { return value_; }   // NOLINT(google-explicit-constructor)

  static constexpr std::array<Value, 2> allCases() { return {png, jpeg}; }
  // Matching is exact and case-sensitive, so "PNG" and "jpg" both give nullopt; the raw value is
  // "jpeg" although the file extension is "jpg".
  static std::optional<ImageFormat> fromRawValue(const QString &rawValue) {
    if (rawValue == QLatin1String("png")) {
      return ImageFormat(png);
    }
    if (rawValue == QLatin1String("jpeg")) {
      return ImageFormat(jpeg);
    }
    return std::nullopt;
  }

  QString rawValue() const { return value_ == png ? QStringLiteral("png") : QStringLiteral("jpeg"); }
  QString id() const { return rawValue(); }
  QString title() const { return value_ == png ? QStringLiteral("PNG") : QStringLiteral("JPEG"); }
  QString fileExtension() const { return value_ == png ? QStringLiteral("png") : QStringLiteral("jpg"); }

private:
  Value value_;
};
