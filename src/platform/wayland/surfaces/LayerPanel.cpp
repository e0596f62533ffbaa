// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/surfaces/LayerPanel.h"

#include "platform/wayland/surfaces/LayerPlacement.h"
#include "platform/wayland/surfaces/LayerShell.h"

#include "wlr-layer-shell-unstable-v1-client-protocol.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <wayland-client.h>

// Shows a widget as a layer surface while Qt keeps it off the screen itself. The event filter
// follows the widget: showing it maps the surface, hiding it unmaps it, and updates queue a
// render. The first commit carries no buffer; the compositor answers with a configure event, and
// only from then on does render() paint the widget into a shared-memory buffer and attach it.
// Geometry, opacity and input area are remembered while unmapped and take effect at the next map.
// A render that finds no free buffer leaves the panel dirty, and the buffer's release queues it
// again.
LayerPanel::LayerPanel(QWidget &window, LayerShell &shell, Layer layer, bool clickThrough)
    : QObject(&window), window_(window), shell_(&shell), layer_(layer), clickThrough_(clickThrough), pointer_(window) {
  // Qt keeps the widget visible and painting, and maps nothing of its own for it.
  window_.setAttribute(Qt::WA_DontShowOnScreen);
  window_.installEventFilter(this);
}

LayerPanel::~LayerPanel() {
  unmap();
}

void LayerPanel::setGeometry(const QRect &geometry) {
  if (geometry == geometry_) {
    return;
  }
  geometry_ = geometry;
  // Done even while unmapped, since map() does not set the pointer's origin.
  pointer_.setOrigin(geometry.topLeft());
  if (!mapped()) {
    return;
  }
  const std::optional<LayerPlacement> placement = this->placement();
  if (!placement || shell_->outputs()[placement->output]->name != outputName_) {
    // A layer surface stays on the output it was made for: make it anew on the other.
    unmap();
    map();
    return;
  }
  // Size and margins are only pending until the surface is committed, which the queued render
  // does.
  place();
  scheduleRender();
}

void LayerPanel::setInputArea(const QRegion &area) {
  inputArea_ = area;
  if (mapped() && !clickThrough_) {
    applyInputArea();
    scheduleRender();
  }
}

bool LayerPanel::eventFilter(QObject *watched, QEvent *event) {
  if (watched == &window_) {
    switch (event->type()) {
    case QEvent::Show:
      // The native window may not exist until the widget is shown, and may be another one at a
      // later show; each new handle gets the filter once.
      if (window_.windowHandle() != nullptr && watchedHandle_ != window_.windowHandle()) {
        watchedHandle_ = window_.windowHandle();
        watchedHandle_->installEventFilter(this);
      }
      map();
      break;
    case QEvent::Hide:
      unmap();
      break;
    case QEvent::UpdateRequest:
    case QEvent::Resize:
      scheduleRender();
      break;
    default:
      break;
    }
  } else if (watched == watchedHandle_ && event->type() == QEvent::UpdateRequest) {
    // Something in the widget changed: draw it after Qt's own update of it ran.
    scheduleRender();
  }
  // The filter only watches: Qt still handles every event itself.
  return false;
}

// Does nothing if already mapped, so repeated calls are harmless; it also gives up quietly while
// the shell is unusable, the widget hidden or the geometry on no output.
void LayerPanel::map() {
  if (mapped() || !shell_ || !shell_->usable() || !window_.isVisible()) {
    return;
  }
  const std::optional<LayerPlacement> placement = this->placement();
  if (!placement) {
    return;
  }
  const LayerShell::Output &output = *shell_->outputs()[placement->output];
  outputName_ = output.name;
  scale_ = output.bufferScale;
  surface_ = wl_compositor_create_surface(shell_->compositor());
  layerSurface_ = zwlr_layer_shell_v1_get_layer_surface(
      shell_->layerShell(), surface_, output.output.get(),
      layer_ == Layer::overlay ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_TOP, "vistel");
  static const zwlr_layer_surface_v1_listener listener{
      [](void *data, zwlr_layer_surface_v1 *surface, uint32_t serial, uint32_t, uint32_t) {
        auto *self = static_cast<LayerPanel *>(data);
        // The configure must be acknowledged before a buffer is committed; render() checks
        // configured_ for that reason.
        zwlr_layer_surface_v1_ack_configure(surface, serial);
        self->configured_ = true;
        self->render();
      },
      [](void *data, zwlr_layer_surface_v1 *) {
        // The compositor took it away (its output went): show it again where it can.
        auto *self = static_cast<LayerPanel *>(data);
        // Queued, because remap() destroys the very surface whose event is being handled.
        QMetaObject::invokeMethod(self, "remap", Qt::QueuedConnection);
      }};
  zwlr_layer_surface_v1_add_listener(layerSurface_, &listener, this);
  wl_surface_set_buffer_scale(surface_, scale_);
  // Margins count only from anchored edges, so with top and left anchored the two margins in
  // place() act as the position.
  zwlr_layer_surface_v1_set_anchor(layerSurface_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
  // Placed exactly where asked, whatever other surfaces keep free for themselves.
  zwlr_layer_surface_v1_set_exclusive_zone(layerSurface_, -1);
  zwlr_layer_surface_v1_set_keyboard_interactivity(layerSurface_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
  // The size has to be set before the first commit: a surface anchored to two adjoining edges may
  // not leave it to the compositor.
  place();
  applyInputArea();
  wl_surface_commit(surface_);
  shell_->route(surface_, this);
  shell_->flush();
}

void LayerPanel::setOpacity(double opacity) {
  if (opacity == opacity_) {
    return;
  }
  opacity_ = opacity;
  if (mapped()) {
    scheduleRender();
  }
}

// Ignored until the first configure has come, and when nothing would change. unmap() resets the
// flag, as a new surface starts without the keyboard.
void LayerPanel::takeKeyboard(bool take) {
  if (!keyboardWhenClicked_ || !mapped() || !configured_ || take == keyboardTaken_) {
    return;
  }
  keyboardTaken_ = take;
  // Exclusive, not on demand: every compositor then gives the keyboard at once (sway 1.7
  // would give an on-demand surface the keyboard as soon as it shows, and keep it there).
  zwlr_layer_surface_v1_set_keyboard_interactivity(layerSurface_,
                                                   take ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                                                        : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
  wl_surface_commit(surface_);
  shell_->flush();
}

// Goes to the native window rather than the widget, so that Qt passes it on to whichever child has
// the focus.
void LayerPanel::key(QKeyEvent &event) {
  if (QWindow *handle = window_.windowHandle()) {
    QCoreApplication::sendEvent(handle, &event);
  }
}

void LayerPanel::drag(std::unique_ptr<QMimeData> data, const QImage &icon) {
  if (mapped() && shell_) {
    shell_->drag(surface_, std::move(data), icon, scale_);
  }
}

// The shell forgets the surface before it is destroyed, and the layer surface goes before the
// wl_surface it gives a role to.
void LayerPanel::unmap() {
  if (!mapped() || !shell_) {
    return;
  }
  shell_->forget(surface_);
  // No leave event can come for a destroyed surface, so a hover or a held button is ended here.
  if (pointer_.buttons() != Qt::NoButton || window_.underMouse()) {
    pointer_.left();
  }
  zwlr_layer_surface_v1_destroy(layerSurface_);
  wl_surface_destroy(surface_);
  layerSurface_ = nullptr;
  surface_ = nullptr;
  for (Buffer &buffer : buffers_) {
    buffer = Buffer{};
  }
  // The next surface must wait for a configure event of its own before it is drawn.
  configured_ = false;
  keyboardTaken_ = false;
  shell_->flush();
}

// The rectangles keep the order of the shell's outputs, so the placement's output number is also
// an index into that list.
std::optional<LayerPlacement> LayerPanel::placement() const {
  std::vector<QRect> outputs;
  for (const auto &output : shell_->outputs()) {
    outputs.push_back(output->logical);
  }
  return LayerPlacement::of(geometry_, outputs);
}

void LayerPanel::remap() {
  unmap();
  map();
}

void LayerPanel::place() {
  const std::optional<LayerPlacement> placement = this->placement();
  if (!placement) {
    return;
  }
  // Zero would ask the compositor to choose the size, so a width of 0 is sent as 1.
  zwlr_layer_surface_v1_set_size(layerSurface_, uint32_t(std::max(1, placement->size.width())),
                                 uint32_t(std::max(1, placement->size.height())));
  zwlr_layer_surface_v1_set_margin(layerSurface_, placement->top, 0, 0, placement->left);
}

void LayerPanel::applyInputArea() {
  // An empty region lets all input through, whereas no region at all would take input on the whole
  // surface; so a click-through panel sets one too. The compositor copies it, and it can be
  // destroyed at once.
  wl_region *region = wl_compositor_create_region(shell_->compositor());
  if (!clickThrough_) {
    for (const QRect &rect : inputArea_) {
      wl_region_add(region, rect.x(), rect.y(), rect.width(), rect.height());
    }
  }
  wl_surface_set_input_region(surface_, region);
  wl_region_destroy(region);
}

// Several changes in one turn share one queued render. While unmapped only the dirty mark is set.
void LayerPanel::scheduleRender() {
  dirty_ = true;
  if (renderQueued_ || !mapped()) {
    return;
  }
  renderQueued_ = true;
  QMetaObject::invokeMethod(this, "renderQueued", Qt::QueuedConnection);
}

void LayerPanel::renderQueued() {
  // Cleared before drawing, so that a change made during the render can queue another.
  renderQueued_ = false;
  if (dirty_) {
    render();
  }
}

void LayerPanel::render() {
  // Set first so that each early return below leaves the drawing owed; only a commit clears it.
  dirty_ = true;
  if (!mapped() || !configured_ || window_.size().isEmpty()) {
    return;
  }
  // A 300 by 40 window at scale 2 needs a buffer of 600 by 80 pixels.
  const QSize pixels = window_.size() * scale_;
  Buffer *buffer = freeBuffer(pixels);
  if (buffer == nullptr) {
    return; // both are still shown: drawn again when one comes back
  }
  // The widget is drawn whole into an image of its own, and the opacity is applied once to the
  // result; overlapping children do not show through each other.
  QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
  drawn.setDevicePixelRatio(scale_);
  drawn.fill(Qt::transparent);
  window_.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
  // Back to 1 so that the copy is pixel for pixel: at ratio 2 the painter would draw the 600 by 80
  // image as 300 by 40.
  drawn.setDevicePixelRatio(1);
  QImage target = buffer->shm->image();
  target.fill(Qt::transparent);
  {
    QPainter painter(&target);
    painter.setOpacity(opacity_);
    painter.drawImage(QPoint(0, 0), drawn);
  }
  wl_surface_attach(surface_, buffer->shm->buffer(), 0, 0);
  // Damage is given in surface coordinates, hence the window's size and not the pixel size.
  wl_surface_damage(surface_, 0, 0, window_.width(), window_.height());
  wl_surface_commit(surface_);
  // The compositor may read the buffer until it releases it, so nothing may draw into it before
  // then.
  buffer->busy = true;
  shell_->flush();
  dirty_ = false;
}

// Reuses an idle buffer of the right size and replaces an idle one of another size, as after a
// resize. Gives null when none is idle or a new one cannot be made.
LayerPanel::Buffer *LayerPanel::freeBuffer(const QSize &pixels) {
  for (Buffer &buffer : buffers_) {
    if (buffer.busy) {
      continue;
    }
    if (buffer.shm && buffer.shm->pixels() == pixels) {
      return &buffer;
    }
    buffer.shm = ShmBuffer::make(shell_->shm(), pixels);
    if (!buffer.shm) {
      return nullptr;
    }
    static const wl_buffer_listener listener{[](void *data, wl_buffer *released) {
      auto *self = static_cast<LayerPanel *>(data);
      for (Buffer &candidate : self->buffers_) {
        if (candidate.shm && candidate.shm->buffer() == released) {
          candidate.busy = false;
        }
      }
      // A render that found no idle buffer is made up for here.
      if (self->dirty_) {
        self->scheduleRender();
      }
    }};
    wl_buffer_add_listener(buffer.shm->buffer(), &listener, this);
    return &buffer;
  }
  return nullptr;
}
