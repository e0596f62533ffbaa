// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/QtShortcutWords.h"

#include <QCoreApplication>
#include <cstring>

QtShortcutWords::QtShortcutWords(LogoKeyName logoKey) : logoKey_(logoKey) {
  QCoreApplication::installTranslator(this);
}

QtShortcutWords::~QtShortcutWords() {
  QCoreApplication::removeTranslator(this);
}

QString QtShortcutWords::translate(const char *context, const char *sourceText, const char * /*disambiguation*/,
                                   int /*n*/) const {
  const bool logoKey = context != nullptr && sourceText != nullptr && std::strcmp(context, "QShortcut") == 0 &&
                       std::strcmp(sourceText, "Meta") == 0;
  if (!logoKey || logoKey_ == LogoKeyName::meta) {
    return {};
  }
  // The same word in every language Qt translates its shortcut texts into.
  return QStringLiteral("Super");
}
