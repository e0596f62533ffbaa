/*
 * Gives this program's own process ID, as Qt reports it.
 */
#include "platform/wayland/WaylandApplications.h"

#include <QCoreApplication>

int64_t WaylandApplications::currentProcessIdentifier() const {
  return QCoreApplication::applicationPid();
}
