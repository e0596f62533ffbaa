#pragma once

// Tells the service manager that started the process (systemd's notify protocol: a
// datagram to $NOTIFY_SOCKET) that start-up is over. Nothing happens when none listens.
void notifyServiceManagerReady();
