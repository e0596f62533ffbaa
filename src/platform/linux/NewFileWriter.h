#pragma once

#include "platform/Workspace.h"

// Writes a file that did not exist before, atomically: the bytes go into a temporary
// file in the same folder, reach the disk, and the file takes its name only if no file
// has it yet. The Workspace adapters' writeNewFile.
Workspace::WriteResult writeNewFileAtomically(const QString &path, const QByteArray &data);
