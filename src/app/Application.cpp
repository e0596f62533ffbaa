// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/DesktopServices.h"
#include "platform/CaptureIndexStore.h"
#include "platform/Desktop.h"
#include "platform/FolderWatch.h"
#include "platform/MainQueue.h"
#include "platform/WorkQueue.h"
#include "platform/Workspace.h"

#include <QFileInfo>
#include <QLocale>

// Builds the objects of one run over the desktop's services and joins them through callbacks.
// Members are constructed in the order the header declares them, and references between them point
// to ones already built; the callbacks may reach later ones, because they use them only when
// called. The constructor body then connects saving, annotating, indexing and searching. start()
// must follow construction, as it brings up the shell and schedules the slower preparations.
Application::Application(Desktop &desktop, std::function<void()> terminate)
    : hotKeys_(*desktop.hotKeys, &CommandLine::commandWord),
      settings_(*desktop.preferences, *desktop.loginItem, hotKeys_, *desktop.eventMonitor, *desktop.sound),
      settingsWindow_(DesktopServices::windows(desktop), settings_),
      welcomeWindow_(DesktopServices::windows(desktop), settings_), hud_(DesktopServices::hud(desktop)),
      recentMenu_(history_, *desktop.clipboard, *desktop.workspace, hud_), grabber_(*desktop.screenCapture, settings_),
      flash_(*desktop.surfaces, *desktop.mainQueue),
      delivery_(DesktopServices::delivery(desktop), settings_, hud_, history_),
      textDelivery_(DesktopServices::text(desktop), settings_, hud_),
      editStore_(EditStore::defaultFolder(), *desktop.pictureDecoder),
      editors_(DesktopServices::editors(desktop, editStore_,
                                        [this, &workspace = *desktop.workspace] {
                                          // Worked out on each call, so a save folder changed in
                                          // the settings counts without a restart.
                                          return AppDelegate::expandTilde(settings_.saveFolderPath(),
                                                                          workspace.homePath());
                                        })),
      coordinator_(DesktopServices::coordinator(desktop), grabber_, captureSteps()),
      delegate_(DesktopServices::delegate(desktop), settings_, hotKeys_, coordinator_, recentMenu_,
                {[this] { settingsWindow_.show(); }, [this] { welcomeWindow_.show(); }, std::move(terminate),
                 [this](const QString &path) { return annotate(path); }}),
      languages_(*desktop.vision, {&*desktop.vision, &*desktop.backgroundVision}, settings_, QLocale::system().name()),
      indexer_({*desktop.mainQueue, *desktop.backgroundVision, *desktop.captureFiles, *desktop.workspace,
                *desktop.captureIndex, *desktop.indexWork, *desktop.folderWatch},
               settings_, [this] { return coordinator_.session() != nullptr; }),
      searchWindow_(DesktopServices::windows(desktop), *desktop.mainQueue, *desktop.captureFiles, indexer_),
      mainQueue_(*desktop.mainQueue) {
  recentMenu_.onClear = [this] { delivery_.pruneTemporaryCopies(); };
  // A picture saved in an editor refreshes what is on screen first and is then passed to the
  // indexer; a delivered capture, further down, needs only the indexer.
  editors_.onSaved = [this](const QString &path, const QImage &picture) {
    pictureSaved(path, picture);
    indexer_.fileSaved(path);
  };
  hud_.onAnnotate = [this](const QUrl &file) {
    if (const std::optional<QString> problem = editors_.open(file.toLocalFile())) {
      hud_.showToast(*problem, QStringLiteral("xmark.circle.fill"), 4);
    }
  };
  delivery_.onSaved = [this](const QString &path) { indexer_.fileSaved(path); };
  // Runs ahead of text recognition, so a language changed since the last one is already in force.
  textDelivery_.beforeRecognition = [this] { return languages_.apply(); };
  settingsWindow_.setLanguageChoice(&languages_);
  delegate_.showSearch = [this] { searchWindow_.show(); };
  delegate_.repairIndex = [this] { indexer_.damageFound(); };
  // Goes through the card's handler set above, so a picture that cannot be opened is reported with
  // the same toast.
  searchWindow_.onAnnotate = [this](const QString &path) { hud_.onAnnotate(QUrl::fromLocalFile(path)); };
}

void Application::start() {
  // The recent list starts empty: the copies an earlier run left are no longer needed.
  delivery_.pruneTemporaryCopies();
  delegate_.applicationDidFinishLaunching();
  // Comes after the shell is up; a returned notice is shown to the user and does not stop the
  // start.
  if (const std::optional<QString> notice = languages_.apply()) {
    hud_.showToast(*notice, QStringLiteral("exclamationmark.circle"), 4);
  }
  // Both delayed steps capture this, so the application must still exist when the main queue runs
  // them, half a second and three seconds later.
  mainQueue_.postAfter(selectionWarmUpDelay, [this] { coordinator_.prepareSelection(); });
  mainQueue_.postAfter(indexStartDelay, [this] { indexer_.start(); });
}

// Tries the given path, then the first item of the recent list, then the newest picture in the
// save folder. The last step matters right after a start, when the recent list is still empty.
// Only if all three give nothing is there no capture to annotate.
RunningInstances::Reply Application::annotate(const QString &path) {
  QString chosen = path;
  if (chosen.isEmpty() && !history_.items().empty()) {
    chosen = history_.items().front().url.toLocalFile();
  }
  if (chosen.isEmpty()) {
    chosen = AnnotationEditors::newestPictureIn(editors_.saveFolder());
  }
  if (chosen.isEmpty()) {
    return {false, AnnotationEditors::tr("There is no capture to annotate yet.")};
  }
  if (const std::optional<QString> problem = editors_.open(chosen)) {
    return {false, *problem};
  }
  return {};
}

void Application::pictureSaved(const QString &path, const QImage &picture) {
  const QUrl url = QUrl::fromLocalFile(path);
  std::vector<CaptureHistory::Item> items = history_.items();
  for (CaptureHistory::Item &item : items) {
    // QFileInfo compares the files rather than their spelling, so "/a/./b.png" matches "/a/b.png"
    // when the file exists.
    if (QFileInfo(item.url.toLocalFile()) == QFileInfo(path)) {
      item.thumbnail = CaptureHistory::thumbnail(picture, CaptureHistory::thumbnailHeight, 2.0);
      // An 800 by 600 picture reads "800 × 600"; cropping in the editor may have changed the size.
      item.size = QStringLiteral("%1 \u00D7 %2").arg(picture.width()).arg(picture.height());
    }
  }
  // The loop worked on its own list, so the history changes once, with all its items in place.
  history_.setItems(std::move(items));
  hud_.showPictureOnCard(url, picture);
}

// The callbacks are matched to the fields of Steps by position, so their order must not change.
// The constructor calls this before indexer_ exists, which works because the lambdas only store
// this.
CaptureCoordinator::Steps Application::captureSteps() {
  return {
      [this](const QRectF &rect, const QImage &captured) { flash_.show(rect, captured); },
      [this](const QImage &image) {
        // A local object, so the hold on the indexer lasts until deliver() has returned, even by
        // an exception.
        const CaptureIndexer::ReadingHold hold(indexer_);
        delivery_.deliver(image);
      },
      [this](const QImage &image, std::function<void()> done) { textDelivery_.recognizeText(image, std::move(done)); },
      [this](const QString &text, const QString &symbol, double duration) { hud_.showToast(text, symbol, duration); },
  };
}
