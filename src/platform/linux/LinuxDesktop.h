#pragma once

#include "platform/Desktop.h"

#include <memory>

// The real desktop: Qt, X11 and the Linux services. Needs a running QApplication.
std::unique_ptr<Desktop> makeLinuxDesktop();
