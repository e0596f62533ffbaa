// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Clipboard.h"

#include <QSocketNotifier>
#include <map>
#include <memory>

class DragPayload;
class QMimeData;
struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_data_control_device_v1;
struct zwlr_data_control_manager_v1;
struct zwlr_data_control_source_v1;

// The clipboard through wlr-data-control (sway, Hyprland, KWin and other wlroots
// compositors): the selection is set for the seat whether or not a window of Vistel has
// the keyboard, which a capture from a shortcut never has. Other programs read it from
// this process while it runs, until one of them takes the clipboard. Where the
// connection is lost, writes go to `fallback`.
class DataControlClipboard : public Clipboard {
public:
  // Null when no compositor answers or it offers no data control (GNOME).
  static std::unique_ptr<DataControlClipboard> connect(std::unique_ptr<Clipboard> fallback);
  ~DataControlClipboard() override;
  DataControlClipboard(const DataControlClipboard &) = delete;
  DataControlClipboard &operator=(const DataControlClipboard &) = delete;

  void writeData(const std::vector<Representation> &representations) override;
  void writeText(const QString &text) override;
  void writeImage(const QImage &image) override;
  void writeEncodedImage(const QString &type, const QByteArray &data) override;

private:
  explicit DataControlClipboard(std::unique_ptr<Clipboard> fallback);
  bool start();
  bool usable() const;
  // Makes `content` the selection; false when it cannot, and nothing was offered.
  bool offer(std::unique_ptr<QMimeData> content);
  void readEvents();

  static void send(void *data, zwlr_data_control_source_v1 *source, const char *mimeType, int32_t fd);
  static void cancelled(void *data, zwlr_data_control_source_v1 *source);

  std::unique_ptr<Clipboard> fallback_;
  wl_display *display_ = nullptr;
  wl_registry *registry_ = nullptr;
  wl_seat *seat_ = nullptr;
  zwlr_data_control_manager_v1 *manager_ = nullptr;
  zwlr_data_control_device_v1 *device_ = nullptr;
  std::unique_ptr<QSocketNotifier> notifier_;
  // Each selection offered and not yet replaced, with what it hands out.
  std::map<zwlr_data_control_source_v1 *, std::unique_ptr<DragPayload>> sources_;
};
