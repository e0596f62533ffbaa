// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>

class QScreen;
class WaylandClient;

// The true scale of each output, fractions included, as the compositor tells it on the
// application's connection, which follows the outputs as they change. Qt 6.4 knows only
// the whole number above a fractional scale.
class OutputScales {
public:
  explicit OutputScales(std::shared_ptr<WaylandClient> client);

  // Device pixels per logical pixel of the output named `name`; `otherwise` when the
  // compositor tells nothing of it.
  double of(const QString &name, double otherwise) const;
  // The same for a screen of Qt's, its device pixel ratio otherwise.
  double of(const QScreen &screen) const;

private:
  std::shared_ptr<WaylandClient> client_;
};
