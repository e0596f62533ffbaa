// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/EditStore.h"
#include "annotate/AnnotationCodec.h"
#include "fake/FakePictureDecoder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

AnnotationDocument::State sampleState() {
  AnnotationDocument document(QSize(64, 48));
  Annotation arrow;
  arrow.kind = &Marks::arrow();
  arrow.points = {{1.5, 2}, {40, 30.25}};
  arrow.color = QColor(10, 20, 30, 200);
  arrow.width = 8;
  document.add(arrow);
  Annotation text;
  text.kind = &Marks::text();
  text.points = {{5, 5}};
  text.text = QStringLiteral("Grüße\nzweite Zeile");
  document.add(text);
  Annotation pen;
  pen.kind = &Marks::pen();
  pen.points = {{0, 0}, {1, 1}, {2, 4}};
  document.add(pen);
  document.setCrop(QRect(2, 3, 40, 30));
  return document.state();
}

QImage original() {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(QColor(200, 100, 50));
  return image;
}

class EditStoreTest : public testing::Test {
protected:
  QTemporaryDir temp;
  QString picture() const { return temp.filePath(QStringLiteral("shot.png")); }
  FakePictureDecoder decoder;
  EditStore store{temp.filePath(QStringLiteral("data/vistel/edits")), decoder};
  const QByteArray written = QByteArrayLiteral("the flattened picture's bytes");

  void writePicture(const QByteArray &bytes) const {
    QFile file(picture());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QString editsFile() const { return store.entryFolder(picture()) + QStringLiteral("/edits.json"); }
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

TEST_F(EditStoreTest, RoundTripInAPrivateFolder) {
  writePicture(written);
  ASSERT_EQ(store.record(picture(), written, original(), sampleState()), std::nullopt);
  const QFileInfo folder(temp.filePath(QStringLiteral("data/vistel/edits")));
  EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
            QFile::Permissions());
  const EditStore::Lookup lookup = store.find(picture(), written);
  ASSERT_TRUE(lookup.entry);
  EXPECT_TRUE(lookup.notice.isEmpty());
  EXPECT_EQ(lookup.entry->state, sampleState());
  EXPECT_EQ(lookup.entry->original.convertToFormat(QImage::Format_RGB32), original());
  EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("shot.png.json"))));
}

struct DamageCase {
  const char *name;
  std::function<void(const QString &editsFile)> damage;
};

class UnusableEntry : public EditStoreTest, public testing::WithParamInterface<DamageCase> {};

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
                                 root.insert(QStringLiteral("version"), EditStore::formatVersion + 1);
                                 overwrite(path, QJsonDocument(root).toJson());
                               }},
                    DamageCase{"bad_mark",
                               [](const QString &path) {
                                 QJsonObject root = readJson(path);
                                 QJsonObject document = root.value(QStringLiteral("document")).toObject();
                                 document.insert(QStringLiteral("marks"), QJsonArray{QJsonObject{{"kind", "spiral"}}});
                                 root.insert(QStringLiteral("document"), document);
                                 overwrite(path, QJsonDocument(root).toJson());
                               }},
                    DamageCase{"missing_original",
                               [](const QString &path) {
                                 QFile::remove(QFileInfo(path).absolutePath() + QStringLiteral("/original.png"));
                               }}),
    [](const auto &param) { return std::string(param.param.name); });

TEST_F(EditStoreTest, AFileChangedByAnotherProgramOpensPlainAndItsEntryGoes) {
  writePicture(written);
  ASSERT_EQ(store.record(picture(), written, original(), sampleState()), std::nullopt);
  const EditStore::Lookup lookup = store.find(picture(), QByteArrayLiteral("another program's bytes"));
  EXPECT_FALSE(lookup.entry);
  EXPECT_TRUE(lookup.notice.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(store.entryFolder(picture())));
}

TEST_F(EditStoreTest, PruningDropsEntriesOfGoneOrChangedPicturesOnly) {
  const QString kept = temp.filePath(QStringLiteral("kept.png"));
  const QString changed = temp.filePath(QStringLiteral("changed.png"));
  const QString gone = temp.filePath(QStringLiteral("gone.png"));
  for (const QString &path : {kept, changed, gone}) {
    overwrite(path, written);
    ASSERT_EQ(store.record(path, written, original(), sampleState()), std::nullopt);
  }
  overwrite(changed, QByteArrayLiteral("edited elsewhere, same size!!"));
  ASSERT_EQ(QFileInfo(changed).size(), written.size());
  setModified(changed, QDateTime::currentDateTime().addSecs(60));
  QFile::remove(gone);
  store.prune();
  EXPECT_TRUE(QFileInfo::exists(store.entryFolder(kept)));
  EXPECT_FALSE(QFileInfo::exists(store.entryFolder(changed)));
  EXPECT_FALSE(QFileInfo::exists(store.entryFolder(gone)));
}

// Pruning reads no picture of its recorded size and time, nor keeps one only touched; a
// picture changed behind that is still known by its bytes once it is opened.
TEST_F(EditStoreTest, PruningReadsOnlyPicturesWhoseTimeChanged) {
  const QString touched = temp.filePath(QStringLiteral("touched.png"));
  const QString hidden = temp.filePath(QStringLiteral("hidden.png"));
  for (const QString &path : {touched, hidden}) {
    overwrite(path, written);
    ASSERT_EQ(store.record(path, written, original(), sampleState()), std::nullopt);
  }
  setModified(touched, QDateTime::currentDateTime().addSecs(60));
  const QDateTime recorded = QFileInfo(hidden).lastModified();
  const QByteArray other = QByteArrayLiteral("edited elsewhere, same size!!");
  overwrite(hidden, other);
  setModified(hidden, recorded);
  store.prune();
  EXPECT_TRUE(QFileInfo::exists(store.entryFolder(touched))) << "the same bytes";
  EXPECT_TRUE(QFileInfo::exists(store.entryFolder(hidden))) << "the same size and time";
  EXPECT_FALSE(store.find(hidden, other).entry);
  EXPECT_FALSE(QFileInfo::exists(store.entryFolder(hidden)));
}

TEST_F(EditStoreTest, TheOriginalIsReadByTheDecoderFirst) {
  writePicture(written);
  ASSERT_EQ(store.record(picture(), written, original(), sampleState()), std::nullopt);
  EXPECT_EQ(store.find(picture(), written).entry->original, original()) << "read by Qt";
  EXPECT_EQ(decoder.offered, 1);
  QImage answer(64, 48, QImage::Format_RGB32);
  answer.fill(Qt::green);
  decoder.answer = answer;
  const EditStore::Lookup lookup = store.find(picture(), written);
  ASSERT_TRUE(lookup.entry);
  EXPECT_EQ(lookup.entry->original, answer);
}

TEST_F(EditStoreTest, AFolderThatCannotBeMadeIsReported) {
  overwrite(temp.filePath(QStringLiteral("data")), "a file where the folder should be");
  EXPECT_TRUE(store.record(picture(), written, original(), sampleState()).has_value());
}

} // namespace
