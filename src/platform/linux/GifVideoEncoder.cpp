// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/GifVideoEncoder.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <gif_lib.h>
#include <libimagequant.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Writes an animated GIF one frame behind its input, because a GIF frame states its delay before
// its pixels and that delay is known only when the next frame arrives. open creates the file and
// writes the header; add writes the held frame up to the new slot and then holds the new image;
// finish writes the last one and closes. Each frame is compared with `shown`, cut to the rectangle
// that changed, quantized to its own palette and passed through giflib to output, which writes to
// the descriptor. The first failure sets `failed`, after which no more frames are written.
struct GifVideoEncoder::Impl {
  QString path;
  int fd = -1;
  int fps = 30;
  GifFileType *gif = nullptr;
  int writeError = 0; // errno of the write that failed
  QImage shown;       // the source of the frame written last
  QImage held;        // the frame waiting for its duration
  // The sum of all delays given out so far, which is where the next frame starts on the file's own
  // clock.
  int64_t writtenCentiseconds = 0;
  bool failed = false;

  // Closing the GIF still writes through output, so it has to come before the descriptor is
  // closed. This covers an open that fails halfway and an encoder dropped without finish.
  ~Impl() {
    if (gif != nullptr) {
      EGifCloseFile(gif, nullptr);
    }
    if (fd >= 0) {
      ::close(fd);
    }
  }

  // giflib's write callback. It goes on after short writes and interrupted calls; returning less
  // than `length` is how giflib learns of a failure, while the errno is kept in writeError for the
  // message.
  static int output(GifFileType *file, const GifByteType *bytes, int length) {
    auto *self = static_cast<Impl *>(file->UserData);
    int done = 0;
    while (done < length) {
      const ssize_t written = ::write(self->fd, bytes + done, static_cast<size_t>(length - done));
      if (written < 0 && errno == EINTR) {
        continue;
      }
      if (written <= 0) {
        // A write that returns 0 sets no errno, so it is reported as a full disk.
        self->writeError = written < 0 ? errno : ENOSPC;
        return done;
      }
      done += static_cast<int>(written);
    }
    return done;
  }

  QString problem() { return problem(gif != nullptr ? gif->Error : 0); }
  // Ends the encoder as well as wording the message. The system's error wins over giflib's, which
  // would only say that a write failed.
  QString problem(int gifError) {
    failed = true;
    const QString why = writeError != 0 ? QString::fromLocal8Bit(std::strerror(writeError))
                                        : QString::fromLatin1(GifErrorString(gifError));
    return QStringLiteral("could not write %1: %2").arg(path, why);
  }

  // The rectangle where `image` differs from the frame shown before (all of it at first).
  QRect changedRect(const QImage &image) const {
    if (shown.isNull()) {
      return image.rect();
    }
    // The bounds start inside out, so the first differing pixel sets all four; `right` is still -1
    // when no pixel differs.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
      const auto *now = reinterpret_cast<const QRgb *>(image.constScanLine(y));
      const auto *before = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        // The mask leaves out the top byte, which carries no colour in Format_RGB32.
        if ((now[x] ^ before[x]) & 0xffffff) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
    // A frame equal to the last one still has to carry its delay, so it is written as a single
    // pixel, which write then makes transparent.
    return right < 0 ? QRect(0, 0, 1, 1) : QRect(QPoint(left, top), QPoint(right, bottom));
  }

  // Encodes one frame: finds the changed rectangle, clears the unchanged pixels in it, quantizes
  // the rest and writes control block, descriptor and rows. `shown` moves on only after all of it
  // was written.
  std::optional<QString> write(const QImage &image, int centiseconds) {
    const QRect area = changedRect(image);
    // RGBA of the changed rectangle; what did not change is transparent.
    std::vector<uint8_t> rgba(static_cast<size_t>(area.width()) * static_cast<size_t>(area.height()) * 4);
    bool anyTransparent = false;
    for (int y = 0; y < area.height(); ++y) {
      const auto *now = reinterpret_cast<const QRgb *>(image.constScanLine(area.y() + y)) + area.x();
      const QRgb *before =
          shown.isNull() ? nullptr : reinterpret_cast<const QRgb *>(shown.constScanLine(area.y() + y)) + area.x();
      uint8_t *out = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(area.width()) * 4;
      for (int x = 0; x < area.width(); ++x, out += 4) {
        if (before != nullptr && ((now[x] ^ before[x]) & 0xffffff) == 0) {
          out[0] = out[1] = out[2] = out[3] = 0;
          anyTransparent = true;
        } else {
          out[0] = static_cast<uint8_t>(qRed(now[x]));
          out[1] = static_cast<uint8_t>(qGreen(now[x]));
          out[2] = static_cast<uint8_t>(qBlue(now[x]));
          out[3] = 255;
        }
      }
    }
    liq_attr *attributes = liq_attr_create();
    liq_set_speed(attributes, 8);
    liq_image *input = liq_image_create_rgba(attributes, rgba.data(), area.width(), area.height(), 0);
    liq_result *result = nullptr;
    std::vector<uint8_t> indices(static_cast<size_t>(area.width()) * static_cast<size_t>(area.height()));
    ColorMapObject *map = nullptr;
    int transparent = NO_TRANSPARENT_COLOR;
    if (input != nullptr && liq_image_quantize(input, attributes, &result) == LIQ_OK) {
      liq_set_dithering_level(result, 1.0F);
      liq_write_remapped_image(result, input, indices.data(), indices.size());
      const liq_palette *palette = liq_get_palette(result);
      // giflib takes only colour maps whose size is a power of two, so 5 colours get a map of 8
      // and a single colour a map of 2. The entries left over stay black and no pixel uses them.
      int size = 2;
      while (size < static_cast<int>(palette->count)) {
        size *= 2;
      }
      std::vector<GifColorType> colors(static_cast<size_t>(size), GifColorType{0, 0, 0});
      for (unsigned i = 0; i < palette->count; ++i) {
        colors[i] = GifColorType{palette->entries[i].r, palette->entries[i].g, palette->entries[i].b};
        // The quantizer chooses where the transparent entry goes, so its index has to be looked up
        // for the control block.
        if (anyTransparent && palette->entries[i].a == 0) {
          transparent = static_cast<int>(i);
        }
      }
      map = GifMakeMapObject(size, colors.data());
    }
    if (result != nullptr) {
      liq_result_destroy(result);
    }
    if (input != nullptr) {
      liq_image_destroy(input);
    }
    liq_attr_destroy(attributes);
    // Reached when the quantizer fails as well as when giflib cannot make the map; giflib has no
    // error to report for the former, so problem() is not used.
    if (map == nullptr) {
      failed = true;
      return QStringLiteral("could not find the colours of a frame for %1").arg(path);
    }
    GraphicsControlBlock control{};
    // The frame has to stay on the canvas: the transparent pixels of the next one rely on it
    // showing through.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = centiseconds;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // The control block applies to the image that follows it, so it goes before the descriptor.
    bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
              EGifPutImageDesc(gif, area.x(), area.y(), area.width(), area.height(), false, map) == GIF_OK;
    for (int y = 0; ok && y < area.height(); ++y) {
      ok = EGifPutLine(gif, indices.data() + static_cast<size_t>(y) * static_cast<size_t>(area.width()),
                       area.width()) == GIF_OK;
    }
    GifFreeMapObject(map);
    if (!ok) {
      return problem();
    }
    shown = image;
    return std::nullopt;
  }

  // Writes the held frame, shown until `slot`; the delays add up on the slot grid.
  std::optional<QString> writeHeld(int64_t slot) {
    if (held.isNull()) {
      return std::nullopt;
    }
    // Each end time is rounded from the slot itself, not from the previous delay, so rounding
    // errors do not add up. At 30 frames a second, slots 1, 2 and 3 end at 3, 7 and 10
    // centiseconds, giving delays of 3, 4 and 3.
    const auto until = static_cast<int64_t>(std::llround(static_cast<double>(slot) * 100.0 / fps));
    // At least one centisecond, even when two slots round to the same time; the excess counts in
    // writtenCentiseconds and is taken off the delays that follow.
    const int delay = static_cast<int>(std::max<int64_t>(1, until - writtenCentiseconds));
    writtenCentiseconds += delay;
    // `held` is emptied before writing, so a frame is never written twice, even when the write
    // fails.
    QImage frame = std::move(held);
    held = QImage();
    return write(frame, delay);
  }
};

GifVideoEncoder::GifVideoEncoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GifVideoEncoder::~GifVideoEncoder() = default;

// On every early return the Impl is destroyed with what it has opened so far; a file already
// created stays on disk.
GifVideoEncoder::Opened GifVideoEncoder::open(const QString &path, QSize size, int fps) {
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->fps = fps;
  impl->fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (impl->fd < 0) {
    return {nullptr, QStringLiteral("could not create %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
  }
  int error = 0;
  // giflib keeps this pointer as UserData. Moving the unique_ptr into the encoder later does not
  // move the Impl, so it stays valid.
  impl->gif = EGifOpen(impl.get(), &Impl::output, &error);
  if (impl->gif == nullptr) {
    return {nullptr, QStringLiteral("could not start %1: %2").arg(path, QString::fromLatin1(GifErrorString(error)))};
  }
  // Delays, transparency and looping are extensions of GIF89a, so the header has to name that
  // version.
  EGifSetGifVersion(impl->gif, true);
  // Played again and again, as a GIF on a page is.
  static const GifByteType loop[3] = {1, 0, 0};
  // The screen descriptor comes first and has no global palette, since each frame brings its own.
  // The loop extension goes before any frame.
  const bool ok = EGifPutScreenDesc(impl->gif, size.width(), size.height(), 8, 0, nullptr) == GIF_OK &&
                  EGifPutExtensionLeader(impl->gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
                  EGifPutExtensionBlock(impl->gif, 11, "NETSCAPE2.0") == GIF_OK &&
                  EGifPutExtensionBlock(impl->gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(impl->gif) == GIF_OK;
  if (!ok) {
    return {nullptr, impl->problem()};
  }
  return {std::unique_ptr<GifVideoEncoder>(new GifVideoEncoder(std::move(impl))), {}};
}

// `slot` is where this image starts and so where the held one ends. Every image needs the size
// given to open: changedRect reads the previous frame at the new frame's coordinates.
std::optional<QString> GifVideoEncoder::add(const QImage &image, int64_t slot) {
  Impl &impl = *impl_;
  if (impl.failed) {
    return QStringLiteral("the file %1 is already ended").arg(impl.path);
  }
  if (std::optional<QString> failure = impl.writeHeld(slot)) {
    return failure;
  }
  // changedRect and write read the rows as QRgb, which needs 32-bit pixels.
  impl.held = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  return std::nullopt;
}

// The last call on an encoder. It closes the GIF and the file even after an earlier failure, and
// returns the first failure met here.
std::optional<QString> GifVideoEncoder::finish(int64_t endSlot) {
  Impl &impl = *impl_;
  std::optional<QString> failure;
  if (!impl.failed) {
    failure = impl.writeHeld(endSlot);
  }
  // Taken out of the Impl so that its destructor does not close it again. The descriptor must
  // still be open, as closing the GIF writes the trailer.
  if (GifFileType *gif = std::exchange(impl.gif, nullptr)) {
    int error = 0;
    if (EGifCloseFile(gif, &error) != GIF_OK && !failure) {
      failure = impl.problem(error); // the trailer
    }
  }
  // Some file systems report a failed write only on close, so its result counts too.
  if (impl.fd >= 0 && ::close(impl.fd) != 0 && !failure) {
    impl.writeError = errno;
    failure = impl.problem();
  }
  impl.fd = -1;
  return failure;
}
