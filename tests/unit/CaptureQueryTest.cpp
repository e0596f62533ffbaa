// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/CaptureQuery.h"
#include "QtPrinters.h"
#include "app/SearchCommand.h"
#include "platform/WordFolding.h"
#include "platform/linux/SqliteCaptureIndex.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using Term = CaptureQuery::Term;

// The tables below hold umlauts, accents and the euro sign as UTF-8 literals, so each one is
// decoded explicitly before it is compared.
QString utf8(const char *text) {
  return QString::fromUtf8(text);
}

// Each case checks two results: the terms, which keep the text as typed, and the full-text
// expression made from them. A term is its text plus a flag that is true for a phrase.
TEST(CaptureQuery, ReadsWordsAndQuotedPhrases) {
  // A plain word becomes a quoted string with a star and matches as a prefix; a phrase has no star
  // and must match whole words. Punctuation turns into a space in the expression only: the term
  // "e-mail" searches for "e mail"*. Input without a letter or digit gives no term. The quotes
  // also keep NEAR, OR and AND from being read as operators. A quotation mark opens a phrase even
  // inside a word, and one left open runs to the end.
  const struct {
    const char *typed;
    std::vector<Term> terms;
    const char *fts;
  } cases[] = {
      {"", {}, ""},
      {"   ", {}, ""},
      {"invoice", {{utf8("invoice"), false}}, "\"invoice\"*"},
      {"  Invoice   March ", {{utf8("Invoice"), false}, {utf8("March"), false}}, "\"Invoice\"* AND \"March\"*"},
      {"\"error code\" 42", {{utf8("error code"), true}, {utf8("42"), false}}, "\"error code\" AND \"42\"*"},
      {"say \"hello   world\"", {{utf8("say"), false}, {utf8("hello world"), true}}, "\"say\"* AND \"hello world\""},
      {"\"unclosed phrase", {{utf8("unclosed phrase"), true}}, "\"unclosed phrase\""},
      {"e-mail", {{utf8("e-mail"), false}}, "\"e mail\"*"},
      {"Müller", {{utf8("Müller"), false}}, "\"Müller\"*"},
      {"a\"b", {{utf8("a"), false}, {utf8("b"), true}}, "\"a\"* AND \"b\""},
      {"*** ---", {}, ""},
      {"NEAR OR AND",
       {{utf8("NEAR"), false}, {utf8("OR"), false}, {utf8("AND"), false}},
       "\"NEAR\"* AND \"OR\"* AND \"AND\"*"},
  };
  for (const auto &c : cases) {
    const CaptureQuery query = CaptureQuery::parse(utf8(c.typed));
    EXPECT_EQ(query.terms(), c.terms) << c.typed;
    EXPECT_EQ(query.ftsExpression(), utf8(c.fts)) << c.typed;
  }
}

TEST(CaptureQuery, CommandLineWordsWithSpacesArePhrases) {
  // The shell has already removed the quotation marks, so a space inside one argument is the only
  // sign left that a phrase was meant.
  EXPECT_EQ(CaptureQuery::fromArguments({QStringLiteral("error code"), QStringLiteral("42")}).terms(),
            (std::vector<Term>{{QStringLiteral("error code"), true}, {QStringLiteral("42"), false}}));
  // An argument that still contains quotation marks is read like typed text instead. Its space
  // outside the quotes separates two terms and does not make the whole argument a phrase.
  EXPECT_EQ(CaptureQuery::fromArguments({QStringLiteral("\"a b\" c")}).terms(),
            (std::vector<Term>{{QStringLiteral("a b"), true}, {QStringLiteral("c"), false}}));
}

TEST(CaptureQuery, HighlightsTheWordsItLooksFor) {
  // The plain word "mull" matches the beginning of a word, so "Müller" and "MULLER," light up but
  // "remuller" does not. The words of the phrase light up one by one, but only as whole words:
  // "due:" does, "totally" does not. Case, accents and punctuation at the edge make no difference.
  const CaptureQuery query = CaptureQuery::parse(utf8("mull \"total due\""));
  const struct {
    const char *word;
    bool highlighted;
  } cases[] = {
      {"Müller", true},    {"MULLER,", true},  {"Total", true},    {"due:", true},
      {"remuller", false}, {"totally", false}, {"Invoice", false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(query.highlights(utf8(c.word)), c.highlighted) << c.word;
  }
}

// The grammar against the real full-text index.
class CaptureSearch : public ::testing::Test {
protected:
  void SetUp() override {
    auto opened = SqliteCaptureIndex::openForWriting(folder.filePath(QStringLiteral("index.sqlite")));
    ASSERT_TRUE(opened.index);
    index = std::move(opened.index);
    const struct {
      const char *name;
      qint64 time;
      const char *text;
    } captures[] = {
        {"receipt.png", 3000, "Rechnung für Herrn Müller\nTotal due: 42,00 €"},
        {"error.png", 2000, "Error code 42\nThe file could not be saved"},
        {"chat.png", 1000, "Saved the Rechnung, total is due Friday"},
        {"cafe.png", 4000, "CAFÉ Crème Brûlée"},
        {"tram.png", 5000, "STRASSENBAHN nach Köln: Übergröße, Ärger"},
        {"mail.png", 500, "Grüße von Familie Straßmann"},
    };
    for (const auto &c : captures) {
      const IndexedFile file{QStringLiteral("/p/") + QString::fromLatin1(c.name), 1, c.time, c.time};
      ASSERT_EQ(index->put(file, {utf8(c.text), {}}), CaptureIndexStore::Write::done);
    }
  }
  QStringList found(const char *typed) {
    QStringList names;
    for (const SearchHit &hit : index->search(CaptureQuery::parse(utf8(typed)).ftsExpression(), 100, false).hits) {
      names << hit.path.mid(3);
    }
    return names;
  }
  QTemporaryDir folder;
  std::unique_ptr<SqliteCaptureIndex> index;
};

TEST_F(CaptureSearch, PrefixAccentsCaseAllWordsAndPhrases) {
  // The expected lists are in order, newest first. Unquoted words may stand anywhere: "total due"
  // also finds "total is due", which the quoted phrase does not, and "due total" in quotes finds
  // nothing. "42" matches "42,00" because the comma separates words. An empty search finds
  // nothing, not everything.
  const struct {
    const char *typed;
    QStringList expected;
  } cases[] = {
      {"rech", {QStringLiteral("receipt.png"), QStringLiteral("chat.png")}},
      {"MULLER", {QStringLiteral("receipt.png")}},
      {"müll", {QStringLiteral("receipt.png")}},
      {"cafe creme brulee", {QStringLiteral("cafe.png")}},
      {"42", {QStringLiteral("receipt.png"), QStringLiteral("error.png")}},
      {"42 error", {QStringLiteral("error.png")}},
      {"\"total due\"", {QStringLiteral("receipt.png")}},
      {"total due", {QStringLiteral("receipt.png"), QStringLiteral("chat.png")}},
      {"\"due total\"", {}},
      {"save", {QStringLiteral("error.png"), QStringLiteral("chat.png")}},
      {"nothing", {}},
      {"", {}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(found(c.typed), c.expected) << c.typed;
  }
}

// German words are found however they are spelled: "ss" for "ß", "ae", "oe", "ue" for the
// umlauts, or the vowel alone.
TEST_F(CaptureSearch, SharpSAndUmlautsAreFoundSpelledOut) {
  const struct {
    const char *typed;
    QStringList expected;
  } cases[] = {
      {"strassenbahn", {QStringLiteral("tram.png")}},
      {"straßenbahn", {QStringLiteral("tram.png")}},
      {"Strassm", {QStringLiteral("mail.png")}},
      {"straß", {QStringLiteral("tram.png"), QStringLiteral("mail.png")}},
      {"grusse", {QStringLiteral("mail.png")}},
      {"gruesse", {QStringLiteral("mail.png")}},
      {"koeln", {QStringLiteral("tram.png")}},
      {"koln", {QStringLiteral("tram.png")}},
      {"uebergroesse", {QStringLiteral("tram.png")}},
      {"Aerger", {QStringLiteral("tram.png")}},
      {"mueller", {QStringLiteral("receipt.png")}},
      {"muell", {QStringLiteral("receipt.png")}},
      {"\"nach koeln\"", {QStringLiteral("tram.png")}},
      {"\"nach kiel\"", {}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(found(c.typed), c.expected) << c.typed;
  }
  const CaptureQuery query = CaptureQuery::parse(utf8("strasse koeln"));
  EXPECT_TRUE(query.highlights(utf8("Straße")));
  EXPECT_TRUE(query.highlights(utf8("KÖLN")));
}

TEST(WordFolding, FoldsCaseAccentsSharpSAndSpelledOutUmlauts) {
  const struct {
    const char *word;
    const char *folded;
  } cases[] = {
      {"Straße", "strasse"},
      {"STRASSE", "strasse"},
      {"Müller", "muller"},
      {"Mueller", "muller"},
      {"Ärger", "arger"},
      {"Aerger", "arger"},
      {"Öl", "ol"},
      {"Café", "cafe"},
      {"queue", "quu"},
      {"ẞ", "ss"},
      {"", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(WordFolding::folded(utf8(c.word)), utf8(c.folded)) << c.word;
  }
}

// An index kept in the first form (unicode61 alone) is folded anew when opened, from the
// texts it keeps, without reading any capture again.
TEST(SqliteCaptureIndex, AnIndexOfTheOlderFormIsFoldedAgainWhenOpened) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("index.sqlite"));
  sqlite3 *db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, R"sql(
    CREATE TABLE captures(id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE, size INTEGER NOT NULL,
      modified INTEGER NOT NULL, captured INTEGER NOT NULL, text TEXT NOT NULL DEFAULT '',
      words TEXT NOT NULL DEFAULT '');
    CREATE VIRTUAL TABLE captures_text USING fts5(text, content='captures', content_rowid='id',
      tokenize='unicode61 remove_diacritics 2');
    INSERT INTO captures VALUES (1, '/p/tram.png', 1, 1, 1, 'Straßenbahn', '');
    INSERT INTO captures_text(captures_text) VALUES ('rebuild');
    PRAGMA user_version=1;)sql",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto opened = SqliteCaptureIndex::openForWriting(path);
  ASSERT_TRUE(opened.index);
  EXPECT_EQ(opened.index->search(QStringLiteral("\"strassenbahn\"*"), 10, false).total, 1);
}

TEST_F(CaptureSearch, TheLimitKeepsTheNewestMatchesWithTheirTextWhenAsked) {
  const SearchResults found = index->search(CaptureQuery::parse(QStringLiteral("rech")).ftsExpression(), 1, true);
  EXPECT_EQ(found.total, 2);
  const std::vector<SearchHit> &hits = found.hits;
  ASSERT_EQ(hits.size(), 1U);
  EXPECT_EQ(hits[0].path, QStringLiteral("/p/receipt.png"));
  EXPECT_EQ(hits[0].captured, 3000);
  EXPECT_TRUE(hits[0].matchedText.contains(QStringLiteral("Rechnung"))) << hits[0].matchedText.toStdString();
  EXPECT_TRUE(index->search(CaptureQuery::parse(QStringLiteral("rech")).ftsExpression(), 1, false)
                  .hits[0]
                  .matchedText.isEmpty());
}

TEST_F(CaptureSearch, TheCommandPrintsPathsNewestFirstOrJsonAndFailsWhenNothingMatches) {
  // The arguments are the index, the reason there is none, the words to search for and whether to
  // print JSON. The index is only lent and stays with the fixture.
  SearchCommand::Result result = SearchCommand::run(index.get(), {}, {QStringLiteral("42")}, false);
  EXPECT_EQ(result.exitCode, 0);
  // Each path ends with a line break, the last one too, so the output can be read line by line.
  EXPECT_EQ(result.output, QStringLiteral("/p/receipt.png\n/p/error.png\n"));
  EXPECT_TRUE(result.error.isEmpty());

  result = SearchCommand::run(index.get(), {}, {QStringLiteral("error")}, true);
  EXPECT_EQ(result.exitCode, 0);
  // The output has to parse as a JSON array with one object per match. If parsing failed, the
  // array would be empty and the size check would stop the test.
  const QJsonArray array = QJsonDocument::fromJson(result.output.toUtf8()).array();
  ASSERT_EQ(array.size(), 1);
  EXPECT_EQ(array.at(0)[QStringLiteral("path")].toString(), QStringLiteral("/p/error.png"));
  EXPECT_TRUE(array.at(0)[QStringLiteral("text")].toString().contains(QStringLiteral("Error code 42")));
  EXPECT_TRUE(QDateTime::fromString(array.at(0)[QStringLiteral("time")].toString(), Qt::ISODate).isValid());

  result = SearchCommand::run(index.get(), {}, {QStringLiteral("zebra")}, false);
  // No match is told by the exit code, so a script need not look at the output, which stays empty.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.output.isEmpty());
}

TEST(SearchCommand, WithoutAnIndexSaysSoInOneLine) {
  QTemporaryDir folder;
  const auto opened = SqliteCaptureIndex::openReadOnly(folder.filePath(QStringLiteral("index.sqlite")));
  EXPECT_EQ(opened.index, nullptr);
  const SearchCommand::Result result = SearchCommand::run(nullptr, opened.problem, {QStringLiteral("x")}, false);
  EXPECT_EQ(result.exitCode, SearchCommand::cannotSearch);
  EXPECT_TRUE(result.error.startsWith(QStringLiteral("vistel: cannot search: no capture index at ")))
      << result.error.toStdString();
  EXPECT_FALSE(result.error.contains(QLatin1Char('\n')));
}

// "Nothing matches" (1) and "cannot search" (its own code, one line) are told apart.
TEST(SearchCommand, TellsNoMatchFromAnIndexThatCannotBeSearched) {
  const struct {
    const char *name;
    const char *otherProgram; // what another connection does to the index, and holds
    int exitCode;
    const char *error;
  } cases[] = {
      {"nothing matches", "", SearchCommand::noMatch, ""},
      {"damaged full-text blocks", "UPDATE captures_text_data SET block = randomblob(length(block)) WHERE id > 10",
       SearchCommand::cannotSearch, "vistel: cannot search: the index is damaged"},
      {"an exclusive lock", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE captures SET size = size WHERE 0;",
       SearchCommand::cannotSearch, "vistel: cannot search: another program holds the index locked"},
      {"not a database", nullptr, SearchCommand::cannotSearch, "vistel: cannot search: "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("index.sqlite"));
    {
      auto writer = SqliteCaptureIndex::openForWriting(path);
      ASSERT_TRUE(writer.index);
      ASSERT_EQ(writer.index->put({QStringLiteral("/p/a.png"), 1, 1, 1}, {QStringLiteral("alpha beta"), {}}),
                CaptureIndexStore::Write::done);
    }
    sqlite3 *other = nullptr;
    if (c.otherProgram == nullptr) {
      SqliteCaptureIndex::removeDatabase(path);
      QFile garbage(path);
      ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
      garbage.write(QByteArray(4096, 'x'));
    } else {
      ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(other, c.otherProgram, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    auto reader = SqliteCaptureIndex::openReadOnly(path, 50);
    ASSERT_TRUE(reader.index);
    const SearchCommand::Result result = SearchCommand::run(reader.index.get(), {}, {QStringLiteral("zebra")}, false);
    sqlite3_close(other);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.error.isEmpty(), *c.error == 0) << result.error.toStdString();
    EXPECT_TRUE(*c.error == 0 || result.error.startsWith(utf8(c.error))) << result.error.toStdString();
    EXPECT_FALSE(result.error.contains(QLatin1Char('\n')));
    EXPECT_TRUE(result.output.isEmpty());
  }
}

// The index holds what the captures showed: only its owner reads it, and a text replaced (a
// capture redacted and read again) or removed leaves the file.
TEST(SqliteCaptureIndex, IsPrivateAndAReplacedTextLeavesTheFile) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("index.sqlite"));
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  ASSERT_TRUE(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup));
  auto opened = SqliteCaptureIndex::openForWriting(path);
  ASSERT_TRUE(opened.index);
  const IndexedFile shot{QStringLiteral("/p/console.png"), 1, 1, 1};
  const IndexedFile other{QStringLiteral("/p/other.png"), 1, 2, 2};
  ASSERT_EQ(opened.index->put(shot, {QStringLiteral("key AKIAIOSFODNN7EXAMPLE"), {}}), CaptureIndexStore::Write::done);
  ASSERT_EQ(opened.index->put(other, {QStringLiteral("password hunter2secret"), {}}), CaptureIndexStore::Write::done);
  ASSERT_EQ(opened.index->put(shot, {QStringLiteral("key"), {}}), CaptureIndexStore::Write::done);
  ASSERT_EQ(opened.index->remove(other.path), CaptureIndexStore::Write::done);
  for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    QFile file(path + suffix);
    if (!file.exists()) {
      continue;
    }
    EXPECT_EQ(QFileInfo(file).permissions() & 0x0077, QFile::Permissions()) << suffix.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll().toLower();
    EXPECT_FALSE(bytes.contains("akiaiosfodnn7example")) << suffix.toStdString();
    EXPECT_FALSE(bytes.contains("hunter2secret")) << suffix.toStdString();
  }
  EXPECT_EQ(opened.index->search(QStringLiteral("\"key\"*"), 10, false).total, 1);
}

TEST(SearchCommand, ReadingNeverWaitsForTheWriter) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("index.sqlite"));
  auto writer = SqliteCaptureIndex::openForWriting(path);
  ASSERT_TRUE(writer.index);
  ASSERT_EQ(writer.index->put({QStringLiteral("/p/a.png"), 1, 1, 1}, {QStringLiteral("alpha"), {}}),
            CaptureIndexStore::Write::done);
  auto reader = SqliteCaptureIndex::openReadOnly(path);
  ASSERT_TRUE(reader.index);
  EXPECT_EQ(reader.index->search(QStringLiteral("\"alp\"*"), 10, false).hits.size(), 1U);
  // The writer goes on while the reader is open, and the reader sees each committed write.
  ASSERT_EQ(writer.index->put({QStringLiteral("/p/b.png"), 1, 2, 2}, {QStringLiteral("alpine"), {}}),
            CaptureIndexStore::Write::done);
  EXPECT_EQ(reader.index->search(QStringLiteral("\"alp\"*"), 10, false).hits.size(), 2U);
  EXPECT_EQ(reader.index->put({QStringLiteral("/p/c.png"), 1, 3, 3}, {QStringLiteral("x"), {}}),
            CaptureIndexStore::Write::failed);
}

} // namespace
