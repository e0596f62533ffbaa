// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Makes `path` a folder of this user's alone (as the instance lock's folder is): created 0700, group and others' access
// taken away, and refused (false, with a warning) when it is not a folder this user owns.
bool preparePrivateFolder(const QString &path);
