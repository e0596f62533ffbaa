// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The editor's kept marks, as a user who annotated captures before has them: `picture`
// gets an entry with a box in the edit store at `editsFolder`, and so do `others` copies
// of it beside it ("NAME-older-N.png"), whose entries the editor looks over at each start.
// False when a picture or an entry could not be written.
bool keepMarkedCaptures(const QString &picture, const QString &editsFolder, int others);
