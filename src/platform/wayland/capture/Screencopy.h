// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <chrono>
#include <memory>
#include <variant>
#include <vector>

// A connection of its own to the Wayland compositor, for reading what its outputs show
// through wlr-screencopy. Every request waits at most the time it is given; a compositor
// that went away or answers nothing gives an error text, never a picture.
class Screencopy {
public:
  struct Output {
    QString name;  // as the compositor names it (and Qt's QScreen::name())
    QRect logical; // the output's place in the compositor's logical space
  };
  using Result = std::variant<QImage, QString>;

  // The connection, or the reason there is none (no compositor, or one without screencopy).
  static std::variant<std::unique_ptr<Screencopy>, QString> connect(std::chrono::milliseconds timeout);
  ~Screencopy();
  Screencopy(const Screencopy &) = delete;
  Screencopy &operator=(const Screencopy &) = delete;

  // False once the compositor closed the connection or stopped answering.
  bool usable() const;
  std::vector<Output> outputs() const;
  // The pixels of `region` (logical, relative to the output's top-left) of the output
  // named `outputName`, at the output's device resolution, upright, 32 bits per pixel.
  Result capture(const QString &outputName, const QRect &region, bool withCursor, std::chrono::milliseconds timeout);
  // Starts copying the whole output named `outputName` for a capture that follows soon, so
  // that the compositor's work overlaps the caller's. The next capture takes this picture
  // when it shows what is asked for; otherwise it is dropped.
  void startEarly(const QString &outputName, bool withCursor, std::chrono::milliseconds timeout);

  // The text shown when a Wayland compositor offers no screencopy.
  static QString noScreencopyMessage();

private:
  class Impl;
  explicit Screencopy(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
