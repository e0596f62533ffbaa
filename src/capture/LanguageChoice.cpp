// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/LanguageChoice.h"

#include "platform/VisionService.h"
#include "settings/Settings.h"

#include <utility>

// Settles which languages text recognition uses and keeps the settings and the engines in step. An
// empty stored list stands for defaults, worked out afresh from the locale and the installed
// languages. apply() is the step that reaches the engines, so it has to follow a change to the
// stored list, as it does in choose().
LanguageChoice::LanguageChoice(VisionService &vision, std::vector<VisionService *> engines, Settings &settings,
                               QString localeName)
    : vision_(vision), engines_(std::move(engines)), settings_(settings), localeName_(std::move(localeName)) {}

std::vector<RecognitionLanguages::Language> LanguageChoice::languages() const {
  return RecognitionLanguages::available(vision_.installedLanguages());
}

QStringList LanguageChoice::chosen() const {
  const QStringList stored = settings_.recognitionLanguages();
  return stored.isEmpty() ? RecognitionLanguages::defaults(languages(), localeName_) : stored;
}

void LanguageChoice::choose(const QStringList &codes) {
  // Codes past the limit are cut from the end. An empty list is stored as such and brings the
  // defaults back.
  settings_.setRecognitionLanguages(codes.mid(0, RecognitionLanguages::mostChosen));
  apply();
}

std::optional<QString> LanguageChoice::apply() {
  const std::vector<RecognitionLanguages::Language> installed = languages();
  const QStringList stored = settings_.recognitionLanguages();
  const QStringList wanted = stored.isEmpty() ? RecognitionLanguages::defaults(installed, localeName_) : stored;
  RecognitionLanguages::Resolution resolution = RecognitionLanguages::resolve(wanted, installed);
  std::optional<QString> notice;
  // With nothing stored, dropped codes can only come from the defaults, so nothing is saved or
  // reported. If none of the stored codes is left, the defaults are saved in their place.
  if (!resolution.dropped.isEmpty() && !stored.isEmpty()) {
    if (resolution.kept.isEmpty()) {
      resolution.kept = RecognitionLanguages::defaults(installed, localeName_);
    }
    settings_.setRecognitionLanguages(resolution.kept);
    notice = droppedNotice(resolution.dropped);
  }
  const VisionLanguages engineLanguages = RecognitionLanguages::engineLanguages(resolution.kept, installed);
  for (VisionService *engine : engines_) {
    engine->setLanguages(engineLanguages);
  }
  return notice;
}

QString LanguageChoice::droppedNotice(const QStringList &codes) {
  return tr("No longer installed, left out of text recognition: %1").arg(RecognitionLanguages::shownList(codes));
}
