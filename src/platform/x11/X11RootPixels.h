#pragma once

#include <QImage>
#include <QRect>
#include <cstddef>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

class X11Display;

// Reads the root window's pixels: through a memory segment shared with the server where
// it passes descriptors, else with plain GetImage requests.
class X11RootPixels {
public:
  explicit X11RootPixels(X11Display &display);
  ~X11RootPixels();
  X11RootPixels(const X11RootPixels &) = delete;
  X11RootPixels &operator=(const X11RootPixels &) = delete;

  // The pixels of `rect` (inside the root) as a 32-bit picture; none when the server
  // cannot give them in that layout.
  std::optional<QImage> read(const QRect &rect);

private:
  struct Segment;
  std::optional<QImage> readShared(const QRect &rect);
  std::optional<QImage> readPlain(const QRect &rect);
  bool supportedDepth(uint8_t depth) const;

  X11Display &display_;
  std::unique_ptr<Segment> segment_;
  unsigned segmentGeneration_ = 0;
  bool sharedMemory_ = true; // until the server refuses it
};
