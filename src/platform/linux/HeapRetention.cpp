// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/HeapRetention.h"

#include <malloc.h>

void returnLargeBuffersToTheSystem() {
  // Setting the threshold also turns off its dynamic adjustment.
  constexpr int oneMegabyte = 1 << 20;
  mallopt(M_MMAP_THRESHOLD, oneMegabyte);
}
