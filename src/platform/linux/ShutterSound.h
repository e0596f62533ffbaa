// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// A short camera-shutter sound made by the program itself (two filtered clicks), as a
// 16-bit mono WAV file. The same bytes every time.
QByteArray shutterSoundWav();
