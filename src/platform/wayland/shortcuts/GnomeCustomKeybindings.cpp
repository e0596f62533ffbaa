// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/shortcuts/GnomeCustomKeybindings.h"

#include "platform/linux/KeyBindingText.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QtDebug>
#include <algorithm>
#include <gio/gio.h>
#include <memory>

namespace {

// Keeps shortcuts as GNOME custom keybindings: each is a settings entry with a name, a command and
// a binding at a path of its own, and one list names the paths in use. Consent has no setting of
// its own; it is read from that list, which holds a path with Vistel's prefix once consent was
// given. bind therefore writes only when such a path exists, while setConsent writes the last
// bound set or an empty one. Both pass the stored list to write, which rebuilds it.
constexpr const char *schema = "org.gnome.settings-daemon.plugins.media-keys";
constexpr const char *entrySchema = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
constexpr const char *listKey = "custom-keybindings";
const QString entryFolder = QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/");
// This prefix alone tells Vistel's entries from the user's: ".../vistel-name/" is Vistel's,
// ".../custom0/" is not. Changing it would make entries already stored look like the user's.
const QString ownPrefix = entryFolder + QStringLiteral("vistel-");

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using Settings = std::unique_ptr<GSettings, ObjectUnref>;

Settings listSettings() {
  return Settings(g_settings_new(schema));
}

Settings entrySettings(const QString &path) {
  // The entry schema has no fixed path, so each entry's path must be given; the temporary UTF-8
  // text lives until the call returns.
  return Settings(g_settings_new_with_path(entrySchema, path.toUtf8().constData()));
}

bool own(const QString &path) {
  return path.startsWith(ownPrefix);
}

bool setString(GSettings *settings, const char *key, const QString &value) {
  if (g_settings_set_string(settings, key, value.toUtf8().constData()) != 0) {
    return true;
  }
  qWarning() << "GNOME's settings refused" << key;
  return false;
}

} // namespace

bool GnomeCustomKeybindings::offered() {
  // Has to be asked before any settings object is made, as g_settings_new ends the process when
  // its schema is not installed.
  GSettingsSchemaSource *source = g_settings_schema_source_get_default();
  if (source == nullptr) {
    return false;
  }
  GSettingsSchema *found = g_settings_schema_source_lookup(source, schema, TRUE);
  if (found == nullptr) {
    return false;
  }
  g_settings_schema_unref(found);
  return true;
}

GnomeCustomKeybindings::GnomeCustomKeybindings(QString program) : program_(std::move(program)) {}

QString GnomeCustomKeybindings::pathFor(const QString &name) {
  // GSettings requires a path to end in a slash.
  return ownPrefix + name + QLatin1Char('/');
}

QStringList GnomeCustomKeybindings::storedPaths() {
  const Settings settings = listSettings();
  gchar **stored = g_settings_get_strv(settings.get(), listKey);
  QStringList paths;
  for (gchar **path = stored; path != nullptr && *path != nullptr; ++path) {
    paths << QString::fromUtf8(*path);
  }
  g_strfreev(stored);
  return paths;
}

bool GnomeCustomKeybindings::consented() const {
  const QStringList paths = storedPaths();
  return std::any_of(paths.begin(), paths.end(), own);
}

void GnomeCustomKeybindings::setConsent(bool consent) {
  // Withdrawing consent writes an empty set, which takes Vistel's paths off the list and resets
  // their values.
  write(storedPaths(), consent ? wanted_ : std::vector<Shortcut>{});
}

// Without the user's consent nothing is written. GNOME says nothing of conflicts: only a
// failed write is a refusal.
void GnomeCustomKeybindings::bind(const std::vector<Shortcut> &shortcuts) {
  wanted_ = shortcuts;
  const QStringList paths = storedPaths();
  // The order matters: without an entry of Vistel's, write is not even called, and this is no
  // failure.
  if (std::none_of(paths.begin(), paths.end(), own) || write(paths, shortcuts)) {
    return;
  }
  const QString why =
      QCoreApplication::translate("GnomeCustomKeybindings", "GNOME's keyboard settings could not be written.");
  qWarning().noquote() << why;
  for (const Shortcut &shortcut : shortcuts) {
    if (answered) {
      answered(shortcut.name, std::nullopt, why);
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
    // A shortcut that has no GTK form gets no entry, and as its path is not added to ours, an
    // entry from before is cleared below.
    const std::optional<QString> accelerator = KeyBindingText::gtkAccelerator(shortcut.keyCode, shortcut.modifiers);
    if (!accelerator) {
      continue;
    }
    const QString path = pathFor(shortcut.name);
    const Settings entry = entrySettings(path);
    // A failed key skips the rest of this entry. The earlier result stands last, so that one
    // failed entry does not keep the following ones from being written.
    ok = setString(entry.get(), "name", QStringLiteral("Vistel: ") + shortcut.title) &&
         setString(entry.get(), "command", KeyBindingText::shellCommand({program_, shortcut.name})) &&
         setString(entry.get(), "binding", *accelerator) && ok;
    ours << path;
  }
  // Entries of Vistel's that are no longer wanted lose their values too.
  for (const QString &path : paths) {
    if (own(path) && !ours.contains(path)) {
      const Settings entry = entrySettings(path);
      for (const char *key : {"name", "command", "binding"}) {
        g_settings_reset(entry.get(), key);
      }
    }
  }
  // Owns the bytes that list only points into, so it has to outlive the call that stores the list.
  QByteArrayList utf8;
  for (const QString &path : kept + ours) {
    utf8 << path.toUtf8();
  }
  std::vector<const gchar *> list;
  for (const QByteArray &path : utf8) {
    list.push_back(path.constData());
  }
  // GLib finds the end of a string array by its null pointer.
  list.push_back(nullptr);
  const Settings settings = listSettings();
  // The list goes last, when the entries it names have their values. The call stands before ok so
  // that it is made even after a failure.
  ok = g_settings_set_strv(settings.get(), listKey, list.data()) != 0 && ok;
  // Written before anyone reads them, in this process or another.
  g_settings_sync();
  return ok;
}
