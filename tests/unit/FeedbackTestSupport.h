// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/DesktopServices.h"
#include "fake/FakeDesktop.h"
#include "feedback/FeedbackPanel.h"
#include "feedback/HUD.h"
#include "feedback/PeekContainer.h"
#include "feedback/ThumbnailView.h"
#include "feedback/ToastView.h"

#include <QApplication>
#include <QCoreApplication>
#include <gtest/gtest.h>

// One screen, the pointer away from the corners, and a HUD over the fake desktop.
struct FeedbackFixture : ::testing::Test {
  FeedbackFixture() {
    fake.screens.add(QRectF(0, 0, 1920, 1080), 1.0, 1);
    fake.pointer.position = {500, 500};
  }
  ~FeedbackFixture() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // What a panel shows: the toast's text, or "card:" and the caption.
  static QString describe(const FeedbackPanel *panel) {
    if (panel == nullptr) {
      return QStringLiteral("none");
    }
    if (const auto *toast = qobject_cast<const ToastView *>(panel->content())) {
      return toast->text();
    }
    if (const auto *container = qobject_cast<const PeekContainer *>(panel->content())) {
      return QStringLiteral("card:") + static_cast<const ThumbnailView *>(container->hosting())->caption();
    }
    return QStringLiteral("?");
  }

  // The feedback panels on screen, the leaving ones included, as described above.
  QStringList onScreen() const {
    QStringList shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
      const auto *panel = qobject_cast<const FeedbackPanel *>(widget);
      if (panel != nullptr && panel->isVisible() && !panel->isOrderedOut()) {
        shown << describe(panel);
      }
    }
    shown.sort();
    return shown;
  }

  PeekContainer *container() const {
    return hud.panel() ? qobject_cast<PeekContainer *>(hud.panel()->content()) : nullptr;
  }

  void showCard(const QString &caption = QStringLiteral("1920 × 1080"), QSize imageSize = QSize(1920, 1080)) {
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    hud.showThumbnail(
        image, caption, [this] { return fileURL; }, [this] { calls << QStringLiteral("copy"); },
        [this] { calls << QStringLiteral("reveal"); }, [this] { calls << QStringLiteral("trash"); });
    activeContainer = container();
  }

  ThumbnailView *card() const { return static_cast<ThumbnailView *>(activeContainer->hosting()); }

  FakeDesktop fake;
  HUD hud{DesktopServices::hud(fake.desktop)};
  QPointer<PeekContainer> activeContainer; // the card under test, also while it leaves
  std::optional<QUrl> fileURL = QUrl::fromLocalFile(QStringLiteral("/home/user/Pictures/Vistel 1.png"));
  QStringList calls;
};
