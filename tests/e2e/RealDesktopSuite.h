// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChildProcess.h"
#include "Pictures.h"
#include "WaitUntil.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A suite of Vistel's tests on one real desktop (GnomeSession, KWinSession) that all its
// tests share, started before the first. On a machine without that desktop each test is
// skipped; after a desktop that did not start, each fails with the reason. A test starts
// with an empty save folder, and the tray instance it started ends with it.
template <typename Session> class RealDesktopSuite : public ::testing::Test {
public:
  static void TearDownTestSuite() { session_.reset(); }

protected:
  // `notInstalled` says what a machine without the desktop lacks.
  explicit RealDesktopSuite(const char *notInstalled) : notInstalled_(notInstalled) {}

  // Starts the suite's desktop where this machine has one, then runs `started` on it.
  static void startSession(const typename Session::Options &options, void (*started)() = nullptr) {
    if (!Session::installed()) {
      return;
    }
    try {
      session_ = std::make_unique<Session>(options);
      if (started != nullptr) {
        started();
      }
    } catch (const std::exception &error) {
      failure_ = error.what();
    }
  }

  void SetUp() override {
    if (!Session::installed()) {
      GTEST_SKIP() << notInstalled_;
    }
    ASSERT_TRUE(session_) << failure_;
    std::filesystem::remove_all(saveFolder());
    setUpTest();
  }
  void TearDown() override {
    if (session_) {
      tearDownTest();
    }
  }
  // What each test begins and ends with on the running desktop.
  virtual void setUpTest() {}
  virtual void tearDownTest() { stopInstance(); }

  // Ends the tray instance the test started; whether there was one.
  bool stopInstance() {
    if (instance_ == nullptr) {
      return false;
    }
    session_->stop(*instance_);
    instance_ = nullptr;
    return true;
  }

  static std::string saveFolder() { return session_->home() + "/Pictures/Vistel"; }
  static std::string program() { return std::filesystem::canonical(Session::binary("vistel")).string(); }

  // A command of Vistel's, run to its end.
  static CommandResult vistel(const std::vector<std::string> &arguments) {
    std::vector<std::string> argv{program()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return session_->run(argv, std::chrono::seconds(40));
  }

  // The pictures in the save folder, in the order written: names of one second sort " (2)"
  // before the first.
  static std::vector<std::string> saved() {
    std::vector<std::pair<std::filesystem::file_time_type, std::string>> found;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(saveFolder(), error)) {
      found.emplace_back(entry.last_write_time(error), entry.path().string());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> files;
    files.reserve(found.size());
    for (auto &[written, path] : found) {
      files.push_back(std::move(path));
    }
    return files;
  }
  // The `count`-th saved picture, once it is whole.
  static QImage savedPicture(size_t count) {
    QImage picture;
    waitUntil(
        [&] {
          const std::vector<std::string> files = saved();
          return files.size() >= count && !(picture = loaded(files.at(count - 1))).isNull();
        },
        std::chrono::seconds(60));
    return picture;
  }

  static std::vector<uint32_t> ctrlShift(uint32_t key) { return {KEY_LEFTCTRL, KEY_LEFTSHIFT, key}; }

  // Vistel's actions, by the names it gives their shortcuts.
  static constexpr std::array actions{"area", "window", "screen", "ocr", "repeat", "delayed"};
  static inline std::unique_ptr<Session> session_;
  static inline std::string failure_;
  ChildProcess *instance_ = nullptr;

private:
  const char *notInstalled_;
};
