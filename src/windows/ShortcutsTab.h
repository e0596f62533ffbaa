// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/LogoKeyName.h"

#include <QWidget>
#include <vector>

class Clipboard;
class Settings;
class ShortcutRow;
class TextView;
class PushButton;

// The settings window's first tab: a row per action, the rules in one line, and
// "Reset to Defaults".
class ShortcutsTab : public QWidget {
  Q_OBJECT

public:
  static constexpr int spacing = 14;
  static QString helpText() {
    return tr("Click a shortcut and press the new keys. Picking a combination another action already has "
              "swaps the two. \u232B clears it, Esc cancels.");
  }

  // Where the desktop binds keys from its own configuration.
  static QString configurationText(const QString &desktop) {
    return tr("%1 binds global shortcuts itself. Add these lines to its configuration:").arg(desktop);
  }
  static QString unknownConfigurationText() {
    return tr("Your desktop binds global shortcuts itself: bind keys to the commands vistel area, vistel window, "
              "vistel screen, vistel ocr, vistel repeat and vistel delayed.");
  }
  static QString copyLinesTitle() { return tr("Copy Lines"); }
  // Where the desktop binds keys in its own settings once the user agrees.
  static QString consentText(const QString &desktop) {
    return tr("%1 binds global shortcuts in its own keyboard settings: Vistel can add its shortcuts there.")
        .arg(desktop);
  }
  static QString consentedText(const QString &desktop) {
    return tr("Vistel's shortcuts are in the keyboard settings of %1.").arg(desktop);
  }
  static QString addTitle(const QString &desktop) { return tr("Add to %1 Settings").arg(desktop); }
  static QString removeTitle(const QString &desktop) { return tr("Remove from %1 Settings").arg(desktop); }

  // `clipboard` takes the configuration lines; without one there is no copy button.
  ShortcutsTab(Settings &settings, LogoKeyName logoKey, Clipboard *clipboard = nullptr, QWidget *parent = nullptr);
  const std::vector<ShortcutRow *> &rows() const { return rows_; }
  TextView &help() { return *help_; }
  PushButton &resetButton() { return *reset_; }
  TextView &desktopNote() { return *desktopNote_; }
  TextView &configurationLines() { return *lines_; }
  PushButton &copyButton() { return *copy_; }
  PushButton &consentButton() { return *consent_; }

private:
  void showGuidance();

  Settings &settings_;
  std::vector<ShortcutRow *> rows_;
  TextView *help_;
  PushButton *reset_;
  TextView *desktopNote_;
  TextView *lines_;
  PushButton *copy_;
  QWidget *copyRow_;
  bool canCopy_;
  PushButton *consent_;
  QWidget *consentRow_;
};
