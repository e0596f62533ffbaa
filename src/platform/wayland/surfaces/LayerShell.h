// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointF>
#include <QRect>
#include <QString>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

class DataDevice;
class LayerPanel;
class QImage;
class QMimeData;
class QSocketNotifier;
struct wl_compositor;
struct wl_cursor_theme;
struct wl_data_device_manager;
struct wl_display;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;

// A connection of the application's own to the compositor, for the surfaces Qt cannot
// make on a Wayland session: panels and the flash as wlr-layer-shell surfaces. Its events
// are read on the main thread as they come; pointer events over a panel go to that panel.
class LayerShell : public QObject {
public:
  struct Output {
    uint32_t globalName = 0;
    wl_output *output = nullptr;
    zxdg_output_v1 *xdgOutput = nullptr;
    QString name;
    QRect logical; // the output's place in the compositor's logical space
    int scale = 1;
  };

  // The connection, or null when no compositor answers or it offers no layer shell
  // (GNOME); `why` then says which.
  static std::unique_ptr<LayerShell> connect(QString *why = nullptr);
  ~LayerShell() override;
  LayerShell(const LayerShell &) = delete;
  LayerShell &operator=(const LayerShell &) = delete;

  bool usable() const;
  wl_compositor *compositor() const { return compositor_; }
  wl_shm *shm() const { return shm_; }
  zwlr_layer_shell_v1 *layerShell() const { return layerShell_; }
  const std::vector<std::unique_ptr<Output>> &outputs() const { return outputs_; }
  // Sends what was asked for.
  void flush();

  // Pointer events over `surface` go to `panel` until it is forgotten.
  void route(wl_surface *surface, LayerPanel *panel);
  void forget(wl_surface *surface);
  // Drags `data` from `surface` to other applications, if the left button went down on it
  // and is held; `icon` follows the pointer, drawn at `scale`.
  void drag(wl_surface *surface, std::unique_ptr<QMimeData> data, const QImage &icon, int scale);

private:
  LayerShell() = default;
  bool start(QString *why);
  void readEvents();
  void addOutput(uint32_t globalName, uint32_t version);
  void seatCapabilities(uint32_t capabilities);
  void showCursor(uint32_t serial);
  LayerPanel *panelOf(wl_surface *surface) const;

  wl_display *display_ = nullptr;
  wl_registry *registry_ = nullptr;
  wl_compositor *compositor_ = nullptr;
  wl_shm *shm_ = nullptr;
  zwlr_layer_shell_v1 *layerShell_ = nullptr;
  zxdg_output_manager_v1 *xdgOutputs_ = nullptr;
  wl_seat *seat_ = nullptr;
  wl_pointer *pointer_ = nullptr;
  wl_data_device_manager *dataDeviceManager_ = nullptr;
  std::unique_ptr<DataDevice> dataDevice_;
  wl_cursor_theme *cursorTheme_ = nullptr;
  wl_surface *cursorSurface_ = nullptr;
  QSocketNotifier *notifier_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
  std::map<wl_surface *, LayerPanel *> panels_;
  wl_surface *pointerFocus_ = nullptr;
  QPointF pointerAt_;
  // The press of the left button that holds the pointer now, on `pressedOn_`.
  wl_surface *pressedOn_ = nullptr;
  uint32_t pressSerial_ = 0;
};
