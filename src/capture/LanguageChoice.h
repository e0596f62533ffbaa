// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "capture/RecognitionLanguages.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Settings;
class VisionService;

// The user's choice of languages against the data installed now, handed to every engine that
// reads text (the user's own recognitions and the background reading of saved captures).
class LanguageChoice {
  Q_DECLARE_TR_FUNCTIONS(LanguageChoice)

public:
  // `vision` tells what is installed; `engines` (it among them) read in the chosen languages.
  // `localeName` is the desktop's ("de_DE.UTF-8").
  LanguageChoice(VisionService &vision, std::vector<VisionService *> engines, Settings &settings, QString localeName);

  // The installed languages, read again.
  std::vector<RecognitionLanguages::Language> languages() const;
  // The choice in force: the stored one, or the defaults until the user chose.
  QStringList chosen() const;
  // Stores a new choice (at most four) and hands it to the engines.
  void choose(const QStringList &codes);
  // Checks the choice against the data installed now and hands it to the engines. A chosen
  // language whose data is gone is dropped from the stored choice; the notice says so, once.
  std::optional<QString> apply();
  QString localeName() const { return localeName_; }

  static QString droppedNotice(const QStringList &codes);

private:
  VisionService &vision_;
  std::vector<VisionService *> engines_;
  Settings &settings_;
  QString localeName_;
};
