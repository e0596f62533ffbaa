// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/AnnotationDocument.h"

#include <QJsonObject>
#include <optional>

// The marks of a document as JSON, and back. Reading is strict: anything out of shape
// gives nothing rather than a half-read document.
namespace AnnotationCodec {

QJsonObject encode(const AnnotationDocument::State &state);
std::optional<AnnotationDocument::State> decode(const QJsonObject &object, QSize pictureSize);

} // namespace AnnotationCodec
