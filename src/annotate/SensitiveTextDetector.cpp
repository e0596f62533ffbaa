// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/SensitiveTextDetector.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace SensitiveTextDetector {

namespace {

// Finds private data in recognized words by pattern and checksum. `find` joins the words of a line
// into one string, `matchesIn` runs the patterns over it from specific to general, and `collect`
// keeps a candidate if its stretch is still free and its check accepts it. The resulting `Match`
// holds half-open offsets into that string, which `find` maps back to word boxes; `findInText`
// takes the same path without boxes. The compiled patterns are the state kept between calls, one
// cache per thread.
struct Match {
  Kind kind;
  qsizetype start;
  qsizetype end;
};

// `isDigit` also accepts decimal digits of other scripts, and `passesLuhn` reads them by
// `digitValue`.
QString digitsOf(const QString &text) {
  QString digits;
  for (const QChar c : text) {
    if (c.isDigit()) {
      digits.append(c);
    }
  }
  return digits;
}

// The cache is keyed by the pointer, not by the text, so pass constants that outlive the thread,
// not a temporary buffer. Use the returned reference at once, as a later insert may move the
// entries.
const QRegularExpression &pattern(const char *expression) {
  // Compiled once per thread: the detector runs on the recognition's worker.
  thread_local QHash<const char *, QRegularExpression> cache;
  auto it = cache.find(expression);
  if (it == cache.end()) {
    it = cache.insert(expression, QRegularExpression(QString::fromLatin1(expression)));
  }
  return *it;
}

// Known key formats of the big services, and private key blocks.
constexpr const char *secretPrefixes =
    R"((?<![A-Za-z0-9])(?:AKIA|ASIA)[0-9A-Z]{16}(?![A-Za-z0-9])|)"
    R"(\bgh[pousr]_[A-Za-z0-9]{30,}|\bgithub_pat_[A-Za-z0-9_]{30,}|\bglpat-[A-Za-z0-9_-]{20,}|)"
    R"(\b(?:sk|pk|rk)_(?:live|test)_[A-Za-z0-9]{16,}|\bsk-(?:proj-|ant-)?[A-Za-z0-9_-]{20,}|)"
    R"(\bxox[abprs]-[A-Za-z0-9-]{10,}|\bAIza[0-9A-Za-z_-]{30,}|\bnpm_[A-Za-z0-9]{30,}|\bhf_[A-Za-z0-9]{30,}|)"
    R"(\beyJ[A-Za-z0-9_|!-]{8,}\.[A-Za-z0-9_|!-]{8,}\.[A-Za-z0-9_|!-]{8,}|-----BEGIN [A-Z ]*PRIVATE KEY-----)";
// A URL, or what a reader left of one whose scheme it misread: a path with a query.
constexpr const char *urlPattern =
    R"(\b(?:https?|ftp)://[^\s"'<>]+|(?<![^\s(])[^\s"'<>()]*[A-Za-z0-9]/[^\s"'<>?]*\?[^\s"'<>]+)";
constexpr const char *emailPattern = R"([A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,})";
constexpr const char *ibanPattern =
    R"(\b[A-Z]{2}[0-9]{2}(?:(?: ?[A-Z0-9]{4}){2,7}(?: ?[A-Z0-9]{1,4})?|[A-Z0-9]{11,30})\b)";
constexpr const char *cardPattern = R"((?<![\w.,])\d(?:[ -]?\d){12,18}(?!\d|[.,]\d))";
constexpr const char *ipv4Pattern =
    R"((?<![\d.])(?:(?:25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)\.){3}(?:25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)(?:/\d{1,2})?(?![\d.]*\d))";
// Groups of letters and digits between colons: an address as read, look-alikes and all.
constexpr const char *ipv6Candidate = R"((?<![0-9A-Za-z:])[0-9A-Za-z]{0,5}(?::[0-9A-Za-z]{0,5}){2,7}(?![0-9A-Za-z:]))";
constexpr const char *phonePattern =
    R"((?<![\w+])(?:\+\d{1,3}[ .-]?)?(?:\(\d{1,5}\)[ .-]?)?\d{2,5}(?:[ .-]?\d{2,5}){1,4}(?![\w]))";
constexpr const char *datePattern = R"(^(?:\d{4}[-./]\d{1,2}[-./]\d{1,2}|\d{1,2}[-./]\d{1,2}[-./]\d{2,4})$)";
// A run of key characters; a bar or a ! among them is a capital I or small l as a reader may give it.
constexpr const char *longWordPattern = R"((?<![A-Za-z0-9+/=_|!-])[A-Za-z0-9+/=_|!-]{16,}(?![A-Za-z0-9+/=_|!-]))";

// Entries must be lower case, since `urlCarriesSecret` lowers the parameter name before comparing.
const QStringList secretQueryNames{
    QStringLiteral("key"),
    QStringLiteral("apikey"),
    QStringLiteral("api_key"),
    QStringLiteral("token"),
    QStringLiteral("access_token"),
    QStringLiteral("refresh_token"),
    QStringLiteral("auth"),
    QStringLiteral("secret"),
    QStringLiteral("client_secret"),
    QStringLiteral("password"),
    QStringLiteral("passwd"),
    QStringLiteral("pwd"),
    QStringLiteral("signature"),
    QStringLiteral("sig"),
    QStringLiteral("session"),
    QStringLiteral("sessionid"),
    QStringLiteral("sid"),
    QStringLiteral("x-amz-signature"),
    QStringLiteral("x-amz-credential"),
    QStringLiteral("code"),
    QStringLiteral("jwt"),
};

bool urlCarriesSecret(const QString &url) {
  const qsizetype question = url.indexOf(QLatin1Char('?'));
  if (question < 0) {
    return false;
  }
  QString query = url.mid(question + 1);
  // Cuts the fragment off so that it does not count as a value: "token=#top" becomes "token=",
  // which is then skipped as empty.
  query = query.left(query.indexOf(QLatin1Char('#')) < 0 ? query.size() : query.indexOf(QLatin1Char('#')));
  for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
    const qsizetype equals = pair.indexOf(QLatin1Char('='));
    if (equals <= 0 || equals + 1 >= pair.size()) {
      continue;
    }
    const QString name = pair.left(equals).toLower();
    for (const QString &secret : secretQueryNames) {
      // A listed word counts alone or after a separator: "my_api_key" matches through "_key", but
      // "monkey" does not.
      if (name == secret || name.endsWith(QLatin1Char('_') + secret) || name.endsWith(QLatin1Char('-') + secret)) {
        return true;
      }
    }
  }
  return false;
}

bool looksLikePhone(const QString &text) {
  const QString digits = digitsOf(text);
  if (digits.size() < 7 || digits.size() > 15) {
    return false;
  }
  // A date can pass the rules below: "01-02-2026" has eight digits, groups and a leading zero.
  if (pattern(datePattern).match(text).hasMatch()) {
    return false;
  }
  const bool international = text.startsWith(QLatin1Char('+'));
  const bool trunk = text.startsWith(QLatin1Char('0')) || text.startsWith(QLatin1Char('('));
  const bool grouped =
      text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('-')) || text.contains(QLatin1Char('.'));
  // A leading plus skips the grouping rules, so dots are accepted with a country code:
  // "+49.30.123456" passes, "030.123.4567" does not.
  if (international) {
    return true;
  }
  // Without a country code a number needs the look of one: a trunk prefix and groups, or ten
  // digits in groups (a North American number); a bare run of digits is an ordinary number.
  return grouped && (trunk || digits.size() >= 10) && !text.contains(QLatin1Char('.'));
}

bool looksLikeSecretWord(const QString &word) {
  bool lower = false, upper = false, digit = false;
  for (const QChar c : word) {
    lower = lower || c.isLower();
    upper = upper || c.isUpper();
    digit = digit || c.isDigit();
  }
  const int classes = int(lower) + int(upper) + int(digit);
  if (word.size() >= 24) {
    return classes >= 2 && digit && entropy(word) >= 3.8;
  }
  // Shorter keys are capitals and digits (an AWS key whose prefix was misread, a product key).
  return !lower && upper && digit && entropy(word) >= 3.3;
}

// An IPv6 address as a reader may give it: look-alike letters for digits (l for 1, O for 0,
// S for 5) and a character too many in a group, in at least four groups.
bool readsAsIpv6(const QString &text) {
  QStringList groups = text.split(QLatin1Char(':'));
  if (std::count_if(groups.begin(), groups.end(), [](const QString &g) { return !g.isEmpty(); }) < 4) {
    return false;
  }
  for (QString &group : groups) {
    for (QChar &c : group) {
      const char16_t u = c.unicode();
      c = u == 'l' || u == 'I' || u == '|' ? QLatin1Char('1')
          : u == 'O' || u == 'o'           ? QLatin1Char('0')
          : u == 'S' || u == 's'           ? QLatin1Char('5')
                                           : c;
    }
    group.truncate(4);
  }
  return isIpv6Address(groups.join(QLatin1Char(':')));
}

// The ranges are half-open, so neighbours such as 0 to 5 and 5 to 9 do not overlap.
bool overlapsAny(const std::vector<Match> &matches, qsizetype start, qsizetype end) {
  return std::any_of(matches.begin(), matches.end(),
                     [start, end](const Match &m) { return start < m.end && m.start < end; });
}

void collect(const QString &line, const char *expression, Kind kind, std::vector<Match> &matches,
             const std::function<bool(const QString &)> &accept) {
  QRegularExpressionMatchIterator it = pattern(expression).globalMatch(line);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    const qsizetype start = match.capturedStart();
    const qsizetype end = match.capturedEnd();
    // A candidate that `accept` refuses claims nothing, so later patterns may still match inside
    // it, for instance an e-mail address within a harmless URL.
    if (!overlapsAny(matches, start, end) && accept(match.captured())) {
      matches.push_back({kind, start, end});
    }
  }
}

std::vector<Match> matchesIn(const QString &line) {
  std::vector<Match> matches;
  const auto always = [](const QString &) { return true; };
  // The most specific kinds first: a stretch of text takes the first kind that claims it.
  collect(line, secretPrefixes, Kind::secretToken, matches, always);
  collect(line, urlPattern, Kind::urlWithSecret, matches, urlCarriesSecret);
  collect(line, emailPattern, Kind::email, matches, always);
  collect(line, ibanPattern, Kind::iban, matches, isValidIban);
  collect(line, cardPattern, Kind::cardNumber, matches, [](const QString &text) {
    const QString digits = digitsOf(text);
    return digits.size() >= 13 && digits.size() <= 19 && passesLuhn(digits);
  });
  collect(line, ipv4Pattern, Kind::ipAddress, matches, always);
  collect(line, ipv6Candidate, Kind::ipAddress, matches,
          [](const QString &text) { return isIpv6Address(text) || readsAsIpv6(text); });
  collect(line, phonePattern, Kind::phone, matches, looksLikePhone);
  collect(line, longWordPattern, Kind::secretToken, matches, looksLikeSecretWord);
  std::sort(matches.begin(), matches.end(), [](const Match &a, const Match &b) { return a.start < b.start; });
  return matches;
}

// A word of plain language: letters alone in one case pattern (word, Word, WORD), maybe
// followed by punctuation.
bool isPlainWord(const QString &word) {
  QString core = word;
  while (!core.isEmpty() && QStringLiteral(":,;.!?)").contains(core.back())) {
    core.chop(1);
  }
  if (core.isEmpty() || !std::all_of(core.begin(), core.end(), [](QChar c) { return c.isLetter(); })) {
    return false;
  }
  const bool restLower = std::all_of(core.begin() + 1, core.end(), [](QChar c) { return c.isLower(); });
  const bool allUpper = std::all_of(core.begin(), core.end(), [](QChar c) { return c.isUpper(); });
  return restLower || allUpper;
}

// Letters and digits mixed, or a capital after a small letter: the look of a random token.
bool looksRandom(const QString &word) {
  bool letter = false, digit = false, caseChange = false;
  for (qsizetype i = 0; i < word.size(); ++i) {
    letter = letter || word[i].isLetter();
    digit = digit || word[i].isDigit();
    caseChange = caseChange || (i > 0 && word[i - 1].isLower() && word[i].isUpper());
  }
  return (letter && digit) || caseChange;
}

// Whether two neighbouring words read apart may be one token that the reader split: at a
// wide gap between two letters of a random token, or after the punctuation inside an
// address, a URL or a key.
bool maySplitOneToken(const QString &left, const QString &right) {
  const QString inside = QStringLiteral("-_.@=/");
  if (left.isEmpty() || right.isEmpty()) {
    return false;
  }
  if (left == QLatin1String("-") || right == QLatin1String("-") || inside.contains(left.back()) ||
      inside.contains(right.front())) {
    return !isPlainWord(left) || !isPlainWord(right) || left.contains(QLatin1Char('@'));
  }
  return !isPlainWord(left) && !isPlainWord(right) && (looksRandom(left) || looksRandom(right));
}

// The kinds that never hold a space, so a split word may hide them.
bool spaceless(Kind kind) {
  return kind == Kind::secretToken || kind == Kind::email || kind == Kind::urlWithSecret || kind == Kind::iban;
}

struct LineText {
  QString text;
  std::vector<qsizetype> starts; // where each word begins
};

LineText joinWords(const std::vector<RecognizedWord> &words, const std::vector<QString> &joiners) {
  LineText line;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) {
      line.text.append(joiners[i - 1]);
    }
    line.starts.push_back(line.text.size());
    line.text.append(words[i].text);
  }
  return line;
}

struct WordHit {
  Hit hit;
  size_t from; // the first word it covers
  size_t to;   // one past the last
};

std::vector<WordHit> hitsIn(const std::vector<RecognizedWord> &words, const LineText &line,
                            const std::function<bool(const Match &, size_t, size_t)> &accept) {
  std::vector<WordHit> found;
  for (const Match &match : matchesIn(line.text)) {
    size_t from = words.size(), to = 0;
    QRect box;
    for (size_t i = 0; i < words.size(); ++i) {
      const qsizetype start = line.starts[i];
      if (start < match.end && match.start < start + words[i].text.size()) {
        from = std::min(from, i);
        to = i + 1;
        box = box.united(words[i].box);
      }
    }
    if (to > from && accept(match, from, to)) {
      found.push_back({{match.kind, line.text.mid(match.start, match.end - match.start), box}, from, to});
    }
  }
  return found;
}

// Adds `hit` unless a hit over the same or more words is there; drops those it covers.
void merge(std::vector<WordHit> &found, WordHit hit) {
  if (std::any_of(found.begin(), found.end(),
                  [&hit](const WordHit &other) { return other.from <= hit.from && other.to >= hit.to; })) {
    return;
  }
  std::erase_if(found, [&hit](const WordHit &other) { return other.from >= hit.from && other.to <= hit.to; });
  found.push_back(std::move(hit));
}

std::vector<Hit> findInLine(const std::vector<RecognizedWord> &words, const InkBetween &inkBetween) {
  if (words.empty()) {
    return {};
  }
  const auto always = [](const Match &, size_t, size_t) { return true; };
  std::vector<QString> joiners(words.size() - 1, QStringLiteral(" "));
  std::vector<WordHit> found;
  for (WordHit &hit : hitsIn(words, joinWords(words, joiners), always)) {
    merge(found, std::move(hit));
  }
  // Where the picture shows no space, the words are one: boxes that touch, or ink between
  // them (an underscore the reader dropped, or letters it cut apart).
  bool joined = false;
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    const QRect &left = words[i].box;
    const QRect &right = words[i + 1].box;
    // The narrowest space is about a sixth of a letter's height; a gap of an eighth is none.
    const int gap = right.left() - left.right() - 1;
    if ((!left.isEmpty() && !right.isEmpty() && gap * 8 < std::min(left.height(), right.height())) ||
        (inkBetween && inkBetween(left, right))) {
      joiners[i].clear();
      joined = true;
    }
  }
  if (joined) {
    for (WordHit &hit : hitsIn(words, joinWords(words, joiners), always)) {
      merge(found, std::move(hit));
    }
  }
  // Then the splits a reader makes inside what looks like one token joined too; only what
  // spans such a join and never holds a space counts.
  std::vector<bool> rejoined(joiners.size(), false);
  for (size_t i = 0; i < joiners.size(); ++i) {
    if (!joiners[i].isEmpty() && maySplitOneToken(words[i].text, words[i + 1].text)) {
      joiners[i].clear();
      rejoined[i] = true;
    }
  }
  if (std::find(rejoined.begin(), rejoined.end(), true) != rejoined.end()) {
    const auto spansAJoin = [&rejoined](const Match &match, size_t from, size_t to) {
      return spaceless(match.kind) &&
             std::any_of(rejoined.begin() + static_cast<std::ptrdiff_t>(from),
                         rejoined.begin() + static_cast<std::ptrdiff_t>(to - 1), [](bool rejoin) { return rejoin; });
    };
    for (WordHit &hit : hitsIn(words, joinWords(words, joiners), spansAJoin)) {
      merge(found, std::move(hit));
    }
  }
  std::sort(found.begin(), found.end(), [](const WordHit &a, const WordHit &b) { return a.from < b.from; });
  std::vector<Hit> hits;
  hits.reserve(found.size());
  for (WordHit &hit : found) {
    hits.push_back(std::move(hit.hit));
  }
  return hits;
}

} // namespace

// Works from the right and doubles every second digit: "59" gives 9, then 5 doubled to 10 and
// reduced to 1, in total 10, which passes. Separators make it fail, so strip them first.
bool passesLuhn(const QString &digits) {
  int sum = 0;
  bool doubled = false;
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    if (!digits.at(i).isDigit()) {
      return false;
    }
    int value = digits.at(i).digitValue();
    if (doubled) {
      value *= 2;
      if (value > 9) {
        value -= 9;
      }
    }
    sum += value;
    doubled = !doubled;
  }
  return !digits.isEmpty() && sum % 10 == 0;
}

bool isValidIban(const QString &text) {
  QString compact = text;
  compact.remove(QLatin1Char(' '));
  if (compact.size() < 15 || compact.size() > 34) {
    return false;
  }
  // The check is defined on the text with its first four characters, country and check digits,
  // moved to the end.
  const QString rearranged = compact.mid(4) + compact.left(4);
  int remainder = 0;
  for (const QChar c : rearranged) {
    int value = 0;
    if (c.isDigit()) {
      value = c.digitValue();
      remainder = (remainder * 10 + value) % 97;
    } else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
      value = c.unicode() - 'A' + 10;
      // A letter stands for two decimal digits, A for 10 up to Z for 35, hence the factor 100.
      // Reducing at each step keeps the number small: remainder 5 followed by G (16) gives 516 %
      // 97 = 31.
      remainder = (remainder * 100 + value) % 97;
    } else {
      return false;
    }
  }
  return remainder == 1;
}

bool isIpv6Address(const QString &text) {
  const qsizetype doubleColon = text.indexOf(QLatin1String("::"));
  // Searching from one character further also catches ":::", whose second "::" overlaps the first.
  if (doubleColon >= 0 && text.indexOf(QLatin1String("::"), doubleColon + 1) >= 0) {
    return false;
  }
  // Addresses carry digits; "a::b" and "std::" are code.
  if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
    return false;
  }
  // Counts the groups on one side of "::". An empty side counts as 0, while a stray colon or an
  // overlong group gives no value and so fails the whole text.
  const auto groupsOf = [](const QString &part) -> std::optional<int> {
    if (part.isEmpty()) {
      return 0;
    }
    const QStringList groups = part.split(QLatin1Char(':'));
    for (const QString &group : groups) {
      if (group.isEmpty() || group.size() > 4) {
        return std::nullopt;
      }
    }
    return static_cast<int>(groups.size());
  };
  if (doubleColon < 0) {
    const std::optional<int> groups = groupsOf(text);
    return groups && *groups == 8;
  }
  // For "a1::b:2" the head has one group and the tail two; the sum of 3 lies within the accepted 2
  // to 7.
  const std::optional<int> head = groupsOf(text.left(doubleColon));
  const std::optional<int> tail = groupsOf(text.mid(doubleColon + 2));
  // "::" alone or with a single short group is more often a C++ scope or a time than an address.
  return head && tail && *head + *tail <= 7 && *head + *tail >= 2;
}

// Sums -p * log2(p) over the distinct characters: "aabb" gives 1 bit, "abcd" gives 2. Counts start
// at 1, so the logarithm is defined.
double entropy(const QString &text) {
  if (text.isEmpty()) {
    return 0;
  }
  QHash<QChar, int> counts;
  for (const QChar c : text) {
    ++counts[c];
  }
  double bits = 0;
  for (const int count : std::as_const(counts)) {
    const double p = static_cast<double>(count) / static_cast<double>(text.size());
    bits -= p * std::log2(p);
  }
  return bits;
}

std::vector<Hit> findInText(const QString &line) {
  std::vector<Hit> hits;
  for (const Match &match : matchesIn(line)) {
    hits.push_back({match.kind, line.mid(match.start, match.end - match.start), QRect()});
  }
  return hits;
}

std::vector<Hit> find(const std::vector<RecognizedWord> &words, const InkBetween &inkBetween) {
  std::vector<Hit> hits;
  size_t first = 0;
  while (first < words.size()) {
    size_t last = first;
    while (last < words.size() && words[last].line == words[first].line) {
      ++last;
    }
    const std::vector<RecognizedWord> line(words.begin() + static_cast<std::ptrdiff_t>(first),
                                           words.begin() + static_cast<std::ptrdiff_t>(last));
    for (Hit &hit : findInLine(line, inkBetween)) {
      hits.push_back(std::move(hit));
    }
    first = last;
  }
  return hits;
}

QString kindName(Kind kind) {
  switch (kind) {
  case Kind::email:
    return QStringLiteral("email");
  case Kind::phone:
    return QStringLiteral("phone");
  case Kind::ipAddress:
    return QStringLiteral("ip");
  case Kind::urlWithSecret:
    return QStringLiteral("url");
  case Kind::cardNumber:
    return QStringLiteral("card");
  case Kind::iban:
    return QStringLiteral("iban");
  case Kind::secretToken:
    return QStringLiteral("secret");
  }
  // Reached only by a value outside the enumeration. The switch has no default, which lets
  // compilers warn when a new kind lacks a name.
  return {};
}

} // namespace SensitiveTextDetector
