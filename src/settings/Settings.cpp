// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/Settings.h"

#include "hotkeys/HotKeyManager.h"
#include "hotkeys/ShortcutTable.h"
#include "platform/KeyCodes.h"
#include "platform/LoginItemService.h"
#include "platform/ModifierFlags.h"
#include "platform/PreferencesStore.h"
#include "platform/SoundPlayer.h"

#include <QPointer>
#include <QThread>
#include <QtDebug>
#include <algorithm>

namespace {
// Loads the user's preferences once, in the constructor, and keeps them in members that the
// setters update along with the store, emitting changed() for observers. Shortcuts take a longer
// path: the stored table is decoded and repaired on loading, and later edited by recording, which
// releases the global hotkeys, listens for key-downs and passes the outcome to assign(). Loading
// does not register the table; that happens when a recording stops, when a shortcut is assigned
// outside a recording, or on a reset that asks for it. The actions refused at registration, or
// later through a callback, are kept in failed_.
constexpr const char *hotkeysKey = "hotkeys";
// Where a stored table that had to be repaired is kept as it was.
constexpr const char *replacedHotkeysKey = "hotkeys.bad";
// The chosen recognition languages, stored as "deu+eng", in order of preference.
constexpr const char *recognitionLanguagesKey = "recognitionLanguages";
constexpr const char *indexCapturesKey = "indexCaptures";
// Keeps bits 16 to 31 and clears the rest; for example 0x00100108 becomes 0x00100000.
constexpr uint64_t deviceIndependentFlags = 0xFFFF0000;
// One of these bits is enough to record a key. Shift is not among them, so Shift with a letter
// beeps instead of recording.
constexpr uint64_t recordingModifiers = ModifierFlags::control | ModifierFlags::option | ModifierFlags::command;
} // namespace

Settings::Settings(PreferencesStore &store, LoginItemService &loginItem, HotKeyManager &hotKeys, EventMonitor &events,
                   SoundPlayer &sound)
    : store_(store), loginItem_(loginItem), hotKeys_(hotKeys), events_(events), sound_(sound) {
  // The defaults go in before the reads below, because boolForKey() returns a plain bool and
  // cannot report a missing key. The shortcut table and the recognition languages have no default
  // here; their readers handle absence themselves.
  store_.registerDefaults({
      {QStringLiteral("copyToClipboard"), true},
      {QStringLiteral("saveToDisk"), true},
      {QStringLiteral("showThumbnail"), true},
      {QStringLiteral("playSound"), true},
      {QStringLiteral("showCursor"), false},
      {QStringLiteral("format"), QStringLiteral("png")},
      {QStringLiteral("saveFolderPath"), QString::fromLatin1(defaultSaveFolder)},
      {QString::fromLatin1(indexCapturesKey), true},
  });
  copyToClipboard_ = store_.boolForKey(QStringLiteral("copyToClipboard"));
  saveToDisk_ = store_.boolForKey(QStringLiteral("saveToDisk"));
  saveFolderPath_ =
      store_.stringForKey(QStringLiteral("saveFolderPath")).value_or(QString::fromLatin1(defaultSaveFolder));
  // Any stored text other than exactly "jpeg", and also a missing value, ends up as png.
  format_ =
      store_.stringForKey(QStringLiteral("format")) == QStringLiteral("jpeg") ? ImageFormat::jpeg : ImageFormat::png;
  showThumbnail_ = store_.boolForKey(QStringLiteral("showThumbnail"));
  playSound_ = store_.boolForKey(QStringLiteral("playSound"));
  showCursor_ = store_.boolForKey(QStringLiteral("showCursor"));
  // Asked of the login item service and not of the store, so the switch starts from the state the
  // service reports.
  launchAtLogin_ = loginItem_.isEnabled();
  // Splitting an empty string would otherwise give a list with one empty code; with SkipEmptyParts
  // an unset key gives an empty list, and "deu+eng" gives "deu" and "eng".
  recognitionLanguages_ = store_.stringForKey(QString::fromLatin1(recognitionLanguagesKey))
                              .value_or(QString())
                              .split(QLatin1Char('+'), Qt::SkipEmptyParts);
  indexCaptures_ = store_.boolForKey(QString::fromLatin1(indexCapturesKey));
  loadShortcuts();
  // A desktop that answers later may still refuse a combination it first took.
  hotKeys_.onRefusedLater = [this](const ActionSet &refused) {
    // Merges with the earlier refusals, since setFailed() replaces the whole set: with one action
    // already failed and another refused now, both stay marked.
    ActionSet failed = failed_;
    failed.insert(refused.begin(), refused.end());
    setFailed(failed);
  };
}

// Each readable entry is kept. An entry that cannot be read takes its action's default,
// unless another entry already uses that combination; an unreadable table takes all the
// defaults. Whatever is replaced is kept aside first.
void Settings::loadShortcuts() {
  const auto data = store_.dataForKey(QString::fromLatin1(hotkeysKey));
  // Missing data and undecodable data both end as nullopt here; only the second leaves something
  // to keep aside.
  const auto entries = data ? ShortcutTable::decodeEntries(*data) : std::nullopt;
  if (!entries) {
    if (data) {
      store_.setData(QString::fromLatin1(replacedHotkeysKey), *data);
    }
    // Passing false stores the defaults but registers nothing and leaves failed_ alone.
    resetShortcuts(false);
    return;
  }
  combos_ = entries->combos;
  if (entries->malformed.empty()) {
    return;
  }
  const ComboTable defaults = defaultComboTable();
  for (const HotKeyAction action : entries->malformed) {
    const auto fallback = defaults.find(action);
    if (fallback == defaults.end()) {
      continue;
    }
    // combos_ grows during this loop, so a default given to one action also counts as taken for
    // the next. Only key code and modifiers are compared, not the label. When the combination is
    // taken, the action gets no fallback.
    const bool taken = std::any_of(combos_.begin(), combos_.end(), [&](const auto &entry) {
      return entry.second.keyCode == fallback->second.keyCode && entry.second.modifiers == fallback->second.modifiers;
    });
    if (!taken) {
      combos_.insert_or_assign(action, fallback->second);
    }
  }
  qWarning("The stored shortcuts had %zu unreadable entries; they were replaced and the old table kept aside",
           entries->malformed.size());
  // The old bytes must be copied aside before persistCombos() overwrites them under the main key;
  // data still holds them as they were read.
  store_.setData(QString::fromLatin1(replacedHotkeysKey), *data);
  persistCombos();
}

// Changes only the table in memory. A caller that wants it stored or active must also call
// persistCombos() and register the combos.
void Settings::setCombos(ComboTable combos) {
  combos_ = std::move(combos);
  Q_EMIT changed();
}

std::optional<KeyCombo> Settings::comboFor(HotKeyAction action) const {
  const auto entry = combos_.find(action);
  return entry == combos_.end() ? std::nullopt : std::optional<KeyCombo>(entry->second);
}

// Replaces the whole set, so a caller that wants to add actions has to merge them in first.
void Settings::setFailed(ActionSet failed) {
  failed_ = std::move(failed);
  Q_EMIT changed();
}

// Resets the refused-key mark at both the start and the end of a recording, so it does not carry
// over to the next one. The monitor and the global hotkeys are not touched here; startRecording()
// and stopRecording() look after those.
void Settings::setRecordingAction(std::optional<HotKeyAction> action) {
  recordingAction_ = action;
  recordingRefusedKey_ = false;
  Q_EMIT changed();
}

// Callers assign their member first, so a slot that runs directly on changed() already reads the
// new value.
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
  // Passes the state the service reports. For a refused switch-on, launchAtLogin_ first becomes
  // true, registerItem() returns an error, isEnabled() still says false, and this call sets the
  // member back to false and emits changed() again.
  setLaunchAtLogin(loginItem_.isEnabled());
}

// An empty list is stored as an empty string, which the constructor's split turns back into an
// empty list.
void Settings::setRecognitionLanguages(const QStringList &codes) {
  recognitionLanguages_ = codes;
  store_.setString(QString::fromLatin1(recognitionLanguagesKey), codes.join(QLatin1Char('+')));
  Q_EMIT changed();
}

void Settings::setIndexCaptures(bool value) {
  indexCaptures_ = value;
  storeBool(indexCapturesKey, value);
}

void Settings::resetShortcuts(bool apply) {
  combos_ = defaultComboTable();
  Q_EMIT changed();
  persistCombos();
  if (apply) {
    // registerCombos() returns the actions it could not register, and they replace the previous
    // failures.
    setFailed(hotKeys_.registerCombos(combos_));
  }
}

void Settings::persistCombos() {
  store_.setData(QString::fromLatin1(hotkeysKey), ShortcutTable::encode(combos_));
}

void Settings::startRecording(HotKeyAction action) {
  // Must come before unregisterAll(): if another action is still recording, stopping it registers
  // the whole table again, and the hotkeys would then be active during the new recording.
  stopRecording();
  hotKeys_.unregisterAll();
  setRecordingAction(action);
  // The monitor's callback may outlive this object. QPointer turns null on destruction, and the
  // callback then lets the event pass.
  const QPointer<Settings> weak(this);
  const MonitorToken token =
      events_.addLocalMonitor(InputEvent::maskOf(InputEvent::keyDown), [weak](const InputEvent &event) {
        if (weak.isNull()) {
          return true;
        }
        Q_ASSERT_X(QThread::currentThread() == weak->thread(), "recorder", "key events arrive on the main thread");
        // True lets the event through and false swallows it, so a nullopt from handleRecording()
        // means the key was consumed.
        return weak->handleRecording(event).has_value();
      });
  // Zero counts as no monitor: recorder_ stays empty and stopRecording() has nothing to remove.
  if (token != 0) {
    recorder_ = token;
  }
}

void Settings::stopRecording() {
  // The monitor and the recording action are cleared separately, because one can be set without
  // the other; setRecordingAction() is public and installs no monitor.
  if (recorder_) {
    events_.removeMonitor(*recorder_);
    recorder_.reset();
  }
  if (!recordingAction_) {
    return;
  }
  setRecordingAction(std::nullopt);
  // Puts back the hotkeys released by startRecording(), and also activates a combo assigned during
  // the recording, which assign() has only stored.
  setFailed(hotKeys_.registerCombos(combos_));
}

// Delete clears and Escape cancels whatever modifiers are held; a key without a code is
// refused; a function key, or a key with Control, Option or Command, records; anything
// else beeps and keeps listening.
std::optional<InputEvent> Settings::handleRecording(const InputEvent &event) {
  if (!recordingAction_) {
    return event;
  }
  const HotKeyAction action = *recordingAction_;
  const uint32_t code = event.key.keyCode;
  if (code == KeyCodes::deleteKey) {
    // assign() runs while recordingAction_ is still set, so it stores without registering, and
    // stopRecording() then registers once. In the opposite order the table would be registered
    // twice, the first time with the old combo.
    assign(std::nullopt, action);
    stopRecording();
    return std::nullopt;
  }
  if (code == KeyCodes::escape) {
    stopRecording();
    return std::nullopt;
  }
  if (code == KeyEvent::noKeyCode) {
    // A key the shortcut vocabulary has no code for could never be registered: say so
    // and keep listening.
    recordingRefusedKey_ = true;
    Q_EMIT changed();
    sound_.beep();
    return std::nullopt;
  }
  const uint64_t flags = event.key.modifierFlags & deviceIndependentFlags;
  if (KeyCombo::functionKeys().count(code) != 0 || (flags & recordingModifiers) != 0) {
    assign(KeyCombo{code, KeyCombo::carbonModifiers(flags), KeyCombo::labelFor(event.key)}, action);
    stopRecording();
    return std::nullopt;
  }
  sound_.beep();
  return std::nullopt;
}

void Settings::assign(const std::optional<KeyCombo> &combo, HotKeyAction action) {
  if (combo) {
    const auto other = std::find_if(combos_.begin(), combos_.end(),
                                    [&](const auto &entry) { return entry.first != action && entry.second == *combo; });
    if (other != combos_.end()) {
      const HotKeyAction holder = other->first;
      // Read before the insert below overwrites it. If this action had X and the holder had Y,
      // assigning Y gives the holder X; if this action had none, the holder's entry is erased, so
      // the combo is not held twice.
      const auto previous = comboFor(action);
      if (previous) {
        combos_.insert_or_assign(holder, *previous);
      } else {
        combos_.erase(holder);
      }
    }
    combos_.insert_or_assign(action, *combo);
  } else {
    combos_.erase(action);
  }
  Q_EMIT changed();
  persistCombos();
  // During a recording the hotkeys have to stay released so that keys reach the recorder;
  // stopRecording() registers the table afterwards.
  if (!recordingAction_) {
    setFailed(hotKeys_.registerCombos(combos_));
  }
}
