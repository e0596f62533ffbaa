// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/EditStore.h"
#include "annotate/AnnotationCodec.h"
#include "fake/FakePictureDecoder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a state that exercises different parts of the codec: a mark with two points, one with
// text, one with three points, and a crop. Its size must stay equal to that of original(), because
// entries pair the two.
AnnotationDocument::State sampleState() {
  AnnotationDocument document(QSize(64, 48));
  Annotation arrow;
  arrow.kind = &Marks::arrow();
  // Halves and quarters are exact in binary, so these points can be compared for equality after a
  // trip through JSON.
  arrow.points = {{1.5, 2}, {40, 30.25}};
  // The alpha of 200 would expose a codec that stored the colour without its transparency.
  arrow.color = QColor(10, 20, 30, 200);
  arrow.width = 8;
  document.add(arrow);
  Annotation text;
  text.kind = &Marks::text();
  text.points = {{5, 5}};
  // The umlaut, the sharp s and the line break check that text survives encoding beyond plain
  // ASCII on one line.
  text.text = QStringLiteral("Grüße\nzweite Zeile");
  document.add(text);
  Annotation pen;
  pen.kind = &Marks::pen();
  pen.points = {{0, 0}, {1, 1}, {2, 4}};
  document.add(pen);
  // Lies inside the picture: 2 + 40 = 42 of 64 across and 3 + 30 = 33 of 48 down.
  document.setCrop(QRect(2, 3, 40, 30));
  return document.state();
}

// One opaque colour in RGB32, which PNG stores without loss, so tests can compare the image read
// back pixel by pixel.
QImage original() {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(QColor(200, 100, 50));
  return image;
}

// Gives each test its own temporary folder, store and decoder, so entries from one test cannot
// show up in another.
class EditStoreTest : public testing::Test {
protected:
  // Must be declared before store, whose initialiser asks it for a path. Members are built in the
  // order of declaration and destroyed in reverse.
  QTemporaryDir temp;
  QString picture() const { return temp.filePath(QStringLiteral("shot.png")); }
  // Also has to come before store, which is constructed with it.
  FakePictureDecoder decoder;
  EditStore store{temp.filePath(QStringLiteral("data/vistel/edits")), decoder};
  // Stands for the content of the saved picture. The store identifies a picture by its bytes, so
  // most tests need no real image here.
  const QByteArray written = QByteArrayLiteral("the flattened picture's bytes");

  // ASSERT_TRUE returns from this helper alone. A failure to open is recorded, but the calling
  // test carries on.
  void writePicture(const QByteArray &bytes) const {
    QFile file(picture());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Valid for an entry recorded with the bytes in written, since the folder's name is derived from
  // them.
  QString editsFile() const { return store.entryFolder(written) + QStringLiteral("/edits.json"); }
  // Lists the entry folders that were set aside as unusable, recognised by ".bad-" in their names.
  QStringList asideEntries() const {
    return QDir(temp.filePath(QStringLiteral("data/vistel/edits"))).entryList({QStringLiteral("*.bad-*")}, QDir::Dirs);
  }
};

TEST(AnnotationCodec, RoundTripKeepsEveryMark) {
  const AnnotationDocument::State state = sampleState();
  const auto decoded = AnnotationCodec::decode(AnnotationCodec::encode(state), QSize(64, 48));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, state);
}

// Takes pointers to the shared kind objects. Marks refer to their kind by address, as in
// &Marks::pixelate().
class StoredKind : public testing::TestWithParam<const MarkKind *> {};

// Builds the simplest mark the given kind allows, so a newly added kind is covered as soon as
// Marks::all() lists it.
TEST_P(StoredKind, RoundTripsByItsName) {
  Annotation mark;
  mark.kind = GetParam();
  mark.points = {{3, 4}, {30.5, 20}};
  // Starts from two points and drops the second for a kind that does not take two.
  if (!mark.kind->takesPoints(2)) {
    mark.points.pop_back();
  }
  if (mark.kind->hasText()) {
    mark.text = QStringLiteral("Grüße");
  }
  AnnotationDocument document(QSize(64, 48));
  document.add(mark);
  const QJsonObject encoded = AnnotationCodec::encode(document.state());
  // Ties the stored word to name(). Renaming a kind would therefore cut it off from marks already
  // stored under the old word.
  EXPECT_EQ(encoded.value(QStringLiteral("marks")).toArray().at(0).toObject().value(QStringLiteral("kind")),
            GetParam()->name());
  const auto decoded = AnnotationCodec::decode(encoded, QSize(64, 48));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, document.state());
}

// The kind's name is used unchanged as the test's name, so it has to consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, StoredKind, testing::ValuesIn(Marks::all()),
                         [](const auto &param) { return param.param->name().toStdString(); });

// The JSON is a literal rather than the output of encode(), because a change made to both
// directions of the codec would otherwise go unnoticed.
TEST(AnnotationCodec, ReadsMarksStoredBeforeBlurWasAdded) {
  // edits.json as the editor wrote it before, one mark of each kind it had.
  const QByteArray stored = R"({"marks":[
    {"id":1,"kind":"arrow","color":"#ffff0000","width":4,"points":[1,2,30,20]},
    {"id":2,"kind":"line","color":"#ffff0000","width":4,"points":[1,2,30,20]},
    {"id":3,"kind":"rectangle","color":"#ff0000ff","width":2,"points":[1,2,30,20]},
    {"id":4,"kind":"ellipse","color":"#ff0000ff","width":2,"points":[1,2,30,20]},
    {"id":5,"kind":"pen","color":"#ff000000","width":8,"points":[1,2,3,4,5,6]},
    {"id":6,"kind":"highlighter","color":"#ffffe600","width":12,"points":[1,2,30,2]},
    {"id":7,"kind":"text","color":"#ffff0000","width":4,"points":[5,5],"text":"Hallo"},
    {"id":8,"kind":"step","color":"#ffff0000","width":4,"points":[9,9]},
    {"id":9,"kind":"redact","color":"#ff000000","width":4,"points":[1,2,30,20]},
    {"id":10,"kind":"pixelate","color":"#ffff0000","width":4,"points":[1,2,30,20]}
  ],"nextId":11})";
  const auto decoded = AnnotationCodec::decode(QJsonDocument::fromJson(stored).object(), QSize(64, 48));
  ASSERT_TRUE(decoded);
  // An ASSERT, because the lines below index into the list. Index 6 is the mark with id 7, index 9
  // the one with id 10.
  ASSERT_EQ(decoded->objects.size(), 10U);
  EXPECT_EQ(decoded->objects[6].text, QStringLiteral("Hallo"));
  EXPECT_EQ(decoded->objects[9].kind, &Marks::pixelate());
  // Points are stored as one flat list, so [1,2,30,20] reads back as (1,2) and (30,20).
  EXPECT_EQ(decoded->objects[9].points, (std::vector<QPointF>{{1, 2}, {30, 20}}));
  // One past the highest stored id, 10, so the next mark added does not repeat an id.
  EXPECT_EQ(decoded->nextId, 11);
}

// Holds a function instead of a finished object, so the huge documents are built when their test
// runs and not while the tests are being registered.
struct RefusedDocument {
  const char *name;
  std::function<QJsonObject()> make;
};

class RefusedDocuments : public testing::TestWithParam<RefusedDocument> {};

// Makes a small mark that decodes on its own, so a refusal comes from what a case changes about
// it. An empty text is replaced by "a".
QJsonObject markObject(int id, const QString &text = {}) {
  return {{"id", id},
          {"kind", "text"},
          {"color", "#ff000000"},
          {"width", 2},
          {"points", QJsonArray{1, 1}},
          {"text", text.isEmpty() ? QStringLiteral("a") : text}};
}

// Beyond what any real edit makes: refused at once, never decoded for long.
TEST_P(RefusedDocuments, AreRefused) {
  EXPECT_FALSE(AnnotationCodec::decode(GetParam().make(), QSize(64, 48)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDocuments,
    testing::Values(
        RefusedDocument{"two_hundred_thousand_marks",
                        [] {
                          QJsonArray marks;
                          // The ids are distinct, so the count alone is at fault.
                          // ManyMarksDecodeInLinearTime has 50,000 such marks accepted, which puts
                          // the limit somewhere between the two.
                          for (int id = 1; id <= 200'000; ++id) {
                            marks.append(markObject(id));
                          }
                          return QJsonObject{{"marks", marks}};
                        }},
        RefusedDocument{"a_repeated_id",
                        [] {
                          // Both marks are well formed and differ in nothing, so the shared id 3
                          // is the reason for the refusal.
                          return QJsonObject{{"marks", QJsonArray{markObject(3), markObject(3)}}};
                        }},
        RefusedDocument{
            "a_text_of_a_megabyte",
            [] {
              // A single mark, so the length of its text is what has to be caught, not the number
              // of marks.
              return QJsonObject{{"marks", QJsonArray{markObject(1, QString(1'000'000, QLatin1Char('x')))}}};
            }},
        RefusedDocument{
            "a_crop_beyond_the_int_range",
            [] {
              // Each number fits an int, but the right edge, 2147483647 + 2147483647 = 4294967294,
              // does not. A bounds check that added them as int would overflow.
              return QJsonObject{{"marks", QJsonArray{}}, {"crop", QJsonArray{2147483647, 0, 2147483647, 1}}};
            }},
        RefusedDocument{"a_crop_of_fractions",
                        [] {
                          // A crop is made of whole pixels, so 0.5 must be refused rather than
                          // rounded.
                          return QJsonObject{{"marks", QJsonArray{}}, {"crop", QJsonArray{0.5, 0, 10, 10}}};
                        }}),
    [](const auto &param) { return std::string(param.param.name); });

// Measures no time itself. Comparing each id with all earlier ones would take about 1.25 billion
// comparisons for 50,000 marks, which would show as a very slow run.
TEST(AnnotationCodec, ManyMarksDecodeInLinearTime) {
  QJsonArray marks;
  for (int id = 1; id <= 50'000; ++id) {
    marks.append(markObject(id));
  }
  const auto decoded = AnnotationCodec::decode(QJsonObject{{"marks", marks}}, QSize(64, 48));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->objects.size(), 50'000U);
}

TEST_F(EditStoreTest, RoundTripInAPrivateFolder) {
  writePicture(written);
  // record() returns a problem or nothing, so std::nullopt means success.
  ASSERT_EQ(store.record(picture(), written, original(), sampleState()), std::nullopt);
  const QFileInfo folder(temp.filePath(QStringLiteral("data/vistel/edits")));
  // Keeps just the group's and others' read and execute bits, and none of them may be set.
  EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
            QFile::Permissions());
  const EditStore::Lookup lookup = store.find(picture(), written);
  ASSERT_TRUE(lookup.entry);
  EXPECT_TRUE(lookup.notice.isEmpty());
  EXPECT_EQ(lookup.entry->state, sampleState());
  // Converted first because QImage treats images of different formats as unequal, and a PNG may be
  // read back in another format.
  EXPECT_EQ(lookup.entry->original.convertToFormat(QImage::Format_RGB32), original());
  // The edits must not appear as an extra file beside the user's picture.
  EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("shot.png.json"))));
}

// The function receives the path of a good entry's edits.json and spoils that entry in one way.
struct DamageCase {
  const char *name;
  std::function<void(const QString &editsFile)> damage;
};

// Adds the parameter through WithParamInterface, because the fixture it extends already derives
// from testing::Test.
class UnusableEntry : public EditStoreTest, public testing::WithParamInterface<DamageCase> {};

// Records a good entry, damages it, and expects find() to return no entry but a notice of a single
// line, with the folder renamed rather than deleted. Pruning afterwards must leave that folder in
// place.
TEST_P(UnusableEntry, OpensPlainWithANoticeAndIsKeptAside) {
  writePicture(written);
  ASSERT_EQ(store.record(picture(), written, original(), sampleState()), std::nullopt);
  GetParam().damage(editsFile());
  const EditStore::Lookup lookup = store.find(picture(), written);
  EXPECT_FALSE(lookup.entry);
  EXPECT_FALSE(lookup.notice.isEmpty());
  EXPECT_FALSE(lookup.notice.contains(QLatin1Char('\n')));
  EXPECT_EQ(asideEntries().size(), 1);
  store.prune();
  EXPECT_EQ(asideEntries().size(), 1) << "never lost";
}

// setFileTime() needs an open file, and ReadWrite opens it without truncating, so the content
// stays as it was.
void setModified(const QString &path, const QDateTime &time) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

void overwrite(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// A file that cannot be opened gives an empty array, which then fails the comparison with the
// expected bytes.
QByteArray readAll(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Uses EXPECT_TRUE since ASSERT macros return without a value and so cannot be used in a function
// that returns one.
QJsonObject readJson(const QString &path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return QJsonDocument::fromJson(file.readAll()).object();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableEntry,
    testing::Values(DamageCase{"not_json", [](const QString &path) { overwrite(path, "{\"version\": 1, \"docu"); }},
                    DamageCase{"newer_version",
                               [](const QString &path) {
                                 QJsonObject root = readJson(path);
                                 // Counted from formatVersion, so the case stays one version ahead
                                 // when the format moves on.
                                 root.insert(QStringLiteral("version"), EditStore::formatVersion + 1);
                                 overwrite(path, QJsonDocument(root).toJson());
                               }},
                    DamageCase{"bad_mark",
                               [](const QString &path) {
                                 QJsonObject root = readJson(path);
                                 QJsonObject document = root.value(QStringLiteral("document")).toObject();
                                 // The JSON itself stays valid. No kind is called "spiral", so the
                                 // fault appears only when the marks are decoded.
                                 document.insert(QStringLiteral("marks"), QJsonArray{QJsonObject{{"kind", "spiral"}}});
                                 root.insert(QStringLiteral("document"), document);
                                 overwrite(path, QJsonDocument(root).toJson());
                               }},
                    DamageCase{"a_field_of_the_wrong_type",
                               [](const QString &path) {
                                 QJsonObject root = readJson(path);
                                 // 29 is also the number of bytes in written, so the case rests on
                                 // the type alone: a JSON number has to be refused here, not
                                 // converted.
                                 root.insert(QStringLiteral("pictureSize"), 29);
                                 overwrite(path, QJsonDocument(root).toJson());
                               }},
                    DamageCase{"a_crop_that_does_not_fit_the_original",
                               [](const QString &path) {
                                 QJsonObject root = readJson(path);
                                 QJsonObject document = root.value(QStringLiteral("document")).toObject();
                                 // One pixel too wide: 0 + 65 exceeds the original's 64, while the
                                 // height of 48 just fits.
                                 document.insert(QStringLiteral("crop"), QJsonArray{0, 0, 65, 48});
                                 root.insert(QStringLiteral("document"), document);
                                 overwrite(path, QJsonDocument(root).toJson());
                               }},
                    DamageCase{"missing_original",
                               [](const QString &path) {
                                 // edits.json stays intact here, but marks without the original
                                 // beneath them cannot make an entry.
                                 QFile::remove(QFileInfo(path).absolutePath() + QStringLiteral("/original.png"));
                               }}),
    [](const auto &param) { return std::string(param.param.name); });

TEST_F(EditStoreTest, OnlyATurnedOrFramedPictureIsStoredInTheNewerForm) {
  // An older Vistel reads version 1 alike, and keeps a newer entry aside rather than putting
  // the marks on an unturned original.
  writePicture(written);
  // This state has marks and a crop but no turn, so version 1 is enough for it.
  AnnotationDocument::State state = sampleState();
  ASSERT_EQ(store.record(picture(), written, original(), state), std::nullopt);
  EXPECT_EQ(readJson(editsFile()).value(QStringLiteral("version")).toInt(), 1);
  state.frame.turns = 1;
  // The same picture bytes lead to the same folder, so this replaces the first entry and
  // editsFile() still points at it.
  ASSERT_EQ(store.record(picture(), written, original(), state), std::nullopt);
  EXPECT_EQ(readJson(editsFile()).value(QStringLiteral("version")).toInt(), 2);
  const EditStore::Lookup lookup = store.find(picture(), written);
  ASSERT_TRUE(lookup.entry);
  EXPECT_EQ(lookup.entry->state.frame.turns, 1);
}

TEST_F(EditStoreTest, AFileChangedByAnotherProgramOpensPlainAndPruningDropsItsEntry) {
  writePicture(written);
  ASSERT_EQ(store.record(picture(), written, original(), sampleState()), std::nullopt);
  const QByteArray other = QByteArrayLiteral("another program's bytes");
  writePicture(other);
  // No entry goes by these bytes, which is an ordinary case and not damage, hence no notice.
  const EditStore::Lookup lookup = store.find(picture(), other);
  EXPECT_FALSE(lookup.entry);
  EXPECT_TRUE(lookup.notice.isEmpty());
  // The recorded path now holds other bytes, so the entry is removed outright instead of being set
  // aside.
  store.prune();
  EXPECT_FALSE(QFileInfo::exists(store.entryFolder(written)));
  EXPECT_TRUE(asideEntries().isEmpty());
}

TEST_F(EditStoreTest, PruningDropsEntriesOfChangedPicturesAndOfPicturesLongGone) {
  const QString kept = temp.filePath(QStringLiteral("kept.png"));
  const QString changed = temp.filePath(QStringLiteral("changed.png"));
  const QString gone = temp.filePath(QStringLiteral("gone.png"));
  const QString longGone = temp.filePath(QStringLiteral("long-gone.png"));
  const QList<QString> paths{kept, changed, gone, longGone};
  // Each picture's content is its own path, which gives the four different bytes and therefore
  // separate entries.
  for (const QString &path : paths) {
    overwrite(path, path.toUtf8());
    ASSERT_EQ(store.record(path, path.toUtf8(), original(), sampleState()), std::nullopt);
  }
  // Keeps the old length, so the size cannot give the change away and pruning has to notice it by
  // other means.
  overwrite(changed, QByteArray(changed.toUtf8().size(), 'x'));
  // Moves the time a minute on. Without this the write could fall on the recorded time, and
  // pruning would take the picture as unchanged.
  setModified(changed, QDateTime::currentDateTime().addSecs(60));
  QFile::remove(gone);
  QFile::remove(longGone);
  // Makes the entry one day older than goneDays. The picture called gone is missing too, but its
  // entry is fresh and must be kept.
  setModified(store.entryFolder(longGone.toUtf8()) + QStringLiteral("/edits.json"),
              QDateTime::currentDateTime().addDays(-EditStore::goneDays - 1));
  store.prune();
  EXPECT_TRUE(QFileInfo::exists(store.entryFolder(kept.toUtf8())));
  EXPECT_FALSE(QFileInfo::exists(store.entryFolder(changed.toUtf8())));
  EXPECT_TRUE(QFileInfo::exists(store.entryFolder(gone.toUtf8()))) << "it may have moved";
  EXPECT_FALSE(QFileInfo::exists(store.entryFolder(longGone.toUtf8())));
}

// Pruning reads no picture of its recorded size and time, nor keeps one only touched; a
// picture changed behind that is still known by its bytes once it is opened.
TEST_F(EditStoreTest, PruningReadsOnlyPicturesWhoseTimeChanged) {
  const QString touched = temp.filePath(QStringLiteral("touched.png"));
  const QString hidden = temp.filePath(QStringLiteral("hidden.png"));
  for (const QString &path : {touched, hidden}) {
    overwrite(path, path.toUtf8());
    ASSERT_EQ(store.record(path, path.toUtf8(), original(), sampleState()), std::nullopt);
  }
  // Same bytes under a new time: pruning has to read this picture, find it unchanged and keep its
  // entry.
  setModified(touched, QDateTime::currentDateTime().addSecs(60));
  // Must be taken before the overwrite below, which changes the time that is put back afterwards.
  const QDateTime recorded = QFileInfo(hidden).lastModified();
  const QByteArray other(hidden.toUtf8().size(), 'x');
  overwrite(hidden, other);
  setModified(hidden, recorded);
  store.prune();
  EXPECT_TRUE(QFileInfo::exists(store.entryFolder(touched.toUtf8()))) << "the same bytes";
  // The time is stored as a string of milliseconds since the epoch. Once updated, it matches again
  // and the next pruning need not read the picture.
  EXPECT_EQ(readJson(store.entryFolder(touched.toUtf8()) + QStringLiteral("/edits.json"))
                .value(QStringLiteral("pictureModified"))
                .toString(),
            QString::number(QFileInfo(touched).lastModified().toMSecsSinceEpoch()))
      << "read once: its new time is kept";
  EXPECT_TRUE(QFileInfo::exists(store.entryFolder(hidden.toUtf8()))) << "the same size and time";
  // Opening goes by the bytes, so the disguised change that pruning passed over is found out here.
  EXPECT_FALSE(store.find(hidden, other).entry);
}

// What an attacker (or a damaged disk) may leave in the store, and what must stay untouched.
struct Hostile {
  QString store;   // the store's folder
  QString entry;   // the picture's entry
  QString outside; // a folder of the user's elsewhere, holding "precious"
};

struct HostileCase {
  const char *name;
  // Runs after a good entry was recorded, so it alters a working store.
  std::function<void(const Hostile &)> plant;
  // True for plants that leave both edits.json and original.png usable, so find() must still
  // return the entry.
  bool entryStillOpens = false;
};

class HostileStore : public EditStoreTest, public testing::WithParamInterface<HostileCase> {};

// symlink() fails if the name is taken, so whatever is there goes first: the first call removes a
// folder, the second a file or link. With nothing there, both do nothing.
void makeLink(const QString &target, const QString &link) {
  QDir(link).removeRecursively();
  QFile::remove(link);
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
}

// Opening a FIFO for reading normally waits until something opens it for writing. Code that just
// opened the path would hang the test here.
void replaceByFifo(const QString &path) {
  QFile::remove(path);
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// 3LL << 30 is 3,221,225,472 bytes, beyond a signed 32-bit int, hence the LL. truncate() extends
// the file with a hole, so on most file systems it takes up hardly any disk space.
void growSparse(const QString &path) {
  ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), 3LL << 30), 0);
}

// Takes the planted store through find(), prune(), forget() and record() in turn, then checks that
// the folder outside still has its one file, its content and its mode.
TEST_P(HostileStore, NothingOutsideIsTouchedNothingBlocksAndNothingIsLost) {
  writePicture(written);
  ASSERT_EQ(store.record(picture(), written, original(), sampleState()), std::nullopt);
  const Hostile hostile{temp.filePath(QStringLiteral("data/vistel/edits")), store.entryFolder(written),
                        temp.filePath(QStringLiteral("outside"))};
  ASSERT_TRUE(QDir().mkpath(hostile.outside));
  overwrite(hostile.outside + QStringLiteral("/precious"), "keep me");
  // Deliberately readable by others, so if the store made this folder private through a link, the
  // comparison of modes at the end would show it.
  ASSERT_TRUE(QFile::setPermissions(hostile.outside, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                         QFile::ExeOther));
  const QFile::Permissions outsideMode = QFileInfo(hostile.outside).permissions();
  GetParam().plant(hostile);

  const EditStore::Lookup lookup = store.find(picture(), written);
  // The notice is printed on failure, as it tells why an entry was turned down.
  EXPECT_EQ(lookup.entry.has_value(), GetParam().entryStillOpens) << lookup.notice.toStdString();
  store.prune();
  // The key may be empty when nothing was found. The entry's folder name then takes its place, so
  // forget() still has something to act on.
  store.forget(lookup.key.isEmpty() ? QFileInfo(hostile.entry).fileName() : lookup.key);
  // The result is left unchecked, since some plants may make recording fail. What counts is that
  // nothing outside changes.
  store.record(picture(), written, original(), sampleState());

  // Hidden entries are listed too, so a stray temporary file would also be noticed.
  EXPECT_EQ(QDir(hostile.outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("precious")});
  EXPECT_EQ(readAll(hostile.outside + QStringLiteral("/precious")), "keep me");
  EXPECT_EQ(QFileInfo(hostile.outside).permissions(), outsideMode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileStore,
    testing::Values(
        HostileCase{"the_store_is_a_link", [](const Hostile &h) { makeLink(h.outside, h.store); }},
        HostileCase{"an_entry_is_a_link", [](const Hostile &h) { makeLink(h.outside, h.entry); }},
        HostileCase{"edits_json_is_a_link",
                    [](const Hostile &h) { makeLink(h.outside + "/precious", h.entry + "/edits.json"); }},
        HostileCase{"edits_json_is_a_fifo", [](const Hostile &h) { replaceByFifo(h.entry + "/edits.json"); }},
        HostileCase{"edits_json_is_huge", [](const Hostile &h) { growSparse(h.entry + "/edits.json"); }},
        HostileCase{"the_original_is_a_fifo", [](const Hostile &h) { replaceByFifo(h.entry + "/original.png"); }},
        HostileCase{"the_original_is_a_link_to_a_device",
                    [](const Hostile &h) { makeLink(QStringLiteral("/dev/zero"), h.entry + "/original.png"); }},
        HostileCase{"the_original_is_huge", [](const Hostile &h) { growSparse(h.entry + "/original.png"); }},
        HostileCase{"an_entry_holds_a_link_to_a_folder",
                    [](const Hostile &h) { makeLink(h.outside, h.entry + "/extra"); }, true},
        HostileCase{"the_picture_is_a_device",
                    [](const Hostile &h) {
                      QJsonObject root = readJson(h.entry + "/edits.json");
                      // /dev/zero has no end, so reading the recorded picture to its end would not
                      // finish.
                      root.insert(QStringLiteral("picture"), QStringLiteral("/dev/zero"));
                      // An empty time cannot match the picture's, so pruning cannot skip it on
                      // that ground. find() goes by the bytes of the picture being opened, so the
                      // entry still opens.
                      root.insert(QStringLiteral("pictureModified"), QString());
                      overwrite(h.entry + "/edits.json", QJsonDocument(root).toJson());
                    },
                    true}),
    [](const auto &param) { return std::string(param.param.name); });

// Also what an older Vistel left readable by others.
TEST_F(EditStoreTest, TheStoreIsMadePrivateAndItsFilesAreTheOwnersOnly) {
  writePicture(written);
  ASSERT_EQ(store.record(picture(), written, original(), sampleState()), std::nullopt);
  const QString folder = temp.filePath(QStringLiteral("data/vistel/edits"));
  // Loosens the folder, and the loop below its files, to what others can read, so the checks
  // further down see whether the store tightens them again.
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
  for (const char *name : {"/edits.json", "/original.png"}) {
    ASSERT_EQ(::chmod(QFile::encodeName(store.entryFolder(written) + QLatin1String(name)).constData(), 0644), 0);
  }
  // The one call to the store between loosening and checking, so find() by itself must restore the
  // modes.
  ASSERT_TRUE(store.find(picture(), written).entry);
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700U);
  // The empty name stands for the entry's folder itself.
  for (const char *name : {"", "/edits.json", "/original.png"}) {
    ASSERT_EQ(::stat(QFile::encodeName(store.entryFolder(written) + QLatin1String(name)).constData(), &info), 0);
    // *name == 0 is true for the empty name alone: the folder must have mode 0700, the two files
    // 0600.
    EXPECT_EQ(info.st_mode & 0777, *name == 0 ? 0700U : 0600U) << name;
  }
}

// Its entry is named by the picture's bytes: found wherever the picture goes, and never
// taken for the picture that comes to its place.
TEST_F(EditStoreTest, AMovedPictureFindsItsEntryAndANewOneAtItsPlaceDoesNot) {
  writePicture(written);
  ASSERT_EQ(store.record(picture(), written, original(), sampleState()), std::nullopt);
  const QString moved = temp.filePath(QStringLiteral("moved.png"));
  ASSERT_TRUE(QFile::rename(picture(), moved));
  // Different content at the old path, so a lookup that went by the path would wrongly return the
  // first picture's entry.
  const QByteArray other = QByteArrayLiteral("a new picture at the old name");
  writePicture(other);
  EXPECT_FALSE(store.find(picture(), other).entry);
  // Comes before pruning on purpose. In
  // AFileChangedByAnotherProgramOpensPlainAndPruningDropsItsEntry the recorded path also holds
  // other bytes, but no lookup met the picture elsewhere, and the entry is dropped.
  const EditStore::Lookup lookup = store.find(moved, written);
  ASSERT_TRUE(lookup.entry);
  EXPECT_EQ(lookup.entry->state, sampleState());
  store.prune();
  EXPECT_TRUE(store.find(moved, written).entry) << "pruning looks where it went";
}

// An original kept for a save that never wrote its picture belongs to no picture.
TEST_F(EditStoreTest, AnOriginalWithoutItsPictureIsNeverUsed) {
  writePicture(written);
  const QByteArray unwritten = QByteArrayLiteral("bytes a save never wrote");
  // Stores the entry under bytes that no file holds, as if the save had stopped before writing.
  // The picture on disk still has the old bytes and must not be matched with it.
  const EditStore::Pending pending = store.keep(picture(), unwritten, original(), sampleState());
  ASSERT_FALSE(pending.problem);
  EXPECT_FALSE(store.find(picture(), written).entry);
}

// Entries written before they were named by the picture's bytes still open.
TEST_F(EditStoreTest, AnEntryNamedByItsPicturesPathStillOpens) {
  writePicture(written);
  ASSERT_EQ(store.record(picture(), written, original(), sampleState()), std::nullopt);
  // Rebuilds the older folder name: the first 32 hex digits, 16 bytes, of the SHA-256 of the
  // picture's canonical path. The picture must exist by now, because canonicalFilePath() is empty
  // for a missing file.
  const QString byPath = temp.filePath(QStringLiteral("data/vistel/edits/")) +
                         QString::fromLatin1(QCryptographicHash::hash(QFileInfo(picture()).canonicalFilePath().toUtf8(),
                                                                      QCryptographicHash::Sha256)
                                                 .toHex()
                                                 .left(32));
  // Turns the fresh entry into one of the older kind by its folder name alone, so the lookup by
  // bytes misses and the one by path has to find it.
  ASSERT_TRUE(QDir().rename(store.entryFolder(written), byPath));
  const EditStore::Lookup lookup = store.find(picture(), written);
  ASSERT_TRUE(lookup.entry);
  EXPECT_EQ(lookup.entry->state, sampleState());
}

TEST_F(EditStoreTest, TheOriginalIsReadByTheDecoderFirst) {
  writePicture(written);
  ASSERT_EQ(store.record(picture(), written, original(), sampleState()), std::nullopt);
  // The fake decoder has no answer set yet, so the image comes from Qt, and the count below shows
  // that the decoder was still asked first.
  EXPECT_EQ(store.find(picture(), written).entry->original, original()) << "read by Qt";
  EXPECT_EQ(decoder.offered, 1);
  QImage answer(64, 48, QImage::Format_RGB32);
  // Green differs from the colour of original(), so the comparison at the end shows which reader
  // supplied the image.
  answer.fill(Qt::green);
  decoder.answer = answer;
  const EditStore::Lookup lookup = store.find(picture(), written);
  ASSERT_TRUE(lookup.entry);
  EXPECT_EQ(lookup.entry->original, answer);
}

TEST_F(EditStoreTest, AFolderThatCannotBeMadeIsReported) {
  // An ordinary file occupies the name of a parent folder, so the store's folder cannot be created
  // beneath it.
  overwrite(temp.filePath(QStringLiteral("data")), "a file where the folder should be");
  // A returned value is the reported problem, so here the test wants one.
  EXPECT_TRUE(store.record(picture(), written, original(), sampleState()).has_value());
}

} // namespace
