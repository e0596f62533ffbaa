// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/wayland/client/ProtocolObject.h"
#include "platform/wayland/client/WaylandOutput.h"

#include <memory>
#include <vector>

struct wl_registry;
struct zxdg_output_manager_v1;

// The compositor's outputs, followed as they come and go, each told its name and logical
// place through xdg-output once the compositor offers it.
class WaylandOutputs {
public:
  void setDescriber(ProtocolObject<zxdg_output_manager_v1> manager);
  // Whether the compositor tells where its outputs are (xdg-output).
  bool described() const { return manager_ != nullptr; }
  void add(wl_registry *registry, uint32_t globalName, uint32_t version);
  void remove(uint32_t globalName);
  const std::vector<std::unique_ptr<WaylandOutput>> &list() const { return outputs_; }

private:
  void describe(WaylandOutput &output);

  ProtocolObject<zxdg_output_manager_v1> manager_;
  std::vector<std::unique_ptr<WaylandOutput>> outputs_; // kept by address in their listeners
};
