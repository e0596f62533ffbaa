// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The frames a later invocation sends the running instance, and its replies: arbitrary
// bytes, arriving in arbitrary pieces, never crash or hang the reader; every line it
// gives out is a piece of the stream between newlines, within the length limit; and a
// frame that decodes survives encoding and decoding unchanged.
#include "platform/linux/InstanceChannel.h"
#include "platform/linux/InstanceFrameReader.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void checkFrame(const QByteArray &line) {
  check(!line.contains('\n') && line.size() <= InstanceChannel::maximumLineLength);
  if (const auto request = InstanceChannel::decodeRequest(line)) {
    const QByteArray encoded = InstanceChannel::encodeRequest(*request);
    check(encoded.endsWith('\n') && encoded.count('\n') == 1);
    check(InstanceChannel::decodeRequest(encoded.chopped(1)) == request);
  }
  if (const auto reply = InstanceChannel::decodeReply(line)) {
    const QByteArray encoded = InstanceChannel::encodeReply(*reply);
    check(encoded.endsWith('\n') && encoded.count('\n') == 1);
    check(InstanceChannel::decodeReply(encoded.chopped(1)) == reply);
  }
}

} // namespace

// The first byte sets the size of the pieces the rest arrives in.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) {
    return 0;
  }
  const qsizetype piece = 1 + data[0] * 64;
  const QByteArray stream =
      QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
  InstanceFrameReader reader(InstanceChannel::maximumLineLength);
  QByteArray consumed;
  for (qsizetype at = 0; at < stream.size(); at += piece) {
    const QByteArray part = stream.mid(at, piece);
    reader.append(part.constData(), part.size());
    while (const std::optional<QByteArray> line = reader.next()) {
      checkFrame(*line);
      consumed += *line + '\n';
    }
  }
  // The lines given out are the stream's own, in order, up to the first overlong one.
  check(stream.startsWith(consumed));
  check(reader.overlong() || !stream.mid(consumed.size()).contains('\n'));
  return 0;
}
