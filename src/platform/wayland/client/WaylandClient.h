// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>
#include <optional>

class WaylandConnection;

// The application's one connection to the compositor for what lives as long as it runs
// (panels, drags, the clipboard), made on first use and read on the main thread from then on.
class WaylandClient {
public:
  // The connection; null, with `why` told, when no compositor answered the first time.
  std::shared_ptr<WaylandConnection> connection(QString *why = nullptr);

private:
  std::shared_ptr<WaylandConnection> connection_;
  std::optional<QString> failure_;
};
