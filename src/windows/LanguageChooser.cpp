// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/LanguageChooser.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// Lets the user tick recognition languages and put them in order in a modal dialog. The static
// list functions work out a new list from an old one without touching widgets. toggle() and
// moveSelected() store such a result in chosen_ and call refresh(), which rewrites the rows from
// it. chosen_ is thus the record of the choice, and the ticks and numbers in the list only picture
// it. runDialog() hands it back when the dialog is accepted.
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

QStringList LanguageChooser::moved(const QStringList &chosen, const QString &code, int offset) {
  const qsizetype from = chosen.indexOf(code);
  const qsizetype to = from + offset;
  // An unknown or empty code has index -1. It needs its own test, because moving it down by 1
  // would give 0, which can pass the range checks on the target.
  if (from < 0 || to < 0 || to >= chosen.size()) {
    return chosen;
  }
  QStringList result = chosen;
  result.move(from, to);
  return result;
}

QStringList LanguageChooser::listed(const std::vector<RecognitionLanguages::Language> &languages,
                                    const QStringList &chosen) {
  QStringList first;
  QStringList rest;
  for (const RecognitionLanguages::Language &language : languages) {
    (chosen.contains(language.code) ? first : rest) << language.code;
  }
  // The loop collects both groups in the order of `languages`, so only the chosen ones need
  // sorting. Languages en, de, fr with fr, en chosen are listed as fr, en, de. A chosen code that
  // `languages` lacks is left out.
  std::sort(first.begin(), first.end(),
            [&](const QString &a, const QString &b) { return chosen.indexOf(a) < chosen.indexOf(b); });
  return first + rest;
}

QString LanguageChooser::missingText(const QString &code) {
  return tr("%1 is not installed: sudo apt install %2")
      .arg(RecognitionLanguages::nativeName(code), RecognitionLanguages::debianPackage(code));
}

std::optional<QStringList> LanguageChooser::runDialog(const Request &request, QWidget *parent) {
  LanguageChooser chooser(request, parent);
  if (chooser.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return chooser.chosen();
}

LanguageChooser::LanguageChooser(const Request &request, QWidget *parent)
    : QDialog(parent), languages_(request.languages), chosen_(request.chosen), list_(new QListWidget),
      hint_(new QLabel), up_(new QPushButton(tr("Move Up"))), down_(new QPushButton(tr("Move Down"))) {
  setWindowTitle(tr("Text Recognition Languages"));
  auto *intro = new QLabel(tr("Tick up to four languages, then move them into the order text is most often in."));
  intro->setWordWrap(true);
  hint_->setWordWrap(true);
  hint_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (request.missing) {
    hint_->setText(missingText(*request.missing));
  }
  hint_->setVisible(request.missing.has_value());
  // The rows stay; refresh() writes into each the language listed at its place.
  for (size_t i = 0; i < languages_.size(); ++i) {
    // An item made with the list as its parent adds itself to it. This runs before itemChanged is
    // connected, so the empty rows toggle nothing.
    new QListWidgetItem(list_);
  }
  auto *moves = new QVBoxLayout;
  moves->addWidget(up_);
  moves->addWidget(down_);
  moves->addStretch();
  auto *choice = new QHBoxLayout;
  choice->addWidget(list_);
  choice->addLayout(moves);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(choice);
  layout->addWidget(hint_);
  layout->addWidget(buttons);
  resize(420, 420);

  connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
    // The writes in refresh() emit itemChanged as well. Without this flag each of them would count
    // as a click and toggle a language.
    if (!refreshing_) {
      toggle(item->data(Qt::UserRole).toString());
    }
  });
  connect(list_, &QListWidget::currentRowChanged, this, &LanguageChooser::refreshButtons);
  connect(up_, &QPushButton::clicked, this, [this] { moveSelected(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { moveSelected(1); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  refresh();
}

void LanguageChooser::toggle(const QString &code) {
  chosen_ = toggled(chosen_, code);
  refresh();
}

QString LanguageChooser::selectedCode() const {
  const QListWidgetItem *item = list_->currentItem();
  return item != nullptr ? item->data(Qt::UserRole).toString() : QString();
}

void LanguageChooser::moveSelected(int offset) {
  chosen_ = moved(chosen_, selectedCode(), offset);
  refresh();
}

// The selection follows its language to the row it is listed in now.
void LanguageChooser::refresh() {
  refreshing_ = true;
  // Read before the loop, which overwrites the codes stored in the rows and with them the answer
  // of selectedCode().
  const QString selected = selectedCode();
  const QStringList order = listed(languages_, chosen_);
  const bool full = chosen_.size() >= RecognitionLanguages::mostChosen;
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem *item = list_->item(row);
    const QString code = order.value(row);
    item->setData(Qt::UserRole, code);
    const qsizetype place = chosen_.indexOf(code);
    const QString name = RecognitionLanguages::nativeName(code);
    // The number shown is the place in chosen_ counted from 1, so the first language reads "(1)".
    item->setText(place >= 0 ? QStringLiteral("%1  (%2)").arg(name).arg(place + 1) : name);
    item->setCheckState(place >= 0 ? Qt::Checked : Qt::Unchecked);
    // Once four are ticked the others wait until one is unticked.
    item->setFlags(place >= 0 || !full ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                                       : Qt::ItemIsUserCheckable);
  }
  if (!selected.isEmpty()) {
    list_->setCurrentRow(static_cast<int>(order.indexOf(selected)));
  }
  refreshing_ = false;
  // Called directly because currentRowChanged stays silent when the selected row keeps its number,
  // though a tick or a move may have changed what the buttons allow.
  refreshButtons();
}

// Only a chosen language moves, and only among the chosen.
void LanguageChooser::refreshButtons() {
  const qsizetype place = chosen_.indexOf(selectedCode());
  up_->setEnabled(place > 0);
  // With three chosen, place 0 can only go down and place 2 only up. A language that is not chosen
  // has place -1, which would pass the second test alone, since -1 + 1 is 0.
  down_->setEnabled(place >= 0 && place + 1 < chosen_.size());
}
