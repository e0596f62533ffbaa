// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SearchCommand.h"

#include "history/CaptureQuery.h"
#include "platform/CaptureIndexStore.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace SearchCommand {

namespace {
// More than anyone keeps; the search still answers in milliseconds.
constexpr int mostResults = 100000;
} // namespace

// Runs one search and returns the text to print with an exit code; it prints nothing itself. A
// null index ends it at once, with the caller's problem in the message. Otherwise the words become
// a query, and the outcome leads either to an error or to a list of hits, as JSON or as plain
// paths.
Result run(CaptureIndexStore *index, const QString &problem, const QStringList &words, bool json) {
  Result result;
  if (index == nullptr) {
    result.error = QStringLiteral("vistel: cannot search: %1. Vistel builds the index from the save folder while it "
                                  "runs in the tray, with \"Find captures by their text\" on")
                       .arg(problem);
    result.exitCode = cannotSearch;
    return result;
  }
  const CaptureQuery query = CaptureQuery::fromArguments(words);
  const SearchResults found = index->search(query.ftsExpression(), mostResults, json);
  switch (found.outcome) {
  // Leaves the error empty, which is how the check after the switch tells success from failure.
  case SearchResults::Outcome::found:
    break;
  case SearchResults::Outcome::busy:
    result.error = QStringLiteral("vistel: cannot search: another program holds the index locked (%1); try again")
                       .arg(found.problem);
    break;
  case SearchResults::Outcome::damaged:
    result.error =
        QStringLiteral("vistel: cannot search: the index is damaged (%1); Vistel repairs it while it runs in the tray")
            .arg(found.problem);
    // The exit code is the same for every failure, so this flag is what sets damage apart.
    result.damaged = true;
    break;
  case SearchResults::Outcome::failed:
    result.error = QStringLiteral("vistel: cannot search: %1").arg(found.problem);
    break;
  }
  if (!result.error.isEmpty()) {
    result.exitCode = cannotSearch;
    return result;
  }
  const std::vector<SearchHit> &hits = found.hits;
  if (json) {
    QJsonArray array;
    for (const SearchHit &hit : hits) {
      // Times use the offset in force now, not the one on the day of the capture. At one hour
      // ahead, a captured value of 0 reads 1970-01-01T01:00:00+01:00.
      array.append(QJsonObject{
          {QStringLiteral("path"), hit.path},
          {QStringLiteral("time"), QDateTime::fromMSecsSinceEpoch(hit.captured)
                                       .toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                                       .toString(Qt::ISODate)},
          {QStringLiteral("text"), hit.matchedText},
      });
    }
    // Without hits this is still a valid, empty array.
    result.output = QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
  } else {
    for (const SearchHit &hit : hits) {
      result.output += hit.path + QLatin1Char('\n');
    }
  }
  result.exitCode = hits.empty() ? noMatch : 0;
  return result;
}

} // namespace SearchCommand
