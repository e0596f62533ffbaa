// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The running instance's way into the editor: a right click on the card after a capture
// offers "Annotate…" first, and choosing it opens that capture's file in an editor of the
// instance, which draws and saves into the file and closes while the instance runs on.

#include "Pictures.h"
#include "VistelReady.h"
#include "VistelWindows.h"
#include "XSession.h"

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const QRgb boxRed = qRgb(0xE5, 0x2B, 0x2B);

std::vector<std::string> filesIn(const std::string &folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto &entry : fs::directory_iterator(folder, error)) {
    files.push_back(entry.path().string());
  }
  return files;
}

int redPixels(const QImage &picture) {
  int found = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      found += picture.pixel(x, y) == boxRed;
    }
  }
  return found;
}

// The vistel window that was not there before, when one has come.
std::optional<VistelWindow> newWindow(const XSession &session, const std::set<std::string> &before) {
  for (const VistelWindow &window : vistelWindows(session)) {
    if (before.count(window.id) == 0) {
      return window;
    }
  }
  return std::nullopt;
}

std::set<std::string> windowIds(const XSession &session) {
  std::set<std::string> ids;
  for (const VistelWindow &window : vistelWindows(session)) {
    ids.insert(window.id);
  }
  return ids;
}

TEST(AnnotateFromCardE2ETest, TheCardsMenuOpensTheCaptureInAnEditorOfTheInstance) {
  XSession::Options options;
  options.windowManager = true;
  XSession session(options);
  ChildProcess &vistel = session.start({XSession::binary("vistel")});
  ASSERT_TRUE(waitForVistel(session)) << vistel.stderrText();
  ASSERT_TRUE(session.mouseMove(400, 400));
  ASSERT_TRUE(session.key("ctrl+shift+3"));
  const std::string saveFolder = session.home() + "/Pictures/Vistel";
  std::optional<VistelWindow> card;
  ASSERT_TRUE(waitUntil([&] { return (card = cardWindow(session)).has_value(); })) << vistel.stderrText();
  std::vector<std::string> captures;
  ASSERT_TRUE(waitUntil([&] { return (captures = filesIn(saveFolder)).size() == 1; }));
  const std::string capture = captures.front();
  const QImage captured = loaded(capture);
  ASSERT_FALSE(captured.isNull());

  // A right click on the card's visible half opens its menu, "Annotate…" on top. The card
  // listens only once its slide in has settled: on a busy machine that takes a while.
  const std::set<std::string> beforeMenu = windowIds(session);
  std::optional<VistelWindow> menu;
  ASSERT_TRUE(waitUntil(
      [&] {
        session.mouseMove(card->x + cardPanelWidth - 40, card->y + card->height / 2);
        session.click(3);
        return waitUntil([&] { return (menu = newWindow(session, beforeMenu)).has_value(); },
                         std::chrono::milliseconds(1500));
      },
      std::chrono::seconds(40)))
      << vistel.stderrText();
  const std::set<std::string> beforeEditor = windowIds(session);
  ASSERT_TRUE(session.mouseMove(menu->x + menu->width / 2, menu->y + 14));
  ASSERT_TRUE(session.click());

  // The editor: a window of the instance named after the capture's file.
  const std::string title = fs::path(capture).filename().string() + " — Vistel";
  std::optional<VistelWindow> editor;
  ASSERT_TRUE(waitUntil([&] {
    editor = newWindow(session, beforeEditor);
    return editor && session.run({"xdotool", "getwindowname", editor->id}).out == title + "\n";
  })) << vistel.stderrText();
  const int centreX = editor->x + editor->width / 2;
  const int centreY = editor->y + editor->height / 2;
  ASSERT_TRUE(session.mouseMove(centreX, centreY));
  ASSERT_TRUE(session.click());
  ASSERT_TRUE(session.key("r"));
  ASSERT_TRUE(session.mouseMove(centreX - 100, centreY - 50));
  ASSERT_TRUE(session.mouseDown());
  ASSERT_TRUE(session.mouseMove(centreX, centreY));
  ASSERT_TRUE(session.mouseMove(centreX + 100, centreY + 80));
  ASSERT_TRUE(session.mouseUp());
  const auto before = fs::last_write_time(capture);
  ASSERT_TRUE(session.key("ctrl+s"));
  ASSERT_TRUE(waitUntil([&] { return fs::last_write_time(capture) != before; })) << vistel.stderrText();
  const QImage saved = loaded(capture);
  ASSERT_EQ(saved.size(), captured.size());
  EXPECT_GT(redPixels(saved), redPixels(captured) + 400) << "the box is in the capture's file";

  ASSERT_TRUE(session.key("Escape")); // drops the tool
  ASSERT_TRUE(session.key("Escape"));
  EXPECT_TRUE(waitUntil([&] { return !windowIds(session).count(editor->id); })) << "the editor closes";
  EXPECT_TRUE(vistel.running()) << "and the instance runs on";
}

} // namespace
