// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/LogoKeyName.h"

#include <QTranslator>

// Qt's own shortcut texts (the menus' key hints) name the logo key as the desktop does:
// Qt writes "Meta", which GNOME and most desktops call "Super". Installed after the other
// catalogues, it answers that one text and leaves the rest to them.
class QtShortcutWords : public QTranslator {
  Q_OBJECT

public:
  explicit QtShortcutWords(LogoKeyName logoKey);
  ~QtShortcutWords() override;
  QtShortcutWords(const QtShortcutWords &) = delete;
  QtShortcutWords &operator=(const QtShortcutWords &) = delete;

  QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override;
  bool isEmpty() const override { return false; }

private:
  LogoKeyName logoKey_;
};
