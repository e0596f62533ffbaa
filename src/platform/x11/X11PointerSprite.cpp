// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11PointerSprite.h"

#include "platform/x11/X11Reply.h"

#include <QPainter>
#include <xcb/xfixes.h>

// Fetches the current cursor image from the server and paints it over the picture at its place on
// the root, first converting a picture that is neither RGB32 nor premultiplied ARGB32.
void drawPointerSprite(xcb_connection_t *connection, QImage &image, const QPoint &origin) {
  const auto cursor =
      x11Reply(xcb_xfixes_get_cursor_image_reply(connection, xcb_xfixes_get_cursor_image(connection), nullptr));
  if (!cursor || cursor->width == 0 || cursor->height == 0) {
    return;
  }
  // XFixes gives premultiplied ARGB, one 32-bit value per pixel.
  const QImage sprite(reinterpret_cast<const uchar *>(xcb_xfixes_get_cursor_image_cursor_image(cursor.get())),
                      cursor->width, cursor->height, static_cast<qsizetype>(cursor->width) * 4,
                      QImage::Format_ARGB32_Premultiplied);
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied) {
    image = image.convertToFormat(QImage::Format_RGB32);
  }
  QPainter painter(&image);
  // The reported position is the hotspot's: at (500, 300) with hotspot (4, 2) and origin (100,
  // 50), the sprite's corner goes to (396, 248).
  painter.drawImage(QPoint(cursor->x - cursor->xhot, cursor->y - cursor->yhot) - origin, sprite);
}
