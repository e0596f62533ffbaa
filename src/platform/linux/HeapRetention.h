// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Large buffers (screen images, encoded files) go back to the system when freed.
// glibc otherwise raises its mmap threshold after the first large free and serves later
// screen-sized images from heaps it keeps, so a long-running instance grows with every
// capture without leaking anything. Call once at start-up, before the first allocation
// worth mentioning.
void returnLargeBuffersToTheSystem();
