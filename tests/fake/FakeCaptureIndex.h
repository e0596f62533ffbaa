// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/CaptureFiles.h"
#include "platform/CaptureIndexStore.h"

#include <QMap>
#include <algorithm>
#include <memory>

// Picture files that exist only in the test.
class FakeCaptureFiles : public CaptureFiles {
public:
  // Matches on the path prefix with a slash added, so the folder "/a/b" takes "/a/b/x.png" and
  // also "/a/b/c/y.png", but not "/a/bc/x.png". The folder is expected without a trailing slash.
  std::vector<IndexedFile> picturesIn(const QString &folder) const override {
    std::vector<IndexedFile> found;
    for (const IndexedFile &file : files) {
      if (file.path.startsWith(folder + QLatin1Char('/'))) {
        found.push_back(file);
      }
    }
    return found;
  }
  std::optional<IndexedFile> stamp(const QString &path) const override {
    for (const IndexedFile &file : files) {
      if (file.path == path) {
        return file;
      }
    }
    return std::nullopt;
  }
  std::vector<IndexedFile> files;
};

// An index in memory; `nextWrite` makes the next write fail the way a test asks.
class FakeIndexStore : public CaptureIndexStore {
public:
  // Shared by the database and the stores it has opened, so a test can read through the database
  // what a store wrote, even after that store is gone.
  struct State {
    QMap<QString, std::pair<IndexedFile, IndexedText>> records;
    std::optional<Write> nextWrite;
    SearchResults searchAnswer; // what every search answers
  };
  explicit FakeIndexStore(std::shared_ptr<State> state) : state_(std::move(state)) {}

  std::optional<std::vector<IndexedFile>> files() override {
    std::vector<IndexedFile> files;
    for (const auto &record : state_->records) {
      files.push_back(record.first);
    }
    return files;
  }
  Write put(const IndexedFile &file, const IndexedText &text) override {
    if (const auto failure = takeFailure()) {
      return *failure;
    }
    state_->records.insert(file.path, {file, text});
    return Write::done;
  }
  Write move(const QString &from, const IndexedFile &to) override {
    if (const auto failure = takeFailure()) {
      return *failure;
    }
    // Read before the removal, so a move onto the same path keeps its text. An unknown `from`
    // yields a default text, and the record at `to` is still written, replacing any already there.
    const IndexedText text = state_->records.value(from).second;
    state_->records.remove(from);
    state_->records.insert(to.path, {to, text});
    return Write::done;
  }
  Write remove(const QString &path) override {
    if (const auto failure = takeFailure()) {
      return *failure;
    }
    state_->records.remove(path);
    return Write::done;
  }
  SearchResults search(const QString &, int, bool) override { return state_->searchAnswer; }
  std::optional<IndexedText> textOf(const QString &path) override {
    // Tells a path without a record from one whose text is empty.
    if (!state_->records.contains(path)) {
      return std::nullopt;
    }
    return state_->records.value(path).second;
  }

private:
  // Each write calls this before it touches the records, so a failed write changes nothing.
  // Clearing the value makes the failure strike once: the next write goes through.
  std::optional<Write> takeFailure() {
    auto failure = state_->nextWrite;
    state_->nextWrite.reset();
    return failure;
  }
  std::shared_ptr<State> state_;
};

class FakeIndexDatabase : public CaptureIndexDatabase {
public:
  std::unique_ptr<CaptureIndexStore> openForWriting(QString *problem) override {
    // Counts attempts, refused ones included.
    ++opened;
    if (!canOpen) {
      *problem = QStringLiteral("cannot open");
      return nullptr;
    }
    return std::make_unique<FakeIndexStore>(state);
  }
  // Does not look at `canOpen`, which governs writing alone.
  std::unique_ptr<CaptureIndexStore> openForReading(QString *) override {
    ++readers;
    return std::make_unique<FakeIndexStore>(state);
  }
  // Puts a new state in place instead of emptying the old one: stores already open keep the old
  // records, and a `nextWrite` or `searchAnswer` set earlier does not carry over.
  void setAside() override {
    ++setAsides;
    state = std::make_shared<FakeIndexStore::State>();
  }
  void remove() override {
    ++removed;
    state = std::make_shared<FakeIndexStore::State>();
  }

  std::shared_ptr<FakeIndexStore::State> state = std::make_shared<FakeIndexStore::State>();
  bool canOpen = true;
  int opened = 0; // for writing
  int readers = 0;
  int setAsides = 0;
  int removed = 0;
};
