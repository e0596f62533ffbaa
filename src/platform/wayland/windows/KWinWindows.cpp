// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/KWinWindows.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRectF>
#include <QUuid>

namespace {

// Turns the script's JSON list into windows, front first. Each entry is kept only if shown()
// accepts its flags and its frame is not empty. A missing flag reads as false, so an entry without
// "onCurrentDesktop" is dropped, while one without "minimized" is not taken for minimized.
bool flag(const QJsonObject &window, const char *name) {
  return window.value(QLatin1String(name)).toBool(false);
}

bool shown(const QJsonObject &window) {
  // Panels, menus, tool tips, notifications and the desktop are no windows to pick.
  const bool application = flag(window, "normalWindow") || flag(window, "dialog");
  return application && flag(window, "onCurrentDesktop") && !flag(window, "minimized") && !flag(window, "deleted");
}

uint32_t idOf(const QJsonObject &window, qsizetype position) {
  const QUuid internal(window.value(QStringLiteral("id")).toString());
  // Without an internal id, its place in the stack stands in.
  return internal.isNull() ? static_cast<uint32_t>(position + 1) : internal.data1;
}

} // namespace

std::vector<SwayWindow> kwinWindows(const QJsonDocument &answer) {
  const QJsonArray list = answer.array();
  std::vector<SwayWindow> frontFirst;
  // Read from the end because the script lists the bottom window first.
  for (qsizetype i = list.size() - 1; i >= 0; --i) {
    const QJsonObject window = list.at(i).toObject();
    const QRect rect =
        QRectF(window.value(QStringLiteral("x")).toDouble(), window.value(QStringLiteral("y")).toDouble(),
               window.value(QStringLiteral("width")).toDouble(), window.value(QStringLiteral("height")).toDouble())
            .toRect();
    // Tested after rounding to whole units, so the frame tested is the one handed out.
    if (!shown(window) || rect.isEmpty()) {
      continue;
    }
    SwayWindow entry;
    entry.id = idOf(window, i);
    entry.rect = rect;
    entry.pid = window.value(QStringLiteral("pid")).toInteger();
    entry.appName = window.value(QStringLiteral("resourceClass")).toString();
    entry.title = window.value(QStringLiteral("caption")).toString();
    frontFirst.push_back(entry);
  }
  return frontFirst;
}
