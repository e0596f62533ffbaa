// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/client/OutputScales.h"

#include "platform/wayland/client/WaylandClient.h"
#include "platform/wayland/client/WaylandConnection.h"

#include <QScreen>
#include <algorithm>

// Looks up an output by name on the shared connection and gives its fractional scale, or the
// caller's own figure when there is no connection, no xdg-output or no matching output. The
// lookups are const, yet they also set the connection to being watched, so later answers follow
// the outputs.
OutputScales::OutputScales(std::shared_ptr<WaylandClient> client) : client_(std::move(client)) {}

double OutputScales::of(const QString &name, double otherwise) const {
  const std::shared_ptr<WaylandConnection> connection = client_->connection();
  if (connection == nullptr || !connection->describesOutputs()) {
    return otherwise;
  }
  // Read as they change from now on.
  connection->watch();
  const auto &outputs = connection->outputs();
  const auto found = std::find_if(outputs.begin(), outputs.end(), [&](const auto &output) {
    // Until its logical size has arrived an output's rectangle is empty; it then counts as not
    // found and the caller's figure stands.
    return output->name == name && !output->logical.isEmpty();
  });
  return found != outputs.end() ? (*found)->scale() : otherwise;
}

double OutputScales::of(const QScreen &screen) const {
  return of(screen.name(), screen.devicePixelRatio());
}
