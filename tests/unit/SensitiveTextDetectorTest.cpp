// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/SensitiveTextDetector.h"
#include "QtPrinters.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using SensitiveTextDetector::Kind;

struct DetectorCase {
  const char *line;
  std::optional<Kind> kind; // none: nothing may be found
  const char *found;        // the text a hit covers
};

void PrintTo(const DetectorCase &c, std::ostream *out) {
  *out << c.line;
}

class Detector : public testing::TestWithParam<DetectorCase> {};

TEST_P(Detector, FindsExactlyWhatMustBeHidden) {
  const DetectorCase &c = GetParam();
  const auto hits = SensitiveTextDetector::findInText(QString::fromUtf8(c.line));
  if (!c.kind) {
    EXPECT_TRUE(hits.empty()) << "found " << hits.front().text.toStdString() << " as "
                              << SensitiveTextDetector::kindName(hits.front().kind).toStdString();
    return;
  }
  ASSERT_EQ(hits.size(), 1U);
  EXPECT_EQ(SensitiveTextDetector::kindName(hits.front().kind), SensitiveTextDetector::kindName(*c.kind));
  EXPECT_EQ(hits.front().text, QString::fromUtf8(c.found));
}

INSTANTIATE_TEST_SUITE_P(
    TruePositives, Detector,
    testing::Values(
        DetectorCase{"Contact: jane.doe+work@example.co.uk today", Kind::email, "jane.doe+work@example.co.uk"},
        DetectorCase{"From <ops@mail.vistel.dev>", Kind::email, "ops@mail.vistel.dev"},
        DetectorCase{"Call +49 30 1234 5678 now", Kind::phone, "+49 30 1234 5678"},
        DetectorCase{"Phone (030) 123-4567", Kind::phone, "(030) 123-4567"},
        DetectorCase{"tel 555-867-5309", Kind::phone, "555-867-5309"},
        DetectorCase{"0171 2345678", Kind::phone, "0171 2345678"},
        DetectorCase{"inet 192.168.10.27/24 brd", Kind::ipAddress, "192.168.10.27/24"},
        DetectorCase{"server 8.8.4.4 answered", Kind::ipAddress, "8.8.4.4"},
        DetectorCase{"inet6 fe80::1c2b:3aff:fe4d:5e6f scope", Kind::ipAddress, "fe80::1c2b:3aff:fe4d:5e6f"},
        DetectorCase{"addr 2001:0db8:85a3:0000:0000:8a2e:0370:7334", Kind::ipAddress,
                     "2001:0db8:85a3:0000:0000:8a2e:0370:7334"},
        DetectorCase{"GET https://api.example.com/v1/items?page=2&api_key=abc123XYZ HTTP", Kind::urlWithSecret,
                     "https://api.example.com/v1/items?page=2&api_key=abc123XYZ"},
        DetectorCase{"https://x.io/cb?code=4/0AY0e&state=1", Kind::urlWithSecret,
                     "https://x.io/cb?code=4/0AY0e&state=1"},
        DetectorCase{"Card 4111 1111 1111 1111 exp", Kind::cardNumber, "4111 1111 1111 1111"},
        DetectorCase{"5500-0000-0000-0004", Kind::cardNumber, "5500-0000-0000-0004"},
        DetectorCase{"amex 378282246310005", Kind::cardNumber, "378282246310005"},
        DetectorCase{"IBAN DE89 3704 0044 0532 0130 00", Kind::iban, "DE89 3704 0044 0532 0130 00"},
        DetectorCase{"GB82WEST12345698765432", Kind::iban, "GB82WEST12345698765432"},
        DetectorCase{"export AWS_ACCESS_KEY_ID=AKIAIOSFODNN7EXAMPLE", Kind::secretToken, "AKIAIOSFODNN7EXAMPLE"},
        DetectorCase{"token ghp_16C7e42F292c6912E7710c838347Ae178B4a", Kind::secretToken,
                     "ghp_16C7e42F292c6912E7710c838347Ae178B4a"},
        DetectorCase{"STRIPE=sk_live_4eC39HqLyjWDarjtT1zdp7dc", Kind::secretToken, "sk_live_4eC39HqLyjWDarjtT1zdp7dc"},
        DetectorCase{"xoxb-263594206564-2343594206574-FGqddMF8t08v8N7Oq4i57vs1", Kind::secretToken,
                     "xoxb-263594206564-2343594206574-FGqddMF8t08v8N7Oq4i57vs1"},
        DetectorCase{"Authorization: Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0In0.dozjgNryP4J3jVmNHl0w5N",
                     Kind::secretToken, "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0In0.dozjgNryP4J3jVmNHl0w5N"},
        DetectorCase{"secret: 9fK2xQ7vLmT4pR8sW1zB6nY3cD5hJ0aE", Kind::secretToken, "9fK2xQ7vLmT4pR8sW1zB6nY3cD5hJ0aE"},
        // As a reader may give them: a misread key prefix, scheme, address group or dot run.
        DetectorCase{"Access key ID AAIAIOSFODNN7EXAMPLE", Kind::secretToken, "AAIAIOSFODNN7EXAMPLE"},
        DetectorCase{"GET hittps://api.example.com/v1/items?api_key=abc123XYZ HTTP/1.1", Kind::urlWithSecret,
                     "hittps://api.example.com/v1/items?api_key=abc123XYZ"},
        DetectorCase{"inet6 fe80::1lc2b:3aff:fed4d:Se6f scope", Kind::ipAddress, "fe80::1lc2b:3aff:fed4d:Se6f"},
        DetectorCase{"Bearer eyJhbGciOiJ|UzI1NiJ9.eyJzdWIiOiIxMjM0In0.dozjgNryP4J3jVmNHl0w5N", Kind::secretToken,
                     "eyJhbGciOiJ|UzI1NiJ9.eyJzdWIiOiIxMjM0In0.dozjgNryP4J3jVmNHl0w5N"}));

INSTANTIATE_TEST_SUITE_P(FalsePositives, Detector,
                         testing::Values(DetectorCase{"The quick brown fox jumps over the lazy dog", std::nullopt, ""},
                                         DetectorCase{"user at example dot com", std::nullopt, ""},
                                         DetectorCase{"Released 2026-12-14 at 12:30:45", std::nullopt, ""},
                                         DetectorCase{"version 10.0.19045 build 3570", std::nullopt, ""},
                                         DetectorCase{"pid 1234567 used 4096 KiB", std::nullopt, ""},
                                         DetectorCase{"4111 1111 1111 1112 fails the check", std::nullopt, ""},
                                         DetectorCase{"DE89 3704 0044 0532 0130 02", std::nullopt, ""},
                                         DetectorCase{"std::vector<int> and a::b", std::nullopt, ""},
                                         DetectorCase{"https://example.com/search?q=cats&page=2", std::nullopt, ""},
                                         DetectorCase{"internationalization_and_localization", std::nullopt, ""},
                                         DetectorCase{"/usr/share/tesseract-ocr/5/tessdata", std::nullopt, ""},
                                         DetectorCase{"Total: 1,234,567.89 EUR", std::nullopt, ""},
                                         DetectorCase{"999.1.1.1 is no address", std::nullopt, ""},
                                         DetectorCase{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", std::nullopt, ""},
                                         DetectorCase{"built for x86_64-linux-gnu today", std::nullopt, ""},
                                         DetectorCase{"AWS_ACCESS_KEY_ID and HTTP_PROXY_HOST", std::nullopt, ""},
                                         DetectorCase{"see screenshot-2024-01-15.png", std::nullopt, ""},
                                         DetectorCase{"at 12:30:45 and 10:15:00:12", std::nullopt, ""}));

TEST(SensitiveTextDetector, AHitCoversTheBoxesOfEveryWordItSpans) {
  std::vector<RecognizedWord> words{
      {QStringLiteral("Call"), QRect(0, 0, 30, 12), 0},       {QStringLiteral("+49"), QRect(40, 0, 25, 12), 0},
      {QStringLiteral("30"), QRect(70, 0, 15, 12), 0},        {QStringLiteral("1234567"), QRect(90, 0, 60, 12), 0},
      {QStringLiteral("mail:"), QRect(0, 20, 30, 12), 1},     {QStringLiteral("a@b.de"), QRect(40, 20, 50, 12), 1},
      {QStringLiteral("ordinary"), QRect(100, 20, 50, 12), 1}};
  const auto hits = SensitiveTextDetector::find(words);
  ASSERT_EQ(hits.size(), 2U);
  EXPECT_EQ(hits[0].kind, Kind::phone);
  EXPECT_EQ(hits[0].box, QRect(QPoint(40, 0), QPoint(149, 11)));
  EXPECT_EQ(hits[1].kind, Kind::email);
  EXPECT_EQ(hits[1].box, QRect(40, 20, 50, 12));
}

TEST(SensitiveTextDetector, WordsOnDifferentLinesNeverJoin) {
  std::vector<RecognizedWord> words{{QStringLiteral("4111"), QRect(0, 0, 30, 12), 0},
                                    {QStringLiteral("1111"), QRect(0, 20, 30, 12), 1},
                                    {QStringLiteral("1111"), QRect(0, 40, 30, 12), 2},
                                    {QStringLiteral("1111"), QRect(0, 60, 30, 12), 3}};
  EXPECT_TRUE(SensitiveTextDetector::find(words).empty());
}

// Words as a reader gives them for one line: each with the gap before it, in pixels of a
// line 12 pixels tall (a negative gap overlaps the word before).
struct SplitCase {
  const char *name;
  std::vector<std::pair<const char *, int>> words;
  std::vector<int> inkBefore; // indices of words with a stroke in the gap before them
  std::optional<Kind> kind;   // none: nothing may be found
  int firstWord = 0;          // the words the hit must cover
  int lastWord = 0;
};

void PrintTo(const SplitCase &c, std::ostream *out) {
  *out << c.name;
}

class SplitToken : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitToken, IsFoundAsOneAndCoversEveryPart) {
  const SplitCase &c = GetParam();
  std::vector<RecognizedWord> words;
  int x = 0;
  for (const auto &[text, gap] : c.words) {
    x += gap;
    const int width = static_cast<int>(std::strlen(text)) * 7;
    words.push_back({QString::fromUtf8(text), QRect(x, 0, width, 12), 0});
    x += width;
  }
  const auto ink = [&](const QRect &, const QRect &right) {
    for (const int index : c.inkBefore) {
      if (words[static_cast<size_t>(index)].box == right) {
        return true;
      }
    }
    return false;
  };
  const auto hits = SensitiveTextDetector::find(words, ink);
  if (!c.kind) {
    EXPECT_TRUE(hits.empty()) << "found " << hits.front().text.toStdString();
    return;
  }
  ASSERT_EQ(hits.size(), 1U);
  EXPECT_EQ(hits.front().kind, *c.kind) << hits.front().text.toStdString();
  EXPECT_EQ(hits.front().box,
            words[static_cast<size_t>(c.firstWord)].box.united(words[static_cast<size_t>(c.lastWord)].box));
}

INSTANTIATE_TEST_SUITE_P(
    Readings, SplitToken,
    testing::Values(
        SplitCase{"KeySplitBeforeADictionaryWord",
                  {{"ID", 0}, {"AKIAIOSFODNN7", 5}, {"EXAMPLE", 0}},
                  {},
                  Kind::secretToken,
                  1,
                  2},
        SplitCase{"UnderscoresDropped",
                  {{"STRIPE", 0}, {"sk", 6}, {"live", 5}, {"4eC39HqLyjWDarjtT1zdp7dc", 5}},
                  {2, 3},
                  Kind::secretToken,
                  1,
                  3},
        SplitCase{"RandomKeySplitAtAWideGap",
                  {{"secret:", 0}, {"9fK2xQ7vLmT4pR8sW", 9}, {"1zB6nY3cD5hJ0aE", 6}},
                  {},
                  Kind::secretToken,
                  1,
                  2},
        SplitCase{
            "AddressSplitAfterADot", {{"User:", 0}, {"jane.doe@example.", 4}, {"com", -19}}, {}, Kind::email, 1, 2},
        SplitCase{"IbanSplitInTwo", {{"Account", 0}, {"GB82WEST", 7}, {"12345698765432", 6}}, {}, Kind::iban, 1, 2},
        SplitCase{"ABogusBoxLosesNoSpacedCard",
                  {{"Payment", 0}, {"card", -30}, {"4111", 5}, {"1111", 5}, {"1111", 5}, {"1111", 5}},
                  {},
                  Kind::cardNumber,
                  2,
                  5},
        SplitCase{"PlainWordsStayApart", {{"Access", 0}, {"key", 1}, {"ID", 4}, {"Active", 5}}, {1, 2}, std::nullopt},
        SplitCase{
            "NumbersStayApart", {{"pid", 0}, {"1234567", 5}, {"used", 5}, {"4096", 5}, {"KiB", 5}}, {}, std::nullopt}),
    [](const auto &param) { return std::string(param.param.name); });

} // namespace
