// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/LanguageChooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user tick languages in a modal list and keeps them in the order ticked. chosen_ is the
// only record of the choice: a click goes through toggle(), which computes a new list with
// toggled() and then has refresh() rewrite the text, tick and flags of every row from it. Removal
// is tried before the limit is checked, so a language can be unticked when the list is full. With
// {a, b, c}, toggling b gives {a, c}, and c moves from place 3 to 2.
QStringList LanguageChooser::toggled(const QStringList &chosen, const QString &code) {
  QStringList result = chosen;
  if (result.removeAll(code) > 0) {
    return result;
  }
  if (result.size() < RecognitionLanguages::mostChosen) {
    result << code;
  }
  return result;
}

QString LanguageChooser::missingText(const QString &code) {
  return tr("%1 is not installed: sudo apt install %2")
      .arg(RecognitionLanguages::nativeName(code), RecognitionLanguages::debianPackage(code));
}

// Blocks until the dialog closes. Accepting with nothing ticked returns an empty list, which
// differs from the nullopt of a cancelled dialog.
std::optional<QStringList> LanguageChooser::runDialog(const Request &request, QWidget *parent) {
  LanguageChooser chooser(request, parent);
  if (chooser.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return chooser.chosen();
}

LanguageChooser::LanguageChooser(const Request &request, QWidget *parent)
    : QDialog(parent), languages_(request.languages), chosen_(request.chosen), list_(new QListWidget),
      hint_(new QLabel) {
  setWindowTitle(tr("Text Recognition Languages"));
  auto *intro = new QLabel(tr("Tick up to four languages, in the order text is most often in."));
  intro->setWordWrap(true);
  hint_->setWordWrap(true);
  // Lets the user select the install command in order to copy it.
  hint_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (request.missing) {
    hint_->setText(missingText(*request.missing));
  }
  hint_->setVisible(request.missing.has_value());
  for (const RecognitionLanguages::Language &language : languages_) {
    auto *item = new QListWidgetItem(language.name, list_);
    // The code is the row's identity; the text can't serve, since refresh() adds the place number
    // to it.
    item->setData(Qt::UserRole, language.code);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  }
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(list_);
  layout->addWidget(hint_);
  layout->addWidget(buttons);
  resize(360, 420);

  // Setting a row's text, tick or flags in refresh() emits itemChanged as well. Without the
  // refreshing_ check those changes would count as clicks and toggle the languages again.
  connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
    if (!refreshing_) {
      toggle(item->data(Qt::UserRole).toString());
    }
  });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  refresh();
}

// At the limit, a code not yet chosen leaves the list as it was, and refresh() puts the row back
// in line with it.
void LanguageChooser::toggle(const QString &code) {
  chosen_ = toggled(chosen_, code);
  refresh();
}

void LanguageChooser::refresh() {
  refreshing_ = true;
  const bool full = chosen_.size() >= RecognitionLanguages::mostChosen;
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem *item = list_->item(row);
    const QString code = item->data(Qt::UserRole).toString();
    const qsizetype place = chosen_.indexOf(code);
    const QString name = RecognitionLanguages::nativeName(code);
    // Places are shown from 1, so the first language chosen reads "name  (1)".
    item->setText(place >= 0 ? QStringLiteral("%1  (%2)").arg(name).arg(place + 1) : name);
    item->setCheckState(place >= 0 ? Qt::Checked : Qt::Unchecked);
    // Once four are ticked the others wait until one is unticked.
    item->setFlags(place >= 0 || !full ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable);
  }
  refreshing_ = false;
}
