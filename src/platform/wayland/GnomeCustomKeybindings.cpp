// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/GnomeCustomKeybindings.h"

#include "platform/linux/KeyBindingText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtDebug>
#include <algorithm>

namespace {

const QString schema = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys");
const QString entrySchema = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding");
const QString listKey = QStringLiteral("custom-keybindings");
const QString entryFolder = QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/");
// This prefix alone tells Vistel's entries from the user's, so with another one the entries
// already stored would count as the user's and stay in the list.
const QString ownPrefix = entryFolder + QStringLiteral("vistel-");
// In milliseconds, for each run of the tool; the caller is blocked meanwhile.
constexpr int toolTimeout = 5000;

// The tool's answer, or none when it failed.
std::optional<QString> gsettings(const QStringList &arguments) {
  QProcess tool;
  tool.start(QStringLiteral("gsettings"), arguments);
  // A tool that is not installed fails here as well, since waitForFinished returns false for a
  // process that never started.
  if (!tool.waitForFinished(toolTimeout) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
    qWarning().noquote() << "gsettings" << arguments.join(QLatin1Char(' '))
                         << "failed:" << QString::fromLocal8Bit(tool.readAllStandardError()).trimmed();
    return std::nullopt;
  }
  return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QString entry(const QString &path) {
  // The entry schema is relocatable, so gsettings needs the path after a colon to know which entry
  // is meant.
  return entrySchema + QLatin1Char(':') + path;
}

bool own(const QString &path) {
  return path.startsWith(ownPrefix);
}

} // namespace

bool GnomeCustomKeybindings::offered() {
  // Whole lines are compared, so the longer name of the entry schema does not pass for this one.
  const std::optional<QString> schemas = gsettings({QStringLiteral("list-schemas")});
  return schemas && schemas->split(QLatin1Char('\n')).contains(schema);
}

GnomeCustomKeybindings::GnomeCustomKeybindings(QString program) : program_(std::move(program)) {}

QString GnomeCustomKeybindings::pathFor(const QString &name) {
  // Settings paths of folders end in a slash: "area" becomes the entry folder followed by
  // "vistel-area/".
  return ownPrefix + name + QLatin1Char('/');
}

QString GnomeCustomKeybindings::variantString(const QString &text) {
  QString escaped = text;
  // Backslashes go first, or the ones added before quotes would be doubled in turn. The text it's
  // becomes 'it\'s'.
  escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  escaped.replace(QLatin1Char('\''), QLatin1String("\\'"));
  return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

std::optional<QStringList> GnomeCustomKeybindings::parsePaths(const QString &text) {
  const QString trimmed = text.trimmed();
  // gsettings prints an empty list with its type, as bare brackets do not tell what they hold.
  if (trimmed == QLatin1String("@as []") || trimmed == QLatin1String("[]")) {
    return QStringList();
  }
  // Settings paths hold no quotes or backslashes, so each element is a plain quoted string.
  static const QRegularExpression list(QStringLiteral(R"(^\[\s*'[^'\\]*'(\s*,\s*'[^'\\]*')*\s*\]$)"));
  // Text of another form gives none, not an empty list: write() puts back what was read here, so
  // an empty list would drop the user's own entries.
  if (!list.match(trimmed).hasMatch()) {
    return std::nullopt;
  }
  static const QRegularExpression element(QStringLiteral(R"('([^'\\]*)')"));
  QStringList paths;
  for (auto match = element.globalMatch(trimmed); match.hasNext();) {
    paths << match.next().captured(1);
  }
  return paths;
}

std::optional<QStringList> GnomeCustomKeybindings::storedPaths() const {
  const std::optional<QString> stored = gsettings({QStringLiteral("get"), schema, listKey});
  return stored ? parsePaths(*stored) : std::nullopt;
}

bool GnomeCustomKeybindings::consented() const {
  const std::optional<QStringList> paths = storedPaths();
  // Consent has no setting of its own. It stands for as long as the stored list holds an entry of
  // Vistel's, and an unreadable list counts as no consent.
  return paths && std::any_of(paths->begin(), paths->end(), own);
}

void GnomeCustomKeybindings::setConsent(bool consent) {
  if (const std::optional<QStringList> paths = storedPaths()) {
    // Consent writes the shortcuts last given to bind(), so bind() has to come first. Withdrawing
    // it writes none, which resets and unlists Vistel's entries.
    write(*paths, consent ? wanted_ : std::vector<Shortcut>{});
  }
}

// Without the user's consent nothing is written. GNOME says nothing of conflicts: only a
// failed write is a refusal.
void GnomeCustomKeybindings::bind(const std::vector<Shortcut> &shortcuts) {
  // Kept even when nothing is written below, for a later setConsent(true).
  wanted_ = shortcuts;
  const std::optional<QStringList> paths = storedPaths();
  // The order matters: write() runs only once the list was read and holds an entry of Vistel's.
  if (!paths || std::none_of(paths->begin(), paths->end(), own) || write(*paths, shortcuts)) {
    return;
  }
  // write() gives one result for the whole set, so a failure is reported for each shortcut.
  for (const Shortcut &shortcut : shortcuts) {
    if (answered) {
      answered(shortcut.name, std::nullopt);
    }
  }
}

// The user's own entries stay, in their order; Vistel's follow, one for each shortcut.
bool GnomeCustomKeybindings::write(const QStringList &paths, const std::vector<Shortcut> &shortcuts) {
  QStringList kept;
  std::copy_if(paths.begin(), paths.end(), std::back_inserter(kept), [](const QString &path) { return !own(path); });
  QStringList ours;
  bool ok = true;
  for (const Shortcut &shortcut : shortcuts) {
    const std::optional<QString> accelerator = KeyBindingText::gtkAccelerator(shortcut.keyCode, shortcut.modifiers);
    // A combination GTK cannot express gets no entry, and one left from before is reset below
    // because its path is missing from ours.
    if (!accelerator) {
      continue;
    }
    const QString path = pathFor(shortcut.name);
    // Within a shortcut the first failure skips the remaining values. The earlier result stands
    // last in the chain, so a failed shortcut does not keep the next ones from being written.
    ok = gsettings({QStringLiteral("set"), entry(path), QStringLiteral("name"),
                    variantString(QStringLiteral("Vistel: ") + shortcut.title)}) &&
         gsettings({QStringLiteral("set"), entry(path), QStringLiteral("command"),
                    variantString(KeyBindingText::shellCommand({program_, shortcut.name}))}) &&
         gsettings({QStringLiteral("set"), entry(path), QStringLiteral("binding"), variantString(*accelerator)}) && ok;
    ours << path;
  }
  // Entries of Vistel's that are no longer wanted lose their values too.
  for (const QString &path : paths) {
    // Taking a path off the list does not clear the values stored under it, so each key is reset.
    if (own(path) && !ours.contains(path)) {
      for (const char *key : {"name", "command", "binding"}) {
        gsettings({QStringLiteral("reset"), entry(path), QString::fromLatin1(key)});
      }
    }
  }
  QStringList quoted;
  for (const QString &path : kept + ours) {
    quoted << variantString(path);
  }
  // One kept path a and one of Vistel's b give ['a', 'b']; the empty form carries its type, as
  // parsePaths() expects it back.
  const QString list = quoted.isEmpty() ? QStringLiteral("@as []")
                                        : QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
  // The list goes last, so a new entry has its values by the time it is listed. It is written even
  // after an earlier failure, which the result still reports.
  return gsettings({QStringLiteral("set"), schema, listKey, list}) && ok;
}
