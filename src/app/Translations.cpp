// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

const QString catalogueFolder = QStringLiteral(":/i18n");

} // namespace

Translations::Translations(const QLocale &locale) {
  // Installed first, asked last: the fallback for every text, with "1 character" and "2 characters".
  install([](QTranslator &t) { return t.load(QStringLiteral("vistel_en"), catalogueFolder); });
  // Qt's own texts (the folder chooser's), when the system has Qt's translations.
  install([&](QTranslator &t) {
    return t.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  });
  // The program's, for the first of the user's languages (LANGUAGE, LC_MESSAGES, LANG) that has
  // one; English finds the English catalogue, which is underneath already.
  translated_ = install([&](QTranslator &t) {
    return t.load(locale, QStringLiteral("vistel"), QStringLiteral("_"), catalogueFolder) &&
           t.language() != QLatin1String("en_US");
  });
}

Translations::~Translations() {
  for (const std::unique_ptr<QTranslator> &translator : installed_) {
    QCoreApplication::removeTranslator(translator.get());
  }
}

bool Translations::install(const std::function<bool(QTranslator &)> &load) {
  auto translator = std::make_unique<QTranslator>();
  if (!load(*translator) || translator->isEmpty() || !QCoreApplication::installTranslator(translator.get())) {
    return false;
  }
  installed_.push_back(std::move(translator));
  return true;
}
