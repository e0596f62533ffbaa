// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/SettingsView.h"

#include "capture/LanguageChoice.h"
#include "capture/Permissions.h"
#include "platform/ScreenCapturePermission.h"
#include "settings/Settings.h"
#include "windows/AfterCaptureTab.h"
#include "windows/AppHeader.h"
#include "windows/GeneralTab.h"
#include "windows/SegmentedPicker.h"
#include "windows/ShortcutsTab.h"
#include "windows/VStack.h"

#include <QEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// Lays out a fixed-size window of three tabs over one scroll area and keeps them in step with the
// settings, the capture permission and the language choice. All three tabs exist from the start,
// and switching only changes which one is visible. Choices made in the folder and language dialogs
// are written straight to their owners. The permission is read at construction and again whenever
// the window becomes active, while the language list is refreshed when the language choice is set
// and on each settings change.
QStringList tabTitles() {
  QStringList titles;
  for (SettingsView::Tab tab : SettingsView::allTabs) {
    titles << SettingsView::rawValue(tab);
  }
  return titles;
}

// Without a link to the desktop's privacy settings, the General tab is told that there is no page
// to open.
bool hasPermissionSettingsPage(const ScreenCapturePermission &permission) {
  return permission.privacySettingsLink().has_value();
}
} // namespace

QString SettingsView::rawValue(Tab tab) {
  switch (tab) {
  case Tab::shortcuts:
    return tr("Shortcuts");
  case Tab::capture:
    return tr("After Capture");
  case Tab::general:
    return tr("General");
  }
  // Reached only by a value outside the enum; leaving out a default lets compilers warn when a new
  // tab has no title.
  return {};
}

SettingsView::SettingsView(ScreenCapturePermission &permission, Workspace &workspace, Clipboard &clipboard,
                           Settings &settings, LogoKeyName logoKey, QWidget *parent)
    : QWidget(parent), permission_(permission), workspace_(workspace), settings_(settings),
      runChooser_([this](const FolderChooser::Request &request) { return FolderChooser::runDialog(request, this); }),
      runLanguageChooser_(
          [this](const LanguageChooser::Request &request) { return LanguageChooser::runDialog(request, this); }),
      header_(new AppHeader(QStringLiteral("Vistel"), tr("Quick, tidy screenshots from your tray or panel."), 54)),
      tabSelector_(new SegmentedPicker(tabTitles())), scroll_(new QScrollArea),
      shortcuts_(new ShortcutsTab(settings, logoKey, &clipboard)),
      capture_(new AfterCaptureTab(settings, [this] { chooseFolder(); })),
      general_(
          new GeneralTab(settings, [this] { Permissions::openScreenRecordingSettings(permission_, workspace_); })) {
  setFixedSize(size);
  tabSelector_->setAccessibleName(tr("Settings tabs"));

  auto *top = new QWidget;
  auto *headerStack = new VStack(16, top);
  headerStack->setContentsMargins(24, 44, 24, 16);
  headerStack->add(header_);
  headerStack->add(tabSelector_);
  top->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  auto *content = new QWidget;
  auto *contentStack = new VStack(18, content);
  contentStack->setContentsMargins(24, 0, 24, 24);
  contentStack->add(shortcuts_);
  contentStack->add(capture_);
  contentStack->add(general_);
  content->setAutoFillBackground(false);

  // The scroll area takes ownership of content and, being resizable, fits it to the viewport's
  // width, so tall tabs scroll only vertically.
  scroll_->setWidget(content);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(top);
  layout->addWidget(scroll_);

  // Needs general_ to exist already, since the result is passed straight to that tab.
  refreshPermission();
  // Escape ends a recording in progress, as it would without the window's key; else it closes.
  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, [this] {
    if (settings_.recordingAction()) {
      settings_.stopRecording();
    } else {
      window()->close();
    }
  });
  connect(general_, &GeneralTab::chooseLanguagesClicked, this, &SettingsView::chooseLanguages);
  // chooseLanguages does no refresh of its own, so the tab's list follows a new choice through
  // this signal.
  connect(&settings_, &Settings::changed, this, &SettingsView::refreshLanguages);
  // Picker indexes are positions in allTabs, because tabTitles built the segments in that order;
  // at() throws on an index out of range.
  connect(tabSelector_, &SegmentedPicker::selectedIndexChanged, this,
          [this](int index) { setTab(allTabs.at(static_cast<size_t>(index))); });
  // Hides the two other tabs, which were all added to the stack above.
  setTab(Tab::shortcuts);
}

void SettingsView::setTab(Tab tab) {
  tab_ = tab;
  // The cast relies on allTabs listing the tabs in enum order: capture is 1 both as an enum value
  // and as a segment.
  tabSelector_->setSelectedIndex(static_cast<int>(tab));
  shortcuts_->setVisible(tab == Tab::shortcuts);
  capture_->setVisible(tab == Tab::capture);
  general_->setVisible(tab == Tab::general);
}

// The window went away: a recording in progress ends and the shortcuts come back.
void SettingsView::hideEvent(QHideEvent *event) {
  settings_.stopRecording();
  QWidget::hideEvent(event);
}

// Coming back to the window (for instance from the desktop's settings) reads the
// permission again.
void SettingsView::changeEvent(QEvent *event) {
  // Qt sends this event on losing activation too; the second test keeps only the gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    refreshPermission();
  }
  QWidget::changeEvent(event);
}

void SettingsView::refreshPermission() {
  // Kept in a member so that hasPermission() answers with the same value the tab was given,
  // without asking the system again.
  hasPermission_ = permission_.preflight();
  general_->setHasPermission(hasPermission_, hasPermissionSettingsPage(permission_), permission_.wording().grantedText);
}

// The path is expanded for the dialog and abbreviated again before it is stored, both against the
// same home folder. With home /home/ann, a stored ~/Shots opens the dialog at /home/ann/Shots. A
// dialog that returns nothing leaves the setting as it was.
void SettingsView::chooseFolder() {
  const QString home = FolderChooser::homeFolder(workspace_);
  const auto chosen =
      runChooser_({FolderChooser::expandTilde(settings_.saveFolderPath(), home), tr("Choose"), QString()});
  if (chosen) {
    settings_.setSaveFolderPath(FolderChooser::abbreviateHome(*chosen, home));
  }
}

void SettingsView::setLanguageChoice(LanguageChoice *choice) {
  languageChoice_ = choice;
  refreshLanguages();
}

void SettingsView::refreshLanguages() {
  // A settings change can arrive before setLanguageChoice has been called, or after it was given
  // null; the tab then keeps what it shows.
  if (languageChoice_ != nullptr) {
    general_->setLanguagesShown(RecognitionLanguages::shownList(languageChoice_->chosen()));
  }
}

void SettingsView::chooseLanguages() {
  if (languageChoice_ == nullptr) {
    return;
  }
  // One list serves both the dialog and the check for the locale's missing language, so the two
  // agree.
  const std::vector<RecognitionLanguages::Language> languages = languageChoice_->languages();
  const auto chosen =
      runLanguageChooser_({languages, languageChoice_->chosen(),
                           RecognitionLanguages::missingLocaleLanguage(languages, languageChoice_->localeName())});
  // An empty optional means that nothing was chosen, which differs from an empty selection and
  // changes nothing.
  if (chosen) {
    languageChoice_->choose(*chosen);
  }
}
