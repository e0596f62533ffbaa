#pragma once

#include "platform/Desktop.h"
#include "platform/linux/SessionKind.h"

#include <memory>

// The real desktop: Qt, the Linux services and those of the X11 or the Wayland session.
// Needs a running QApplication.
std::unique_ptr<Desktop> makeLinuxDesktop(SessionKind session);
