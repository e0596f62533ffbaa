// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/XdgAutostartLoginItem.h"

#include "platform/DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// Login start is represented by a single desktop entry at entryPath_: registering writes it,
// unregistering deletes it, and the enabled state is read back from disk on every call, so edits
// made by other programs are seen. Both changing methods return nullopt on success and an error
// text on failure.
XdgAutostartLoginItem::XdgAutostartLoginItem(QString entryPath, QString executable)
    : entryPath_(std::move(entryPath)), executable_(std::move(executable)) {}

QString XdgAutostartLoginItem::defaultEntryPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/autostart/vistel.desktop");
}

// An entry the user disabled with Hidden=true does not count as enabled.
bool XdgAutostartLoginItem::isEnabled() const {
  QFile file(entryPath_);
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  const QString text = QString::fromUtf8(file.readAll());
  // The leading newline ties the match to the start of a line, so a commented "#Hidden=true" is
  // not taken for the setting.
  return !text.contains(QStringLiteral("\nHidden=true"));
}

std::optional<QString> XdgAutostartLoginItem::registerItem() {
  if (!QDir().mkpath(QFileInfo(entryPath_).absolutePath())) {
    return QStringLiteral("cannot create the folder of %1").arg(entryPath_);
  }
  QString quoted = executable_;
  // Backslashes are doubled first; in the other order, the ones added before quotes would be
  // doubled as well. For example, a"b becomes a\"b.
  quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
  const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Vistel\n"
                                       "Comment=Screenshots from the tray\nExec=\"%1\"\nIcon=vistel\n"
                                       "X-GNOME-Autostart-enabled=true\n")
                            .arg(quoted);
  const DurableFile::Outcome written = DurableFile::write(entryPath_, entry.toUtf8());
  if (!written.written()) {
    return written.reason;
  }
  return std::nullopt;
}

std::optional<QString> XdgAutostartLoginItem::unregisterItem() {
  QFile file(entryPath_);
  // An entry that is already absent counts as success.
  if (file.exists() && !file.remove()) {
    return file.errorString();
  }
  return std::nullopt;
}
