// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Debian's libtesseract runs its recognizer under OpenMP, which on a small machine spends
// most of its time spinning threads against each other: one recognition takes about ten
// times longer than on a single thread. OpenMP reads its limit from the environment once,
// when the library loads with the program, so setting it from within is too late.
//
// Call first thing in main: when OMP_THREAD_LIMIT is not set, sets it to 1 and starts the
// program again in place, with the same arguments. A limit the user set is kept. If the
// restart fails the program goes on, slower but correct.
void restartWithSingleThreadedOpenMp(char **argv);
