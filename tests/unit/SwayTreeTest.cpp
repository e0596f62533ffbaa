// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/windows/SwayTree.h"

#include <gtest/gtest.h>

namespace {

// A trimmed answer of sway 1.7 to get_tree: one output, a shown workspace with two tiled
// views (one an Xwayland window, one a tab behind another) and two floating ones, and a
// workspace not shown.
constexpr const char *tree = R"({
  "id": 1, "type": "root", "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}, "floating_nodes": [],
  "nodes": [{
    "id": 3, "type": "output", "name": "HEADLESS-1", "floating_nodes": [],
    "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080},
    "nodes": [
      {"id": 4, "type": "workspace", "name": "1", "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080},
       "nodes": [
         {"id": 10, "type": "con", "pid": 100, "app_id": "foot", "name": "shell", "visible": true,
          "rect": {"x": 0, "y": 0, "width": 960, "height": 1080}, "nodes": [], "floating_nodes": []},
         {"id": 11, "type": "con", "layout": "tabbed", "rect": {"x": 960, "y": 0, "width": 960, "height": 1080},
          "floating_nodes": [],
          "nodes": [
            {"id": 12, "type": "con", "pid": 101, "app_id": null, "name": "xterm", "visible": true,
             "window_properties": {"class": "XTerm"},
             "rect": {"x": 960, "y": 20, "width": 960, "height": 1060}, "nodes": [], "floating_nodes": []},
            {"id": 13, "type": "con", "pid": 102, "app_id": "behind", "name": "behind", "visible": false,
             "rect": {"x": 960, "y": 20, "width": 960, "height": 1060}, "nodes": [], "floating_nodes": []}]}],
       "floating_nodes": [
         {"id": 20, "type": "floating_con", "pid": 200, "app_id": "lower", "name": "lower", "visible": true,
          "rect": {"x": 100, "y": 100, "width": 300, "height": 200}, "nodes": [], "floating_nodes": []},
         {"id": 21, "type": "floating_con", "pid": 201, "app_id": "upper", "name": "upper", "visible": true,
          "rect": {"x": 150, "y": 150, "width": 300, "height": 200}, "nodes": [], "floating_nodes": []}]},
      {"id": 5, "type": "workspace", "name": "2", "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080},
       "floating_nodes": [],
       "nodes": [{"id": 30, "type": "con", "pid": 300, "app_id": "elsewhere", "name": "elsewhere", "visible": false,
                  "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}, "nodes": [], "floating_nodes": []}]}]}]
})";

// The fixture also holds nodes that must not come back: outputs, workspaces and the tabbed
// container 11 have no view of their own, and views 13 and 30 carry "visible": false, one hidden
// behind a tab and one on workspace 2.
TEST(SwayTreeTest, ShownViewsFrontFirstWithTheirPlacesAndOwners) {
  const std::vector<SwayWindow> windows = swayWindows(QJsonDocument::fromJson(tree));
  // Floating views come before tiled ones, and the floating list is read backwards: 21 stands
  // after 20 in the tree but is expected first, because the two overlap and the later one lies in
  // front. Tiled views keep their tree order, so 10 precedes 12, although 12 sits one level
  // deeper. The fields are id, place, pid, application and title. Window 12 has a null app_id, so
  // its application is the class from window_properties, "XTerm".
  const std::vector<SwayWindow> expected{
      {21, QRect(150, 150, 300, 200), 201, "upper", "upper"},
      {20, QRect(100, 100, 300, 200), 200, "lower", "lower"},
      {10, QRect(0, 0, 960, 1080), 100, "foot", "shell"},
      {12, QRect(960, 20, 960, 1060), 101, "XTerm", "xterm"},
  };
  // Ends the test on a length mismatch, since the loop below indexes both lists with one counter.
  ASSERT_EQ(windows.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Comparing whole windows covers each field that SwayWindow's equality looks at; the id in the
    // message tells a wrong order from a wrong field.
    EXPECT_EQ(windows[i], expected[i]) << "window " << i << ": id " << windows[i].id;
  }
}

// Both inputs lack the root object that the walk starts from: the first is a null document, the
// second is valid JSON whose root is an array. The answer is an empty list in both cases, so a
// caller needs no check of its own.
TEST(SwayTreeTest, NoTreeIsNoWindows) {
  EXPECT_TRUE(swayWindows(QJsonDocument()).empty());
  EXPECT_TRUE(swayWindows(QJsonDocument::fromJson("[]")).empty());
}

} // namespace
