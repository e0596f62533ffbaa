// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/CaptureQuery.h"
#include "QtPrinters.h"
#include "app/SearchCommand.h"
#include "platform/linux/SqliteCaptureIndex.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
  // A failed ASSERT here keeps the test body from running, so the tests can use `index` without
  // checking it.
  void SetUp() override {
    auto opened = SqliteCaptureIndex::openForWriting(folder.filePath(QStringLiteral("index.sqlite")));
    ASSERT_TRUE(opened.index);
    index = std::move(opened.index);
    // The times follow neither the names nor the order of insertion, so results in the order 4000,
    // 3000, 2000, 1000 can only come from sorting by time. The texts share words on purpose:
    // "Rechnung", "total", "due", "42" and "saved" each occur in two captures.
    const struct {
      const char *name;
      qint64 time;
      const char *text;
    } captures[] = {
        {"receipt.png", 3000, "Rechnung für Herrn Müller\nTotal due: 42,00 €"},
        {"error.png", 2000, "Error code 42\nThe file could not be saved"},
        {"chat.png", 1000, "Saved the Rechnung, total is due Friday"},
        {"cafe.png", 4000, "CAFÉ Crème Brûlée"},
    };
    for (const auto &c : captures) {
      const IndexedFile file{QStringLiteral("/p/") + QString::fromLatin1(c.name), 1, c.time, c.time};
      ASSERT_EQ(index->put(file, {utf8(c.text), {}}), CaptureIndexStore::Write::done);
    }
  }
  // Takes the same path as a typed search, from parsing to the full-text expression. The limit of
  // 100 is far above the four captures, so it never cuts a result, and the matched text is not
  // requested.
  QStringList found(const char *typed) {
    QStringList names;
    for (const SearchHit &hit : index->search(CaptureQuery::parse(utf8(typed)).ftsExpression(), 100, false)) {
      // Drops the leading "/p/", which is three characters long.
      names << hit.path.mid(3);
    }
    return names;
  }
  // Declared before `index`, so the database is closed before its folder is deleted.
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

TEST_F(CaptureSearch, TheLimitKeepsTheNewestMatchesWithTheirTextWhenAsked) {
  // "rech" matches the receipt from 3000 and the chat from 1000. With a limit of one the receipt
  // must remain, so sorting has to come before cutting.
  const std::vector<SearchHit> hits =
      index->search(CaptureQuery::parse(QStringLiteral("rech")).ftsExpression(), 1, true);
  ASSERT_EQ(hits.size(), 1U);
  EXPECT_EQ(hits[0].path, QStringLiteral("/p/receipt.png"));
  EXPECT_EQ(hits[0].captured, 3000);
  EXPECT_TRUE(hits[0].matchedText.contains(QStringLiteral("Rechnung"))) << hits[0].matchedText.toStdString();
  // The same search without the request for text leaves the field empty, which spares callers that
  // need only paths.
  EXPECT_TRUE(
      index->search(CaptureQuery::parse(QStringLiteral("rech")).ftsExpression(), 1, false)[0].matchedText.isEmpty());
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
  // Opening for reading does not create a database. It returns no index and a description of the
  // problem, which is handed to the command below.
  const auto opened = SqliteCaptureIndex::openReadOnly(folder.filePath(QStringLiteral("index.sqlite")));
  EXPECT_EQ(opened.index, nullptr);
  const SearchCommand::Result result = SearchCommand::run(nullptr, opened.problem, {QStringLiteral("x")}, false);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.error.startsWith(QStringLiteral("vistel: cannot search: no capture index at ")))
      << result.error.toStdString();
  EXPECT_FALSE(result.error.contains(QLatin1Char('\n')));
}

TEST(SearchCommand, ReadingNeverWaitsForTheWriter) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("index.sqlite"));
  auto writer = SqliteCaptureIndex::openForWriting(path);
  ASSERT_TRUE(writer.index);
  ASSERT_EQ(writer.index->put({QStringLiteral("/p/a.png"), 1, 1, 1}, {QStringLiteral("alpha"), {}}),
            CaptureIndexStore::Write::done);
  // Opened while the writer is still open, as when a search is run from the command line during
  // indexing.
  auto reader = SqliteCaptureIndex::openReadOnly(path);
  ASSERT_TRUE(reader.index);
  // The expression is written out by hand, so this test does not depend on the query parser. The
  // prefix "alp" matches "alpha" and, later, "alpine".
  EXPECT_EQ(reader.index->search(QStringLiteral("\"alp\"*"), 10, false).size(), 1U);
  // The writer goes on while the reader is open, and the reader sees each committed write.
  ASSERT_EQ(writer.index->put({QStringLiteral("/p/b.png"), 1, 2, 2}, {QStringLiteral("alpine"), {}}),
            CaptureIndexStore::Write::done);
  // The same reader finds the second record without being opened again, so its first search has
  // not left it tied to an old state of the database.
  EXPECT_EQ(reader.index->search(QStringLiteral("\"alp\"*"), 10, false).size(), 2U);
  // Writing through a read-only index is reported as a failure by the return value.
  EXPECT_EQ(reader.index->put({QStringLiteral("/p/c.png"), 1, 3, 3}, {QStringLiteral("x"), {}}),
            CaptureIndexStore::Write::failed);
}

} // namespace
