// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/KWinWindows.h"
#include "platform/wayland/windows/KWinWindowScript.h"

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The base for the cases below: it passes every condition, so a case that changes one property
// shows the effect of that property. Its id begins with 0a1b2c3d, which is where the expected
// window id 0x0a1b2c3d comes from.
QJsonObject shownWindow() {
  return {{"id", "{0a1b2c3d-0000-4000-8000-000000000001}"},
          {"x", 100},
          {"y", 50},
          {"width", 400},
          {"height", 300},
          {"caption", "notes"},
          {"resourceClass", "editor"},
          {"pid", 4242},
          {"minimized", false},
          {"onCurrentDesktop", true},
          {"normalWindow", true},
          {"dialog", false},
          {"deleted", false}};
}

// Works on its own copy of the window. An existing key is replaced and a new one added, but no key
// can be taken away, which is why the case of the missing flag uses remove() instead.
QJsonObject changed(QJsonObject window, const QJsonObject &change) {
  for (auto it = change.begin(); it != change.end(); ++it) {
    window.insert(it.key(), it.value());
  }
  return window;
}

TEST(KWinWindowsTest, OnlyShownApplicationWindowsAreOffered) {
  // Leaves dialog false and normalWindow absent, so the case shows that an absent flag does not
  // count as true.
  QJsonObject flagsMissing = shownWindow();
  flagsMissing.remove("normalWindow");
  const struct {
    const char *what;
    QJsonObject window;
    bool offered;
  } cases[] = {
      {"a normal window", shownWindow(), true},
      {"a dialog", changed(shownWindow(), {{"normalWindow", false}, {"dialog", true}}), true},
      {"minimized", changed(shownWindow(), {{"minimized", true}}), false},
      {"on another desktop or activity", changed(shownWindow(), {{"onCurrentDesktop", false}}), false},
      {"a panel, menu or the desktop", changed(shownWindow(), {{"normalWindow", false}}), false},
      {"closing", changed(shownWindow(), {{"deleted", true}}), false},
      {"without a size", changed(shownWindow(), {{"width", 0}}), false},
      {"of a kind not told", flagsMissing, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<SwayWindow> windows = kwinWindows(QJsonDocument(QJsonArray{c.window}));
    // Fatal on a wrong count, so front() below is not called on an empty list.
    ASSERT_EQ(windows.size(), c.offered ? 1U : 0U);
    if (c.offered) {
      EXPECT_EQ(windows.front(), (SwayWindow{0x0a1b2c3d, QRect(100, 50, 400, 300), 4242, "editor", "notes"}));
    }
  }
}

// Four windows go in from bottom to top and three come out from top to bottom, with the minimized
// one dropped.
TEST(KWinWindowsTest, TheTopOfTheStackComesFirst) {
  const QJsonArray bottomFirst{
      changed(shownWindow(), {{"id", "{00000001-0000-4000-8000-000000000000}"}, {"caption", "bottom"}}),
      changed(shownWindow(),
              {{"id", "{00000002-0000-4000-8000-000000000000}"}, {"caption", "hidden"}, {"minimized", true}}),
      // Fractional logical places (a scaled output) round to whole ones.
      changed(shownWindow(), {{"id", "{00000003-0000-4000-8000-000000000000}"},
                              {"caption", "middle"},
                              {"x", 10.4},
                              {"y", 20.6},
                              {"width", 300.5},
                              {"height", 200}}),
      // No internal id: its place in the stack stands in.
      changed(shownWindow(), {{"id", "undefined"}, {"caption", "top"}}),
  };
  const std::vector<SwayWindow> windows = kwinWindows(QJsonDocument(bottomFirst));
  ASSERT_EQ(windows.size(), 3U);
  EXPECT_EQ(windows[0].title, "top");
  // "undefined" is no UUID, so the window gets its position, counted from 1 in the list as handed
  // over. The minimized window counts too: the top one is fourth of four and gets 4, not 3.
  EXPECT_EQ(windows[0].id, 4U);
  // 10.4 rounds down to 10, 20.6 up to 21 and 300.5 up to 301. Cutting off the fraction would give
  // 20 and 300 instead. The id 3 is the UUID's first group, 00000003.
  EXPECT_EQ(windows[1], (SwayWindow{3, QRect(10, 21, 301, 200), 4242, "editor", "middle"}));
  EXPECT_EQ(windows[2].title, "bottom");
  EXPECT_EQ(windows[2].id, 1U);
}

TEST(KWinWindowsTest, AnAnswerThatIsNoListIsNoWindows) {
  EXPECT_TRUE(kwinWindows(QJsonDocument()).empty());
  EXPECT_TRUE(kwinWindows(QJsonDocument(QJsonObject{{"x", 1}})).empty());
  // The document is a list here, but none of its entries is an object, so each is passed over.
  EXPECT_TRUE(kwinWindows(QJsonDocument(QJsonArray{1, "two", QJsonArray{}})).empty());
}

// KWin's own scripting API, as far as the window script reads it, in the two forms KWin
// has had: Plasma 6 (workspace.stackingOrder, desktops as objects) and Plasma 5
// (workspace.clientList() in no particular order, each window's place in the stack,
// desktops by number). Bottom to top: a panel, the editor, a window of another desktop,
// one on every desktop, a minimized one, one of another activity, and a dialog on top.
constexpr const char *plasma6 = R"js(
var shown = {id: "desk-1"}, other = {id: "desk-2"};
function win(id, x, extra) {
  var w = {internalId: id, frameGeometry: {x: x, y: 10, width: 200, height: 100}, caption: "w" + x,
           resourceClass: "app" + x, pid: 1000 + x, minimized: false, normalWindow: true, dialog: false,
           deleted: false, onAllDesktops: false, desktops: [shown], activities: []};
  for (var key in extra) { w[key] = extra[key]; }
  return w;
}
var workspace = {currentDesktop: shown, currentActivity: "act-1", stackingOrder: [
  win("{00000001-0000-4000-8000-000000000000}", 1, {normalWindow: false}),
  win("{00000002-0000-4000-8000-000000000000}", 2, {}),
  win("{00000003-0000-4000-8000-000000000000}", 3, {desktops: [other]}),
  win("{00000004-0000-4000-8000-000000000000}", 4, {onAllDesktops: true, desktops: []}),
  win("{00000005-0000-4000-8000-000000000000}", 5, {minimized: true}),
  win("{00000006-0000-4000-8000-000000000000}", 6, {activities: ["act-2"]}),
  win("{00000007-0000-4000-8000-000000000000}", 7, {normalWindow: false, dialog: true})]};
)js";

// The same seven windows as above, listed out of order. The third argument of win() is the place
// in the stack, from 0 for the panel to 6 for the dialog, so the script has to sort by it to reach
// the Plasma 6 result. Desktop -1 goes with the window that is on all desktops.
constexpr const char *plasma5 = R"js(
function win(id, x, order, extra) {
  var w = {internalId: id, frameGeometry: {x: x, y: 10, width: 200, height: 100}, caption: "w" + x,
           resourceClass: "app" + x, pid: 1000 + x, minimized: false, normalWindow: true, dialog: false,
           deleted: false, onAllDesktops: false, desktop: 1, activities: [], stackingOrder: order};
  for (var key in extra) { w[key] = extra[key]; }
  return w;
}
var clients = [
  win("{00000006-0000-4000-8000-000000000000}", 6, 5, {activities: ["act-2"]}),
  win("{00000002-0000-4000-8000-000000000000}", 2, 1, {}),
  win("{00000007-0000-4000-8000-000000000000}", 7, 6, {normalWindow: false, dialog: true}),
  win("{00000004-0000-4000-8000-000000000000}", 4, 3, {onAllDesktops: true, desktop: -1}),
  win("{00000001-0000-4000-8000-000000000000}", 1, 0, {normalWindow: false}),
  win("{00000005-0000-4000-8000-000000000000}", 5, 4, {minimized: true}),
  win("{00000003-0000-4000-8000-000000000000}", 3, 2, {desktop: 2})];
var workspace = {currentDesktop: 1, currentActivity: "act-1", clientList: function () { return clients; }};
)js";

// Runs the generated script against each fake workspace and feeds what it hands over to
// kwinWindows(), so the script's JSON and the parser are checked against each other.
TEST(KWinWindowsTest, TheScriptHandsKWinsWindowsToTheCallback) {
  const KWinCallback callback{":1.42", "/org/vistel/KWinScriptAnswer", "org.vistel.KWinScriptAnswer", "Windows"};
  // A name that would break out of a string literal stays a name.
  const QString token = QStringLiteral("t0ken\"); evil(); (\"");
  for (const char *kwin : {plasma6, plasma5}) {
    SCOPED_TRACE(kwin == plasma6 ? "Plasma 6" : "Plasma 5");
    // A new engine for each form, because the globals of one, such as stackingOrder on the
    // workspace, would otherwise still be there for the next.
    QJSEngine engine;
    // callDBus records its arguments in place of sending them. If the token escaped its string
    // literal, evil() would run and overwrite the record with a plain string, and the checks on
    // the six arguments would fail.
    const QJSValue fake = engine.evaluate(QString::fromUtf8(kwin) +
                                          "var handed = null; var evil = function () { handed = 'evil'; };"
                                          "function callDBus() { handed = Array.prototype.slice.call(arguments); }");
    ASSERT_FALSE(fake.isError()) << fake.toString().toStdString();
    const QJSValue ran = engine.evaluate(kwinWindowScript(callback, token));
    ASSERT_FALSE(ran.isError()) << ran.toString().toStdString();
    const QVariantList handed = engine.globalObject().property("handed").toVariant().toList();
    // Service, path, interface, method and token, followed by the window list as JSON text. Fatal,
    // because handed[5] is read below.
    ASSERT_EQ(handed.size(), 6);
    EXPECT_EQ(handed.mid(0, 5),
              (QVariantList{callback.service, callback.path, callback.interface, callback.method, token}));
    const std::vector<SwayWindow> windows = kwinWindows(QJsonDocument::fromJson(handed[5].toString().toUtf8()));
    // Windows 1 (panel), 3 (other desktop), 5 (minimized) and 6 (other activity) fall out, leaving
    // 7, 4 and 2 from the top down. Window 4 has no matching desktop and stays through
    // onAllDesktops. The win() helper derives the rest from x: for 7 that is pid 1007, class app7
    // and caption w7.
    const std::vector<SwayWindow> expected{{7, QRect(7, 10, 200, 100), 1007, "app7", "w7"},
                                           {4, QRect(4, 10, 200, 100), 1004, "app4", "w4"},
                                           {2, QRect(2, 10, 200, 100), 1002, "app2", "w2"}};
    EXPECT_EQ(windows, expected);
  }
}

} // namespace
