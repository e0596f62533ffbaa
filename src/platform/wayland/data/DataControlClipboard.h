// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Clipboard.h"

#include "platform/wayland/client/ProtocolObject.h"

#include <map>
#include <memory>

class DragPayload;
class QMimeData;
class WaylandConnection;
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
  // Null when no compositor answered on `connection` or it offers no data control (GNOME).
  static std::unique_ptr<DataControlClipboard> connect(std::shared_ptr<WaylandConnection> connection,
                                                       std::unique_ptr<Clipboard> fallback);
  ~DataControlClipboard() override;
  DataControlClipboard(const DataControlClipboard &) = delete;
  DataControlClipboard &operator=(const DataControlClipboard &) = delete;

  void writeData(const std::vector<Representation> &representations) override;
  void writeText(const QString &text) override;
  void writeImage(const QImage &image) override;
  void writeEncodedImage(const QString &type, const QByteArray &data) override;
  void whenReleased(std::function<void()> released) override;

private:
  DataControlClipboard(std::shared_ptr<WaylandConnection> connection, std::unique_ptr<Clipboard> fallback);
  bool start();
  bool usable() const;
  // Makes `content` the selection; false when it cannot, and nothing was offered.
  bool offer(std::unique_ptr<QMimeData> content);

  static void send(void *data, zwlr_data_control_source_v1 *source, const char *mimeType, int32_t fd);
  static void cancelled(void *data, zwlr_data_control_source_v1 *source);

  std::unique_ptr<Clipboard> fallback_;
  // Declared first: what is made on the connection goes before it.
  std::shared_ptr<WaylandConnection> connection_;
  ProtocolObject<zwlr_data_control_manager_v1> manager_;
  ProtocolObject<zwlr_data_control_device_v1> device_;
  // Each selection offered and not yet replaced, with what it hands out.
  std::map<zwlr_data_control_source_v1 *, std::unique_ptr<DragPayload>> sources_;
  // Told once the last selection offered here has been replaced.
  std::function<void()> released_;
};
