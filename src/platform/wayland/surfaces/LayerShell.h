// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/client/ProtocolObject.h"
#include "platform/wayland/client/WaylandOutput.h"

#include <QObject>
#include <QPointF>
#include <QRect>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class DataDevice;
class LayerKeyboard;
class LayerPanel;
class QImage;
class QMimeData;
class WaylandConnection;
struct wl_compositor;
struct wl_cursor_theme;
struct wl_pointer;
struct wl_shm;
struct wl_surface;
struct zwlr_layer_shell_v1;

// The surfaces Qt cannot make on a Wayland session, on the application's own connection:
// panels and the flash as wlr-layer-shell surfaces. Its events are read on the main thread
// as they come; pointer events over a panel go to that panel, keys to the panel that has the
// keyboard.
class LayerShell : public QObject {
public:
  using Output = WaylandOutput;

  // Whether `connection`'s compositor offers what layer surfaces need; `why` says what not.
  static bool offeredBy(const WaylandConnection &connection, QString *why = nullptr);
  // The layer shell on `connection`, or null when it offers none (GNOME); `why` then says why.
  static std::unique_ptr<LayerShell> connect(std::shared_ptr<WaylandConnection> connection, QString *why = nullptr);
  ~LayerShell() override;
  LayerShell(const LayerShell &) = delete;
  LayerShell &operator=(const LayerShell &) = delete;

  bool usable() const;
  wl_compositor *compositor() const;
  wl_shm *shm() const;
  zwlr_layer_shell_v1 *layerShell() const { return layerShell_.get(); }
  const std::vector<std::unique_ptr<Output>> &outputs() const;
  // Sends what was asked for.
  void flush();

  // Pointer events over `surface` go to `panel` until it is forgotten.
  void route(wl_surface *surface, LayerPanel *panel);
  void forget(wl_surface *surface);
  // Drags `data` from `surface` to other applications, if the left button went down on it
  // and is held; `icon` follows the pointer, drawn at `scale`.
  void drag(wl_surface *surface, std::unique_ptr<QMimeData> data, const QImage &icon, int scale);

private:
  explicit LayerShell(std::shared_ptr<WaylandConnection> connection);
  void seatCapabilities(uint32_t capabilities);
  void seatKeyboard(uint32_t capabilities);
  void showCursor(uint32_t serial);
  LayerPanel *panelOf(wl_surface *surface) const;

  // Declared first: what is made on the connection goes before it.
  std::shared_ptr<WaylandConnection> connection_;
  ProtocolObject<zwlr_layer_shell_v1> layerShell_;
  ProtocolObject<wl_pointer> pointer_;
  std::unique_ptr<DataDevice> dataDevice_;
  std::unique_ptr<LayerKeyboard> keyboard_;
  std::unique_ptr<wl_cursor_theme, void (*)(wl_cursor_theme *)> cursorTheme_{nullptr, nullptr};
  ProtocolObject<wl_surface> cursorSurface_;
  std::map<wl_surface *, LayerPanel *> panels_;
  wl_surface *pointerFocus_ = nullptr;
  QPointF pointerAt_;
  // The press of the left button that holds the pointer now, on `pressedOn_`.
  wl_surface *pressedOn_ = nullptr;
  uint32_t pressSerial_ = 0;
};
