// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

// The grabber's own failures, in this order.
class GrabError {
  Q_DECLARE_TR_FUNCTIONS(GrabError)

public:
  enum Value : uint8_t { noDisplay, noWindow };

  constexpr GrabError(Value value) : value_(value) {} // NOLINT(google-explicit-constructor)
  constexpr operator Value() const { return value_; } // NOLINT(google-explicit-constructor)

  QString localizedDescription() const {
    return value_ == noDisplay ? tr("The display could not be found.") : tr("The window is no longer available.");
  }

private:
  Value value_;
};

// Why a grab failed: one of the grabber's own errors, or the capture service's failure
// passed on unchanged (then `error` is empty).
struct GrabFailure {
  std::optional<GrabError> error;
  QString localizedDescription;
};

// The captured bitmap, or why there is none.
using GrabResult = std::variant<QImage, GrabFailure>;
using GrabCompletion = std::function<void(GrabResult)>;
