#include "platform/wayland/WaylandFeedback.h"

#include "platform/DesktopNotifications.h"
#include "platform/linux/FreedesktopNotifications.h"
#include "platform/wayland/WaylandSurfaces.h"

#include <QtDebug>
#include <chrono>

WaylandFeedback chooseWaylandFeedback(const QString &forced, const std::function<bool()> &layerShellOffered) {
  const QString name = forced.trimmed().toLower();
  if (name == QLatin1String("panels")) {
    return WaylandFeedback::panels;
  }
  if (name == QLatin1String("notifications")) {
    return WaylandFeedback::notifications;
  }
  return layerShellOffered() ? WaylandFeedback::panels : WaylandFeedback::notifications;
}

std::unique_ptr<DesktopNotifications> waylandFeedbackNotifications(WaylandSurfaces &surfaces) {
  const QString forced = qEnvironmentVariable("VISTEL_WAYLAND_FEEDBACK");
  if (!forced.isEmpty() && forced.trimmed().toLower() != QLatin1String("panels") &&
      forced.trimmed().toLower() != QLatin1String("notifications")) {
    qWarning().noquote() << "VISTEL_WAYLAND_FEEDBACK is" << forced
                         << "; it takes panels or notifications, so the session decides";
  }
  if (chooseWaylandFeedback(forced, [&surfaces] { return surfaces.placesPanels(); }) == WaylandFeedback::panels) {
    return std::make_unique<PanelsOnlyNotifications>();
  }
  constexpr std::chrono::seconds patience(2);
  if (auto notifications = FreedesktopNotifications::connect(patience)) {
    qInfo("The card and toasts show as the desktop's notifications");
    return notifications;
  }
  qInfo("No notification server answers: the card and toasts show as ordinary windows");
  return std::make_unique<PanelsOnlyNotifications>();
}
