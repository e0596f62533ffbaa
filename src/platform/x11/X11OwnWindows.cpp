// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11OwnWindows.h"

#include "platform/x11/X11Display.h"
#include "platform/x11/X11Reply.h"

#include <QGuiApplication>
#include <QWindow>
#include <xcb/shape.h>

// Finds the frame around a window, measures it on the root, and hides and later restores this
// program's own windows around a grab. For each visible Qt window, removal looks up the top level,
// checks that it is viewable and meets the rectangle, then unmaps it or empties its frame's shape
// and records which. That record is all there is for the way back, so the caller has to hand it to
// restore. The display must be connected before these calls.
std::optional<xcb_window_t> X11OwnWindows::topLevel(xcb_window_t window) const {
  xcb_connection_t *connection = display_.connection();
  // The climb goes one parent per round trip; the limit ends it if the tree keeps changing
  // underneath.
  for (int depth = 0; depth < 64; ++depth) {
    const auto tree = x11Reply(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree) {
      return std::nullopt;
    }
    // A client inside a frame takes two rounds: its parent is the frame, the frame's parent is the
    // root, and the frame is returned.
    if (tree->parent == display_.root() || tree->parent == XCB_WINDOW_NONE) {
      return window;
    }
    window = tree->parent;
  }
  return std::nullopt;
}

std::optional<X11OwnWindows::Placement> X11OwnWindows::placement(xcb_window_t window) const {
  xcb_connection_t *connection = display_.connection();
  const auto attributes =
      x11Reply(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
  const auto geometry = x11Reply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  if (!attributes || !geometry) {
    return std::nullopt;
  }
  const auto translated = x11Reply(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, window, display_.root(), 0, 0), nullptr));
  if (!translated) {
    return std::nullopt;
  }
  // Translating (0, 0) gives the corner inside the border, and width and height leave the border
  // out too. With border 2, a 400 x 300 window translated to (102, 52) covers 404 x 304 from (100,
  // 50).
  const int border = geometry->border_width;
  return Placement{QRect(translated->dst_x - border, translated->dst_y - border, geometry->width + 2 * border,
                         geometry->height + 2 * border),
                   attributes->map_state == XCB_MAP_STATE_VIEWABLE};
}

std::vector<X11OwnWindows::Removed> X11OwnWindows::remove(const QRect &rect) const {
  xcb_connection_t *connection = display_.connection();
  std::vector<Removed> removed;
  for (QWindow *window : QGuiApplication::topLevelWindows()) {
    // winId() would create a native window for one that has none, so those without a handle are
    // skipped first.
    if (!window->isVisible() || window->handle() == nullptr) {
      continue;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto top = topLevel(id);
    if (!top) {
      continue;
    }
    const auto where = placement(*top);
    if (!where || !where->viewable || !where->rootRect.intersects(rect)) {
      continue;
    }
    if (*top == id) {
      // Its own top level (no window manager, or one it bypasses): unmapping it is
      // invisible to Qt, which still thinks it is shown.
      xcb_unmap_window(connection, id);
      removed.push_back({id, true, std::nullopt});
    } else if (display_.shapes()) {
      // Managed: the window manager would take an unmap for a withdrawal and moves
      // back what is moved off screen; an empty shape on the frame hides it in place,
      // and no manager hears of it.
      removed.push_back({*top, false, boundingShape(*top)});
      // Zero rectangles make the shape empty. The old shape has to be read before this, as
      // afterwards only the empty one is left.
      xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, *top, 0, 0,
                           0, nullptr);
    }
  }
  if (!removed.empty()) {
    // The reply comes once the server has handled every request before it.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  }
  return removed;
}

std::optional<std::vector<xcb_rectangle_t>> X11OwnWindows::boundingShape(xcb_window_t window) const {
  xcb_connection_t *connection = display_.connection();
  const auto extents =
      x11Reply(xcb_shape_query_extents_reply(connection, xcb_shape_query_extents(connection, window), nullptr));
  // None for an unshaped window, so that restore removes the shape instead of fixing the present
  // outline as one.
  if (!extents || extents->bounding_shaped == 0) {
    return std::nullopt;
  }
  const auto rectangles = x11Reply(xcb_shape_get_rectangles_reply(
      connection, xcb_shape_get_rectangles(connection, window, XCB_SHAPE_SK_BOUNDING), nullptr));
  if (!rectangles) {
    return std::nullopt;
  }
  const xcb_rectangle_t *first = xcb_shape_get_rectangles_rectangles(rectangles.get());
  return std::vector<xcb_rectangle_t>(first, first + xcb_shape_get_rectangles_rectangles_length(rectangles.get()));
}

void X11OwnWindows::restore(const std::vector<Removed> &removed) const {
  xcb_connection_t *connection = display_.connection();
  for (const Removed &r : removed) {
    if (r.unmapped) {
      xcb_map_window(connection, r.window);
    } else if (r.shape) {
      xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, r.window, 0,
                           0, static_cast<uint32_t>(r.shape->size()), r.shape->data());
    } else {
      // A mask of None takes the shape away and gives the window back its default outline.
      xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, r.window, 0, 0, XCB_NONE);
    }
  }
  xcb_flush(connection);
}
