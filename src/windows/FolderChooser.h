// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;
class Workspace;

// Asking the user for a folder, and the "~" form in which folders are stored.
namespace FolderChooser {
struct Request {
  QString startFolder; // absolute
  QString prompt;      // the confirm button's text
  QString message;     // empty for none
};
// Runs a chooser modally; the chosen folder's absolute path, none when cancelled.
using Run = std::function<std::optional<QString>(const Request &request)>;

// The toolkit's directory dialog, which may create folders.
std::optional<QString> runDialog(const Request &request, QWidget *parent);

// The user's home folder as the desktop knows it.
QString homeFolder(const Workspace &workspace);
// "~" or "~/…" → under `home`; any other path unchanged.
QString expandTilde(const QString &path, const QString &home);
// A path inside `home` → "~/…" (`home` itself → "~"); any other path unchanged.
QString abbreviateHome(const QString &path, const QString &home);
} // namespace FolderChooser
