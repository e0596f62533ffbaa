// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchDisplay.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <xcb/xcb.h>

pid_t startXvfb(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) {
    return -1;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-noreset", "-nolisten", "tcp",
           static_cast<char *>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // The number arrives once the server accepts connections, possibly in pieces.
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') {
    number += c;
  }
  close(fds[0]);
  if (number.empty() || c != '\n') {
    return -1;
  }
  const std::string display = ":" + number;
  setenv("DISPLAY", display.c_str(), 1);
  return pid;
}

// Shows `image` as the root window's background.
bool showOnRoot(const QImage &image) {
  xcb_connection_t *c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c) != 0) {
    return false;
  }
  xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_pixmap_t pixmap = xcb_generate_id(c);
  xcb_create_pixmap(c, screen->root_depth, pixmap, screen->root, static_cast<uint16_t>(image.width()),
                    static_cast<uint16_t>(image.height()));
  const xcb_gcontext_t gc = xcb_generate_id(c);
  xcb_create_gc(c, gc, pixmap, 0, nullptr);
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int rowsPerRequest =
      std::max(1, static_cast<int>(xcb_get_maximum_request_length(c) * 4 / (rgb.width() * 4)) - 1);
  for (int y = 0; y < rgb.height(); y += rowsPerRequest) {
    const int rows = std::min(rowsPerRequest, rgb.height() - y);
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<uint16_t>(rgb.width()),
                  static_cast<uint16_t>(rows), 0, static_cast<int16_t>(y), 0, screen->root_depth,
                  static_cast<uint32_t>(rows * rgb.width() * 4), rgb.constScanLine(y));
  }
  xcb_change_window_attributes(c, screen->root, XCB_CW_BACK_PIXMAP, &pixmap);
  xcb_clear_area(c, 0, screen->root, 0, 0, 0, 0);
  xcb_free_pixmap(c, pixmap);
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  xcb_disconnect(c);
  return true;
}
