// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/FfmpegVideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

QString errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return QString::fromLocal8Bit(text);
}

} // namespace

struct FfmpegVideoEncoder::Impl {
  QString path;
  AVFormatContext *format = nullptr;
  AVCodecContext *codec = nullptr;
  AVStream *stream = nullptr;
  SwsContext *scaler = nullptr;
  AVFrame *frame = nullptr;
  AVPacket *packet = nullptr;
  AVPacket *held = nullptr; // the packet before, written once the next one tells its duration
  bool headerWritten = false;
  bool failed = false;

  ~Impl() {
    av_packet_free(&held);
    av_packet_free(&packet);
    av_frame_free(&frame);
    sws_freeContext(scaler);
    avcodec_free_context(&codec);
    if (format != nullptr) {
      avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  QString problem(const QString &what, int code) {
    failed = true;
    return QStringLiteral("could not %1 %2: %3").arg(what, path, errorText(code));
  }

  // Writes the held packet lasting until `until` (in slots), and holds `next` instead.
  std::optional<QString> writeHeld(int64_t until, AVPacket *next) {
    if (held->data != nullptr) {
      held->duration = std::max<int64_t>(1, until - held->pts);
      av_packet_rescale_ts(held, codec->time_base, stream->time_base);
      held->stream_index = stream->index;
      const int written = av_write_frame(format, held);
      av_packet_unref(held);
      if (written < 0) {
        return problem(QStringLiteral("write"), written);
      }
      // On disk as it comes: a full disk is told at once, and a crash keeps every fragment.
      avio_flush(format->pb);
      if (format->pb->error < 0) {
        return problem(QStringLiteral("write"), format->pb->error);
      }
    }
    if (next != nullptr) {
      av_packet_move_ref(held, next);
    }
    return std::nullopt;
  }

  std::optional<QString> drain() {
    for (;;) {
      const int received = avcodec_receive_packet(codec, packet);
      if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
        return std::nullopt;
      }
      if (received < 0) {
        return problem(QStringLiteral("encode"), received);
      }
      if (std::optional<QString> failure = writeHeld(packet->pts, packet)) {
        return failure;
      }
    }
  }
};

FfmpegVideoEncoder::FfmpegVideoEncoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

FfmpegVideoEncoder::~FfmpegVideoEncoder() = default;

FfmpegVideoEncoder::Opened FfmpegVideoEncoder::open(const QString &path, Container container, QSize size, int fps) {
  av_log_set_level(AV_LOG_ERROR); // the encoder's banner and statistics are not the user's business
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  const QByteArray file = path.toLocal8Bit();
  const bool mp4 = container == Container::mp4;
  const int made = avformat_alloc_output_context2(&impl->format, nullptr, mp4 ? "mp4" : "webm", file.constData());
  if (made < 0 || impl->format == nullptr) {
    return {nullptr, impl->problem(QStringLiteral("start"), made)};
  }
  const char *codecName = mp4 ? "libx264" : "libvpx-vp9";
  const AVCodec *codec = avcodec_find_encoder_by_name(codecName);
  if (codec == nullptr) {
    return {nullptr, QStringLiteral("FFmpeg's libraries here have no %1 encoder").arg(QLatin1String(codecName))};
  }
  impl->codec = avcodec_alloc_context3(codec);
  AVCodecContext *context = impl->codec;
  context->width = std::max(2, size.width() & ~1);
  context->height = std::max(2, size.height() & ~1);
  context->pix_fmt = AV_PIX_FMT_YUV420P;
  context->time_base = AVRational{1, fps};
  context->framerate = AVRational{fps, 1};
  // Fragments need no key frames (a file cut short plays from its start): one every ten
  // seconds is for seeking, and costs little in size.
  context->gop_size = 10 * fps;
  context->max_b_frames = 0; // packets in display order, each one's duration known from the next
  if ((impl->format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
    context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  }
  AVDictionary *options = nullptr;
  // One thread keeps up with up to 1080p at 30 frames a second and spends a third less than
  // x264's pool of threads waking each other; more pixels a second get the pool.
  const double load = static_cast<double>(context->width) * context->height * fps / (1920.0 * 1080.0 * 30.0);
  av_dict_set(&options, "threads", load <= 1.0 ? "1" : "auto", 0);
  if (mp4) {
    av_dict_set(&options, "preset", "veryfast", 0);
    av_dict_set(&options, "crf", "23", 0);
  } else {
    av_dict_set(&options, "deadline", "realtime", 0);
    av_dict_set(&options, "cpu-used", "8", 0);
    av_dict_set(&options, "row-mt", "1", 0);
    av_dict_set(&options, "crf", "32", 0);
    av_dict_set(&options, "b", "0", 0);
  }
  const int opened = avcodec_open2(context, codec, &options);
  av_dict_free(&options);
  if (opened < 0) {
    return {nullptr, impl->problem(QStringLiteral("start the encoder for"), opened)};
  }
  impl->stream = avformat_new_stream(impl->format, nullptr);
  avcodec_parameters_from_context(impl->stream->codecpar, context);
  impl->stream->time_base = context->time_base;
  impl->stream->avg_frame_rate = context->framerate;
  const int io = avio_open(&impl->format->pb, file.constData(), AVIO_FLAG_WRITE);
  if (io < 0) {
    return {nullptr, impl->problem(QStringLiteral("create"), io)};
  }
  AVDictionary *muxing = nullptr;
  if (mp4) {
    // Fragments as it goes, a second long at most: no index at the end to lose.
    av_dict_set(&muxing, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
    av_dict_set(&muxing, "frag_duration", "1000000", 0);
  }
  const int header = avformat_write_header(impl->format, &muxing);
  av_dict_free(&muxing);
  if (header < 0) {
    return {nullptr, impl->problem(QStringLiteral("write"), header)};
  }
  impl->headerWritten = true;
  impl->frame = av_frame_alloc();
  impl->frame->format = context->pix_fmt;
  impl->frame->width = context->width;
  impl->frame->height = context->height;
  if (av_frame_get_buffer(impl->frame, 0) < 0) {
    return {nullptr, QStringLiteral("out of memory")};
  }
  impl->packet = av_packet_alloc();
  impl->held = av_packet_alloc();
  // QImage's RGB32 is B, G, R, X in memory on this byte order.
  impl->scaler = sws_getContext(context->width, context->height, AV_PIX_FMT_BGR0, context->width, context->height,
                                context->pix_fmt, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
  return {std::unique_ptr<FfmpegVideoEncoder>(new FfmpegVideoEncoder(std::move(impl))), {}};
}

std::optional<QString> FfmpegVideoEncoder::add(const QImage &image, int64_t slot) {
  Impl &impl = *impl_;
  if (impl.failed) {
    return QStringLiteral("the file %1 is already ended").arg(impl.path);
  }
  const QImage pixels = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_RGB32);
  if (pixels.width() < impl.codec->width || pixels.height() < impl.codec->height) {
    return QStringLiteral("a frame of %1x%2 is smaller than the video").arg(pixels.width()).arg(pixels.height());
  }
  if (av_frame_make_writable(impl.frame) < 0) {
    return QStringLiteral("out of memory");
  }
  const uint8_t *source[1] = {pixels.constBits()};
  const int stride[1] = {static_cast<int>(pixels.bytesPerLine())};
  sws_scale(impl.scaler, source, stride, 0, impl.codec->height, impl.frame->data, impl.frame->linesize);
  impl.frame->pts = slot;
  const int sent = avcodec_send_frame(impl.codec, impl.frame);
  if (sent < 0) {
    return impl.problem(QStringLiteral("encode"), sent);
  }
  return impl.drain();
}

std::optional<QString> FfmpegVideoEncoder::finish(int64_t endSlot) {
  Impl &impl = *impl_;
  if (!impl.headerWritten) {
    return std::nullopt;
  }
  std::optional<QString> failure;
  if (!impl.failed) {
    avcodec_send_frame(impl.codec, nullptr);
    failure = impl.drain();
    if (!failure) {
      failure = impl.writeHeld(endSlot, nullptr);
    }
    if (!failure) {
      if (const int trailer = av_write_trailer(impl.format); trailer < 0) {
        failure = impl.problem(QStringLiteral("finish"), trailer);
      }
    }
  }
  impl.headerWritten = false;
  if (const int closed = avio_closep(&impl.format->pb); closed < 0 && !failure) {
    failure = impl.problem(QStringLiteral("write"), closed);
  }
  return failure;
}
