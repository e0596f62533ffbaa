// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/VisionService.h"

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

// Finds what must not be shared among the words read from a picture: e-mail addresses, phone
// numbers, IP addresses, URLs that carry a key or token, card numbers (Luhn-checked), IBANs
// (checksum) and secret tokens (well-known key prefixes, long high-entropy words). Pure and
// thread-safe: it runs beside the recognition, off the main thread.
namespace SensitiveTextDetector {

enum class Kind { email, phone, ipAddress, urlWithSecret, cardNumber, iban, secretToken };

struct Hit {
  Kind kind;
  QString text; // the matched text
  QRect box;    // the words it spans, in the picture's pixels
  bool operator==(const Hit &) const = default;
};

// Whether the picture shows ink between the boxes of two neighbouring words of a line (a
// character the reader dropped, such as an underscore): then they are one word.
using InkBetween = std::function<bool(const QRect &left, const QRect &right)>;

// Every hit in the recognized words, in reading order; a stretch of text counts once. A
// reader splits long tokens into words (at a wide gap between two letters, at a dropped
// underscore): words whose boxes touch or that `inkBetween` joins count as one, and a token
// split where the picture shows a gap is found too.
std::vector<Hit> find(const std::vector<RecognizedWord> &words, const InkBetween &inkBetween = {});
// The hits of one line of text (word boxes left empty): what `find` sees in each line.
std::vector<Hit> findInText(const QString &line);

// The checks behind the kinds, for what they are worth on their own.
bool passesLuhn(const QString &digits);
bool isValidIban(const QString &text);
bool isIpv6Address(const QString &text);
// Bits per character of the text's character distribution.
double entropy(const QString &text);

QString kindName(Kind kind);

} // namespace SensitiveTextDetector
