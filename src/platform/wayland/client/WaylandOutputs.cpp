// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/client/WaylandOutputs.h"

#include "xdg-output-unstable-v1-client-protocol.h"

#include <algorithm>
#include <wayland-client.h>

namespace {

// Keeps one record per wl_output and lets the compositor's events fill it in: wl_output gives the
// current mode, transform and whole scale, xdg-output the name and logical place. The listeners
// get the record's address as their data, so records live on the heap and stay put while the
// vector grows. The xdg-output manager and the outputs may come in either order, as both paths end
// in describe.
WaylandOutput &outputOf(void *data) {
  return *static_cast<WaylandOutput *>(data);
}

} // namespace

void WaylandOutputs::setDescriber(ProtocolObject<zxdg_output_manager_v1> manager) {
  manager_ = std::move(manager);
  // Outputs added before the manager came have no xdg-output yet; this catches up on them.
  for (const auto &output : outputs_) {
    describe(*output);
  }
}

void WaylandOutputs::add(wl_registry *registry, uint32_t globalName, uint32_t version) {
  auto entry = std::make_unique<WaylandOutput>();
  entry->globalName = globalName;
  // An offer of version 4 is bound at 3 and let go through wl_output_release; an offer of 2 is
  // bound at 2 and let go through wl_output_destroy, since release came with 3.
  entry->output = owned(
      static_cast<wl_output *>(wl_registry_bind(registry, globalName, &wl_output_interface, std::min(version, 3U))),
      wl_output_destroy, wl_output_release, WL_OUTPUT_RELEASE_SINCE_VERSION);
  static const wl_output_listener listener{
      [](void *data, wl_output *, int32_t, int32_t, int32_t, int32_t, int32_t, const char *, const char *,
         int32_t transform) { outputOf(data).transform = transform; },
      [](void *data, wl_output *, uint32_t flags, int32_t width, int32_t height, int32_t) {
        if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
          outputOf(data).modePixels = QSize(width, height);
        }
      },
      [](void *, wl_output *) {},
      [](void *data, wl_output *, int32_t factor) { outputOf(data).bufferScale = std::max(1, factor); },
      [](void *, wl_output *, const char *) {},
      [](void *, wl_output *, const char *) {}};
  wl_output_add_listener(entry->output.get(), &listener, entry.get());
  describe(*entry);
  outputs_.push_back(std::move(entry));
}

void WaylandOutputs::remove(uint32_t globalName) {
  // Erasing a record destroys its xdg-output before its wl_output, by reverse order of
  // declaration. A name that is no output's erases nothing.
  std::erase_if(outputs_, [globalName](const auto &output) { return output->globalName == globalName; });
}

void WaylandOutputs::describe(WaylandOutput &output) {
  if (manager_ == nullptr || output.xdgOutput != nullptr) {
    return;
  }
  output.xdgOutput =
      owned(zxdg_output_manager_v1_get_xdg_output(manager_.get(), output.output.get()), zxdg_output_v1_destroy);
  static const zxdg_output_v1_listener listener{
      [](void *data, zxdg_output_v1 *, int32_t x, int32_t y) { outputOf(data).logical.moveTo(x, y); },
      [](void *data, zxdg_output_v1 *, int32_t width, int32_t height) {
        outputOf(data).logical.setSize(QSize(width, height));
      },
      [](void *, zxdg_output_v1 *) {},
      [](void *data, zxdg_output_v1 *, const char *name) { outputOf(data).name = QString::fromUtf8(name); },
      [](void *, zxdg_output_v1 *, const char *) {}};
  zxdg_output_v1_add_listener(output.xdgOutput.get(), &listener, &output);
}
