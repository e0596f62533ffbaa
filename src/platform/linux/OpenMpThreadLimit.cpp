// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/OpenMpThreadLimit.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

void restartWithSingleThreadedOpenMp(char **argv) {
  // This test also ends the restart: the second run finds the variable that the first one set.
  if (std::getenv("OMP_THREAD_LIMIT") != nullptr) {
    return;
  }
  if (setenv("OMP_THREAD_LIMIT", "1", 1) != 0) {
    return;
  }
  // The link names the running program itself, whatever argv[0] says. execv returns only when it
  // fails, so the message below needs no condition.
  execv("/proc/self/exe", argv);
  std::perror("vistel: could not restart with OMP_THREAD_LIMIT=1; text recognition will be slower");
}
