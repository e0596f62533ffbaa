// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/client/ShmBuffer.h"
#include "platform/wayland/surfaces/LayerPlacement.h"
#include "platform/wayland/surfaces/WidgetPointer.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <array>
#include <memory>

class LayerShell;
class QKeyEvent;
class QMimeData;
class QWidget;
struct wl_surface;
struct zwlr_layer_surface_v1;

// Shows a top-level widget as a layer surface of its own connection: the widget stays off
// the screen for Qt (it paints, but Qt maps nothing) and its pixels are drawn into shared
// memory whenever it changes, at its output's scale and the opacity asked for. It takes the
// keyboard only where asked to, from a click until the pointer leaves it, its keys then going to
// the widget's window; the pointer's events over its input area reach its widgets as Qt's own do.
// Lives as a child of the widget it shows.
class LayerPanel : public QObject {
  Q_OBJECT

public:
  enum class Layer { top, overlay };

  LayerPanel(QWidget &window, LayerShell &shell, Layer layer, bool clickThrough);
  ~LayerPanel() override;
  LayerPanel(const LayerPanel &) = delete;
  LayerPanel &operator=(const LayerPanel &) = delete;

  // The widget's frame in the compositor's logical space.
  void setGeometry(const QRect &geometry);
  // Where the pointer reaches the widget, in its coordinates.
  void setInputArea(const QRegion &area);
  // Whether a click gives the surface the keyboard, until the pointer leaves it.
  void setKeyboardWhenClicked(bool whenClicked) { keyboardWhenClicked_ = whenClicked; }
  // A button went down over the surface, or the pointer left it.
  void pointerPressed() { takeKeyboard(true); }
  void pointerLeft() { takeKeyboard(false); }
  // A key pressed or released while the surface has the keyboard.
  void key(QKeyEvent &event);
  bool mapped() const { return surface_ != nullptr; }
  // Takes the surface off the screen (it comes back when the widget shows again).
  void unmap();
  // How opaque the widget's pixels are drawn, 0…1.
  void setOpacity(double opacity);

  // The pointer over the surface.
  WidgetPointer &pointer() { return pointer_; }
  // Drags `data` out of the surface, as the left button held down on it began; `icon`
  // follows the pointer.
  void drag(std::unique_ptr<QMimeData> data, const QImage &icon);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
  // Shows the surface anew, where the widget's frame now lies.
  void remap();
  // Draws what changed since the render was queued.
  void renderQueued();

private: // NOLINT(readability-redundant-access-specifiers): Q_SLOTS is empty to the compiler, not to moc
  struct Buffer {
    std::unique_ptr<ShmBuffer> shm;
    bool busy = false;
  };

  void map();
  std::optional<LayerPlacement> placement() const;
  void place();
  void applyInputArea();
  void takeKeyboard(bool take);
  void scheduleRender();
  void render();
  Buffer *freeBuffer(const QSize &pixels);

  QWidget &window_;
  QPointer<LayerShell> shell_;
  Layer layer_;
  bool clickThrough_;
  bool keyboardWhenClicked_ = false;
  bool keyboardTaken_ = false;
  QRect geometry_;
  QRegion inputArea_;
  wl_surface *surface_ = nullptr;
  zwlr_layer_surface_v1 *layerSurface_ = nullptr;
  QString outputName_;
  int scale_ = 1;
  bool configured_ = false;
  bool dirty_ = false;
  bool renderQueued_ = false;
  double opacity_ = 1;
  std::array<Buffer, 2> buffers_{};
  QPointer<QObject> watchedHandle_;
  WidgetPointer pointer_;
};
