// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/VisionService.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The languages text is read in: those whose data is installed, each shown by its own name,
// the user's choice of up to four of them, and what a choice turns into for the engine.
namespace RecognitionLanguages {

inline constexpr int mostChosen = 4;

// One installed language as the chooser lists it.
struct Language {
  QString code;   // Tesseract's name of the data: "deu", "chi_sim"
  QString name;   // in the language itself: "Deutsch", "简体中文"
  QString folder; // where its data lies
  bool hasVertical = false;
  bool operator==(const Language &) const = default;
};

// The language in its own words; the code itself for one without a known name.
QString nativeName(const QString &code);
// The Debian package that brings a language's data: "tesseract-ocr-chi-sim".
QString debianPackage(const QString &code);
// The language a locale name ("de_DE.UTF-8", "zh_TW", "pt-BR") implies, as Tesseract names it.
std::optional<QString> codeForLocale(const QString &localeName);

// The installed data as found in the search path's order: each language once, from the first
// folder that has it, sorted by shown name; vertical models and data that is no language
// (orientation detection, equations) are no entries of their own.
std::vector<Language> available(const std::vector<VisionLanguageData> &found);
std::optional<Language> find(const std::vector<Language> &languages, const QString &code);

// The desktop's language and English, where installed; English alone otherwise.
QStringList defaults(const std::vector<Language> &languages, const QString &localeName);

// A stored choice against what is installed now: what stays, in order, at most four, and what
// was dropped because its data is gone.
struct Resolution {
  QStringList kept;
  QStringList dropped;
  bool operator==(const Resolution &) const = default;
};
Resolution resolve(const QStringList &chosen, const std::vector<Language> &languages);

// What the engine loads for a choice: the languages of the first one's folder, each followed
// by its vertical model where one is installed ("jpn+jpn_vert+eng").
VisionLanguages engineLanguages(const QStringList &kept, const std::vector<Language> &languages);

// The locale's language, when its data is not installed: the chooser names its package.
std::optional<QString> missingLocaleLanguage(const std::vector<Language> &languages, const QString &localeName);

// The chosen names joined for a row's subtitle: "Deutsch, English".
QString shownList(const QStringList &codes);

} // namespace RecognitionLanguages
