// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/RecognitionLanguages.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <utility>

namespace RecognitionLanguages {

namespace {

// Names Qt's locale data gives differently from how the language is named on its own
// ("American English", "中文" for either script), and data that is no plain language.
const std::pair<const char *, const char *> knownNames[] = {
    {"eng", "English"},
    {"deu", "Deutsch"},
    {"frk", "Deutsch (Fraktur)"},
    {"fra", "Français"},
    {"spa", "Español"},
    {"ita", "Italiano"},
    {"por", "Português"},
    {"nld", "Nederlands"},
    {"pol", "Polski"},
    {"ces", "Čeština"},
    {"slk", "Slovenčina"},
    {"slv", "Slovenščina"},
    {"hrv", "Hrvatski"},
    {"srp", "Српски"},
    {"srp_latn", "Srpski (latinica)"},
    {"rus", "Русский"},
    {"ukr", "Українська"},
    {"bel", "Беларуская"},
    {"bul", "Български"},
    {"ell", "Ελληνικά"},
    {"tur", "Türkçe"},
    {"hun", "Magyar"},
    {"ron", "Română"},
    {"fin", "Suomi"},
    {"swe", "Svenska"},
    {"dan", "Dansk"},
    {"nor", "Norsk"},
    {"isl", "Íslenska"},
    {"est", "Eesti"},
    {"lav", "Latviešu"},
    {"lit", "Lietuvių"},
    {"cat", "Català"},
    {"glg", "Galego"},
    {"eus", "Euskara"},
    {"gle", "Gaeilge"},
    {"cym", "Cymraeg"},
    {"lat", "Latina"},
    {"ara", "العربية"},
    {"heb", "עברית"},
    {"fas", "فارسی"},
    {"urd", "اردو"},
    {"hin", "हिन्दी"},
    {"ben", "বাংলা"},
    {"tam", "தமிழ்"},
    {"tha", "ไทย"},
    {"vie", "Tiếng Việt"},
    {"ind", "Bahasa Indonesia"},
    {"msa", "Bahasa Melayu"},
    {"chi_sim", "简体中文"},
    {"chi_tra", "繁體中文"},
    {"jpn", "日本語"},
    {"kor", "한국어"},
    {"equ", ""},
    {"osd", ""},
};

// Locale languages whose Tesseract data has a name of its own.
const std::pair<const char *, const char *> localeCodes[] = {
    {"zh_tw", "chi_tra"}, {"zh_hk", "chi_tra"}, {"zh_mo", "chi_tra"}, {"zh_hant", "chi_tra"}, {"zh", "chi_sim"},
    {"nb", "nor"},        {"nn", "nor"},        {"no", "nor"},        {"ms", "msa"},
};

// Used both to recognise a vertical model in the found data and to rebuild its code for the
// engine, so the two must agree: "jpn" and "jpn_vert".
const QString verticalSuffix = QStringLiteral("_vert");

// Data is a language unless something here says otherwise, so a code absent from the table is
// still offered. An empty name in the table marks data to leave out.
bool isLanguage(const QString &code) {
  // Tesseract's script models are named with their subfolder, as in "script/Latin".
  if (code.endsWith(verticalSuffix) || code.contains(QLatin1Char('/'))) {
    return false;
  }
  for (const auto &[known, name] : knownNames) {
    if (code == QLatin1String(known)) {
      return name[0] != '\0';
    }
  }
  return true;
}

} // namespace

// Tries the table first, then Qt's locale data, then falls back to the code. For the table's
// entries that are no language the result is empty; available filters those out before asking.
QString nativeName(const QString &code) {
  for (const auto &[known, name] : knownNames) {
    if (code == QLatin1String(known)) {
      return QString::fromUtf8(name);
    }
  }
  const QLocale::Language language = QLocale::codeToLanguage(code, QLocale::ISO639Part2);
  if (language != QLocale::AnyLanguage) {
    const QString name = QLocale(language).nativeLanguageName();
    if (!name.isEmpty()) {
      // Qt gives many names in lower case, as their language writes them, while the table's names
      // start with a capital.
      return name.left(1).toUpper() + name.mid(1);
    }
  }
  return code;
}

QString debianPackage(const QString &code) {
  // Debian package names allow neither capitals nor underscores.
  return QStringLiteral("tesseract-ocr-") + code.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
}

std::optional<QString> codeForLocale(const QString &localeName) {
  // "de_DE.UTF-8@euro" → "de_de"; "C" and "POSIX" name no language.
  QString name = localeName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0).toLower();
  // Lets "pt-BR" and "pt_BR" take the same path from here on.
  name.replace(QLatin1Char('-'), QLatin1Char('_'));
  if (name.isEmpty() || name == QLatin1String("c") || name == QLatin1String("posix")) {
    return std::nullopt;
  }
  // The order of the table matters: the longer Chinese entries must come before "zh". "zh_tw"
  // stops at chi_tra, while "zh_cn" passes them all and reaches chi_sim. The underscore added to
  // the prefix keeps "no" from matching a longer language code that merely begins with it.
  for (const auto &[prefix, code] : localeCodes) {
    const QLatin1String start(prefix);
    if (name == start || name.startsWith(start + QLatin1Char('_'))) {
      return QString::fromLatin1(code);
    }
  }
  const QString language = name.section(QLatin1Char('_'), 0, 0);
  const QLocale::Language found = QLocale::codeToLanguage(language, QLocale::ISO639Part1 | QLocale::ISO639Part2);
  if (found == QLocale::AnyLanguage || found == QLocale::C) {
    return std::nullopt;
  }
  // The terminological codes are the ones Tesseract uses: "de" becomes "deu", not the
  // bibliographic "ger".
  const QString code = QLocale::languageToCode(found, QLocale::ISO639Part2T);
  return code.isEmpty() ? std::nullopt : std::optional<QString>(code);
}

std::vector<Language> available(const std::vector<VisionLanguageData> &found) {
  std::vector<Language> languages;
  QSet<QString> seen;
  for (const VisionLanguageData &data : found) {
    if (!isLanguage(data.code) || seen.contains(data.code)) {
      continue;
    }
    seen.insert(data.code);
    // A vertical model counts only when it lies in the same folder as its language, because the
    // engine is given a single data path. With "jpn" in one folder and "jpn_vert" in another,
    // vertical stays false.
    const bool vertical = std::any_of(found.begin(), found.end(), [&](const VisionLanguageData &other) {
      return other.folder == data.folder && other.code == data.code + verticalSuffix;
    });
    languages.push_back({data.code, nativeName(data.code), data.folder, vertical});
  }
  // A fixed English collation keeps the order the same whatever the desktop's language is.
  QCollator collator{QLocale(QLocale::English)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(languages.begin(), languages.end(),
                   [&](const Language &a, const Language &b) { return collator.compare(a.name, b.name) < 0; });
  return languages;
}

std::optional<Language> find(const std::vector<Language> &languages, const QString &code) {
  const auto at =
      std::find_if(languages.begin(), languages.end(), [&](const Language &language) { return language.code == code; });
  return at == languages.end() ? std::nullopt : std::optional<Language>(*at);
}

// With both installed, a German desktop gets "deu", "eng"; with only German data, just "deu".
// English is skipped in the first step so that an English desktop does not list it twice. When
// neither is installed the result is still "eng", so it is never empty.
QStringList defaults(const std::vector<Language> &languages, const QString &localeName) {
  const QString english = QStringLiteral("eng");
  QStringList chosen;
  const std::optional<QString> own = codeForLocale(localeName);
  if (own && *own != english && find(languages, *own)) {
    chosen << *own;
  }
  if (find(languages, english) || chosen.isEmpty()) {
    chosen << english;
  }
  return chosen;
}

// Each code is handled once, at its first appearance. An installed code beyond the limit lands in
// neither list: five installed languages give four kept and none dropped, so the fifth is not
// reported as missing data.
Resolution resolve(const QStringList &chosen, const std::vector<Language> &languages) {
  Resolution resolution;
  for (const QString &code : chosen) {
    if (resolution.kept.contains(code) || resolution.dropped.contains(code)) {
      continue;
    }
    if (!find(languages, code)) {
      resolution.dropped << code;
    } else if (resolution.kept.size() < mostChosen) {
      resolution.kept << code;
    }
  }
  return resolution;
}

VisionLanguages engineLanguages(const QStringList &kept, const std::vector<Language> &languages) {
  VisionLanguages result;
  // The list must hold only what the loop adds, whatever a default VisionLanguages starts with.
  result.codes.clear();
  for (const QString &code : kept) {
    const std::optional<Language> language = find(languages, code);
    if (!language) {
      continue;
    }
    // The first installed language settles the folder for all that follow. If "deu" and "eng"
    // share a folder and "jpn" lies elsewhere, the choice deu, jpn, eng loads deu and eng.
    if (result.codes.isEmpty()) {
      result.dataPath = language->folder;
    } else if (language->folder != result.dataPath) {
      continue; // the engine reads one folder
    }
    result.codes << code;
    if (language->hasVertical) {
      result.codes << code + verticalSuffix;
    }
  }
  // With nothing left to load, a fresh value is returned, so the type's own defaults apply instead
  // of the cleared list.
  if (result.codes.isEmpty()) {
    return {};
  }
  return result;
}

std::optional<QString> missingLocaleLanguage(const std::vector<Language> &languages, const QString &localeName) {
  // Nothing is returned both for a locale that names no language and for one whose data is
  // present. "fr_FR.UTF-8" without French data gives "fra".
  std::optional<QString> own = codeForLocale(localeName);
  if (!own || find(languages, *own)) {
    return std::nullopt;
  }
  return own;
}

// Needs only the codes, so it can also name languages whose data is gone.
QString shownList(const QStringList &codes) {
  QStringList names;
  for (const QString &code : codes) {
    names << nativeName(code);
  }
  return names.join(QStringLiteral(", "));
}

} // namespace RecognitionLanguages
