// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QTranslator>
#include <functional>
#include <memory>
#include <vector>

// The program's texts in the user's language while it lives. A text the translation lacks reads
// in English: the English catalogue, underneath, holds the plural forms of the English texts.
class Translations {
public:
  // Installs the catalogues for `locale` into the application: English underneath, Qt's own
  // texts and the program's translation on top.
  explicit Translations(const QLocale &locale = QLocale::system());
  ~Translations();
  Translations(const Translations &) = delete;
  Translations &operator=(const Translations &) = delete;

  // Whether the program has a translation for the locale (English needs none).
  bool translated() const { return translated_; }

private:
  bool install(const std::function<bool(QTranslator &)> &load);

  std::vector<std::unique_ptr<QTranslator>> installed_;
  bool translated_ = false;
};
