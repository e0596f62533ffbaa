// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Marks of every kind as the editor has stored them since its first release: these must read.
constexpr char storedEarlier[] = R"({"crop":[2,3,300,200],"marks":[
{"color":"#ffe52b2b","id":1,"kind":"arrow","points":[10,10,90,40.5],"width":4},
{"color":"#ff1e7bf0","id":2,"kind":"line","points":[5,100,120,100],"width":2},
{"color":"#ffe52b2b","id":3,"kind":"rectangle","points":[20,20,80,60],"width":8},
{"color":"#ff2eb84b","id":4,"kind":"ellipse","points":[100,20,160,70],"width":4},
{"color":"#ffe52b2b","id":5,"kind":"pen","points":[1,1,2,3,5,8,13,21],"width":4},
{"color":"#ffffe01a","id":6,"kind":"highlighter","points":[30,150,200,150],"width":20},
{"color":"#ffe52b2b","id":7,"kind":"text","points":[40,120],"text":"Grüße\nzweite Zeile","width":4},
{"color":"#ff9b4de0","id":8,"kind":"step","points":[250,30],"width":4},
{"color":"#ff000000","id":9,"kind":"redact","points":[200,100,260,130],"width":4},
{"color":"#ffe52b2b","id":11,"kind":"pixelate","points":[10,160,70,190],"width":4}],"nextId":12})";

// Parsed anew on each call, so a test can change its copy without touching another's.
QJsonObject storedObject() {
  return QJsonDocument::fromJson(QByteArray(storedEarlier)).object();
}

TEST(AnnotationCodec, MarksStoredEarlierReadAsTheyWereAndWriteBackTheSame) {
  const std::optional<AnnotationDocument::State> state = AnnotationCodec::decode(storedObject(), QSize(320, 240));
  ASSERT_TRUE(state);
  // Kind and number of points per mark, bottom first. The stored list is flat, x and y in turn, so
  // the pen's eight numbers make four points.
  const std::vector<std::pair<const MarkKind *, size_t>> expected{
      {&Marks::arrow(), 2},  {&Marks::line(), 2},        {&Marks::rectangle(), 2}, {&Marks::ellipse(), 2},
      {&Marks::pen(), 4},    {&Marks::highlighter(), 2}, {&Marks::text(), 1},      {&Marks::step(), 1},
      {&Marks::redact(), 2}, {&Marks::pixelate(), 2}};
  // Stops here on a wrong count, as the loop below indexes both lists.
  ASSERT_EQ(state->objects.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Kinds are compared by address: each one is a single shared object.
    EXPECT_EQ(state->objects[i].kind, expected[i].first) << i;
    EXPECT_EQ(state->objects[i].points.size(), expected[i].second) << i;
  }
  EXPECT_EQ(state->objects[0].points[1], QPointF(90, 40.5));
  EXPECT_EQ(state->objects[6].text, QStringLiteral("Grüße\nzweite Zeile"));
  EXPECT_EQ(state->objects[2].width, 8);
  // The stored colour has its opacity first: in #ff2eb84b the ff is alpha and 2e, b8, 4b are the
  // channels.
  EXPECT_EQ(state->objects[3].color, QColor(0x2E, 0xB8, 0x4B));
  // Stored as x, y, width and height, not as two corners.
  EXPECT_EQ(state->crop, QRect(2, 3, 300, 200));
  EXPECT_EQ(state->nextId, 12);
  // Compares values whatever the order of keys, but the marks must keep their order. It also means
  // that encoding may add no key, such as an opacity, to marks stored without one.
  EXPECT_EQ(AnnotationCodec::encode(*state), storedObject());
}

// One mark of the stored marks changed; each change makes the whole document unreadable.
struct MalformedCase {
  // Serves as the failure message and, with underscores for spaces, as the test's name, so it must
  // be unique and hold just letters, digits and spaces.
  const char *name;
  // One mark as a JSON object. It must parse: broken text would turn into an empty object and no
  // longer test what the name says.
  const char *mark;
};

class MalformedMark : public testing::TestWithParam<MalformedCase> {};

// Adds the bad mark behind the ten good ones and expects no document at all, rather than one with
// the bad mark left out.
TEST_P(MalformedMark, IsRefused) {
  QJsonObject stored = storedObject();
  // toArray gives a copy, so the longer list has to be put back into the object below.
  QJsonArray marks = stored.value(QStringLiteral("marks")).toArray();
  marks.append(QJsonDocument::fromJson(QByteArray(GetParam().mark)).object());
  stored.insert(QStringLiteral("marks"), marks);
  EXPECT_FALSE(AnnotationCodec::decode(stored, QSize(320, 240))) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedMark,
    testing::Values(
        MalformedCase{"unknown kind", R"({"color":"#ff000000","id":20,"kind":"cloud","points":[1,1,2,2],"width":4})"},
        MalformedCase{"arrow with one point",
                      R"({"color":"#ff000000","id":20,"kind":"arrow","points":[1,1],"width":4})"},
        MalformedCase{"step with two points",
                      R"({"color":"#ff000000","id":20,"kind":"step","points":[1,1,2,2],"width":4})"},
        MalformedCase{"pen without points", R"({"color":"#ff000000","id":20,"kind":"pen","points":[],"width":4})"},
        MalformedCase{"a repeated id", R"({"color":"#ff000000","id":3,"kind":"line","points":[1,1,2,2],"width":4})"},
        MalformedCase{"no colour", R"({"id":20,"kind":"line","points":[1,1,2,2],"width":4})"},
        MalformedCase{"no opacity at all",
                      R"({"color":"#ff000000","id":20,"kind":"line","points":[1,1,2,2],"width":4,"opacity":0})"},
        MalformedCase{"an odd coordinate",
                      R"({"color":"#ff000000","id":20,"kind":"line","points":[1,1,2],"width":4})"}),
    [](const testing::TestParamInfo<MalformedCase> &param) {
      std::string name = param.param.name;
      // GoogleTest allows no spaces in names: "arrow with one point" becomes
      // "arrow_with_one_point".
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

} // namespace
