// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "capture/RecognitionLanguages.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Picks the languages text is read in: the installed ones, the chosen first in their order
// (up to four, each ticked and movable up or down), and, when the desktop's language is not
// installed, the package that brings it.
class LanguageChooser : public QDialog {
  Q_OBJECT

public:
  struct Request {
    std::vector<RecognitionLanguages::Language> languages;
    QStringList chosen;
    std::optional<QString> missing; // the desktop's language, not installed
  };
  // The choice, or none when cancelled. Tests answer in place of the dialog.
  using Run = std::function<std::optional<QStringList>(const Request &request)>;
  static std::optional<QStringList> runDialog(const Request &request, QWidget *parent);

  // `chosen` after a click on `code`: ticked ones are unticked, others added at the end while
  // fewer than four are chosen.
  static QStringList toggled(const QStringList &chosen, const QString &code);
  // `chosen` with `code` moved `offset` places (-1 up, 1 down), unchanged past either end.
  static QStringList moved(const QStringList &chosen, const QString &code, int offset);
  // The codes in the order listed: the chosen ones in their order, then the others.
  static QStringList listed(const std::vector<RecognitionLanguages::Language> &languages, const QStringList &chosen);
  // "Français is not installed: sudo apt install tesseract-ocr-fra"
  static QString missingText(const QString &code);

  explicit LanguageChooser(const Request &request, QWidget *parent = nullptr);
  QStringList chosen() const { return chosen_; }
  QListWidget &list() { return *list_; }
  QLabel &hint() { return *hint_; }
  QPushButton &upButton() { return *up_; }
  QPushButton &downButton() { return *down_; }
  // Ticks or unticks a language as a click does.
  void toggle(const QString &code);
  // Moves the selected language as the Move Up (-1) and Move Down (1) buttons do.
  void moveSelected(int offset);

private:
  void refresh();
  void refreshButtons();
  QString selectedCode() const;

  std::vector<RecognitionLanguages::Language> languages_;
  QStringList chosen_;
  QListWidget *list_;
  QLabel *hint_;
  QPushButton *up_;
  QPushButton *down_;
  bool refreshing_ = false;
};
