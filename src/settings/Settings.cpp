#include "settings/Settings.h"

#include "hotkeys/HotKeyManager.h"
#include "hotkeys/ShortcutTable.h"
#include "platform/LoginItemService.h"
#include "platform/PreferencesStore.h"

#include <QtDebug>

namespace {
constexpr const char *hotkeysKey = "hotkeys";
} // namespace

Settings::Settings(PreferencesStore &store, LoginItemService &loginItem, HotKeyManager &hotKeys)
    : store_(store), loginItem_(loginItem), hotKeys_(hotKeys) {
  store_.registerDefaults({
      {QStringLiteral("copyToClipboard"), true},
      {QStringLiteral("saveToDisk"), true},
      {QStringLiteral("showThumbnail"), true},
      {QStringLiteral("playSound"), true},
      {QStringLiteral("showCursor"), false},
      {QStringLiteral("format"), QStringLiteral("png")},
      {QStringLiteral("saveFolderPath"), QString::fromLatin1(defaultSaveFolder)},
  });
  copyToClipboard_ = store_.boolForKey(QStringLiteral("copyToClipboard"));
  saveToDisk_ = store_.boolForKey(QStringLiteral("saveToDisk"));
  saveFolderPath_ =
      store_.stringForKey(QStringLiteral("saveFolderPath")).value_or(QString::fromLatin1(defaultSaveFolder));
  format_ = store_.stringForKey(QStringLiteral("format")) == QStringLiteral("jpeg") ? ImageFormat::jpeg
                                                                                     : ImageFormat::png;
  showThumbnail_ = store_.boolForKey(QStringLiteral("showThumbnail"));
  playSound_ = store_.boolForKey(QStringLiteral("playSound"));
  showCursor_ = store_.boolForKey(QStringLiteral("showCursor"));
  launchAtLogin_ = loginItem_.isEnabled();
  loadShortcuts();
}

void Settings::loadShortcuts() {
  const auto data = store_.dataForKey(QString::fromLatin1(hotkeysKey));
  const auto table = data ? ShortcutTable::decode(*data) : std::nullopt;
  if (!table) {
    resetShortcuts(false);
    return;
  }
  combos_ = *table;
}

void Settings::setCombos(ComboTable combos) {
  combos_ = std::move(combos);
  Q_EMIT changed();
}

std::optional<KeyCombo> Settings::comboFor(HotKeyAction action) const {
  const auto entry = combos_.find(action);
  return entry == combos_.end() ? std::nullopt : std::optional<KeyCombo>(entry->second);
}

void Settings::setFailed(ActionSet failed) {
  failed_ = std::move(failed);
  Q_EMIT changed();
}

void Settings::setRecordingAction(std::optional<HotKeyAction> action) {
  recordingAction_ = action;
  Q_EMIT changed();
}

void Settings::storeBool(const char *key, bool value) {
  store_.setBool(QString::fromLatin1(key), value);
  Q_EMIT changed();
}

void Settings::setCopyToClipboard(bool value) {
  copyToClipboard_ = value;
  storeBool("copyToClipboard", value);
}

void Settings::setSaveToDisk(bool value) {
  saveToDisk_ = value;
  storeBool("saveToDisk", value);
}

void Settings::setSaveFolderPath(const QString &value) {
  saveFolderPath_ = value;
  store_.setString(QStringLiteral("saveFolderPath"), value);
  Q_EMIT changed();
}

void Settings::setFormat(ImageFormat value) {
  format_ = value;
  store_.setString(QStringLiteral("format"), value.rawValue());
  Q_EMIT changed();
}

void Settings::setShowThumbnail(bool value) {
  showThumbnail_ = value;
  storeBool("showThumbnail", value);
}

void Settings::setPlaySound(bool value) {
  playSound_ = value;
  storeBool("playSound", value);
}

void Settings::setShowCursor(bool value) {
  showCursor_ = value;
  storeBool("showCursor", value);
}

// Drives the login item; when the service refuses, the switch falls back to the real
// state (that second assignment stops at the equality check).
void Settings::setLaunchAtLogin(bool value) {
  launchAtLogin_ = value;
  Q_EMIT changed();
  if (loginItem_.isEnabled() == value) {
    return;
  }
  const auto error = value ? loginItem_.registerItem() : loginItem_.unregisterItem();
  if (!error) {
    return;
  }
  qWarning().noquote() << "Launch at login failed: " + *error;
  setLaunchAtLogin(loginItem_.isEnabled());
}

void Settings::resetShortcuts(bool apply) {
  combos_.clear();
  for (HotKeyAction action : HotKeyAction::allCases()) {
    combos_.insert_or_assign(action, action.defaultCombo());
  }
  Q_EMIT changed();
  persistCombos();
  if (apply) {
    setFailed(hotKeys_.registerCombos(combos_));
  }
}

void Settings::persistCombos() {
  store_.setData(QString::fromLatin1(hotkeysKey), ShortcutTable::encode(combos_));
}
