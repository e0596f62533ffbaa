// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/FolderChooser.h"

#include "platform/Workspace.h"

#include <QDir>
#include <QFileDialog>

namespace FolderChooser {

// Asks for a folder in a modal dialog and converts paths to and from their "~" form. Cancelling or
// an empty selection gives nullopt, and the prompt doubles as the title when there is no message.
std::optional<QString> runDialog(const Request &request, QWidget *parent) {
  QFileDialog dialog(parent, request.message.isEmpty() ? request.prompt : request.message, request.startFolder);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setLabelText(QFileDialog::Accept, request.prompt);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return QDir::cleanPath(dialog.selectedFiles().constFirst());
}

QString homeFolder(const Workspace &workspace) {
  return workspace.homePath();
}

QString expandTilde(const QString &path, const QString &home) {
  if (path == QLatin1String("~")) {
    return home;
  }
  if (path.startsWith(QLatin1String("~/"))) {
    // mid(1) drops the tilde but keeps the slash: "~/Pictures" with home "/home/me" becomes
    // "/home/me/Pictures".
    return QDir::cleanPath(home + path.mid(1));
  }
  return path;
}

QString abbreviateHome(const QString &path, const QString &home) {
  const QString cleanHome = QDir::cleanPath(home);
  QString cleanPath = QDir::cleanPath(path);
  if (cleanPath == cleanHome) {
    return QStringLiteral("~");
  }
  // The added slash keeps "/home/me2" from matching home "/home/me". A root home is excluded, so
  // "/tmp" stays "/tmp".
  if (cleanHome != QLatin1String("/") && cleanPath.startsWith(cleanHome + QLatin1Char('/'))) {
    return QStringLiteral("~") + cleanPath.mid(cleanHome.size());
  }
  return cleanPath;
}

} // namespace FolderChooser
