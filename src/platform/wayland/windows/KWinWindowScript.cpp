// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/KWinWindowScript.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Plasma 6 keeps the stack in workspace.stackingOrder and the shown desktop as an object;
// Plasma 5 has clientList(), each window's place in the stack, and desktops by number.
constexpr const char *body = R"js(
(function () {
  var stack = workspace.stackingOrder;
  if (!stack) {
    stack = workspace.clientList().slice();
    stack.sort(function (a, b) { return a.stackingOrder - b.stackingOrder; });
  }
  var desktop = workspace.currentDesktop;
  var activity = workspace.currentActivity;
  function onDesktop(w) {
    if (w.onAllDesktops) {
      return true;
    }
    if (typeof desktop === "number") {
      return w.desktop === desktop;
    }
    var desktops = w.desktops || [];
    for (var i = 0; i < desktops.length; ++i) {
      if (desktop && desktops[i] && desktops[i].id === desktop.id) {
        return true;
      }
    }
    return false;
  }
  function onActivity(w) {
    var activities = w.activities || [];
    return activities.length === 0 || activities.indexOf(activity) >= 0;
  }
  var windows = [];
  for (var i = 0; i < stack.length; ++i) {
    var w = stack[i];
    var frame = w.frameGeometry;
    windows.push({
      id: String(w.internalId), x: frame.x, y: frame.y, width: frame.width, height: frame.height,
      caption: String(w.caption), resourceClass: String(w.resourceClass), pid: w.pid,
      minimized: !!w.minimized, onCurrentDesktop: onDesktop(w) && onActivity(w),
      normalWindow: !!w.normalWindow, dialog: !!w.dialog, deleted: !!w.deleted
    });
  }
  callDBus(callback[0], callback[1], callback[2], callback[3], callback[4], JSON.stringify(windows));
})();
)js";

} // namespace

QString kwinWindowScript(const KWinCallback &callback, const QString &token) {
  // JSON text is a JavaScript literal: the names reach the script as data, never as code.
  const QJsonArray where{callback.service, callback.path, callback.interface, callback.method, token};
  return QStringLiteral("var callback = ") + QString::fromUtf8(QJsonDocument(where).toJson(QJsonDocument::Compact)) +
         QStringLiteral(";\n") + QString::fromUtf8(body);
}
