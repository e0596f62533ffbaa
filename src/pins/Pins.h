// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Clipboard;
class PictureDecoder;
class PinWindow;
class Pointer;
class Screens;
class Surfaces;

// The pictures pinned above the windows, as many as the user likes: each new one on the
// screen under the pointer, centred, a little below and right of the one pinned before.
class Pins : public QObject {
  Q_OBJECT

public:
  struct Services {
    Surfaces &surfaces;
    Clipboard &clipboard;
    Screens &screens;
    Pointer &pointer;
    PictureDecoder &pictureDecoder;
  };
  // How far each pin lies from the one pinned before it, in points.
  static constexpr double cascade = 24;

  explicit Pins(Services services);
  ~Pins() override;

  // Pins `picture`, its pixels shown one to one on the screen's pixels.
  void pin(const QImage &picture);
  // Pins the picture in the file at `path`; the sentence that says why when it cannot.
  std::optional<QString> pinFile(const QString &path);
  const std::vector<PinWindow *> &windows() const { return windows_; }

  // When the last pin has closed.
  std::function<void()> onLastClosed;

private:
  Services services_;
  std::vector<PinWindow *> windows_;
  // Pinned since the last time none was open: where the next one goes.
  int placed_ = 0;
};
