// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Captures through the org.freedesktop.portal.Screenshot portal on a headless sway: the real
// xdg-desktop-portal with its wlr backend (which writes through grim) and the gtk one (its
// Access backend), pipewire, on a private session bus. The permission is stored up front,
// as the desktop stores the user's answer.
#include "Pictures.h"
#include "PortalDesktop.h"
#include "SwaySession.h"
#include "VistelReady.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

class PortalCapture : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = "/tmp/vistel-portal-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    pictures_ = pattern;
    fs::permissions(pictures_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    ASSERT_TRUE(noise(640, 400, 31).save(QString::fromStdString(pictures_ + "/background.png")));
    SwaySession::Options options;
    options.outputs = {{640, 400, 0, 0, 1, pictures_ + "/background.png"}};
    session_ = std::make_unique<SwaySession>(options);
    portal_ = std::make_unique<PortalDesktop>(*session_);
    ASSERT_NO_FATAL_FAILURE(portal_->start());
  }
  void TearDown() override {
    portal_.reset();
    session_.reset();
    std::error_code ignored;
    fs::remove_all(pictures_, ignored);
  }

  void storeAnswer(const std::string &answer) const { portal_->storeAnswer(answer); }
  CommandResult vistel(const std::vector<std::string> &arguments) const {
    std::vector<std::string> argv = portal_->onBus({"VISTEL_WAYLAND_CAPTURE=portal", SwaySession::binary("vistel")});
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return session_->run(argv, seconds(40));
  }

  std::string pictures_;
  std::unique_ptr<SwaySession> session_;
  std::unique_ptr<PortalDesktop> portal_;
};

TEST_F(PortalCapture, AnAllowedCaptureMatchesGrimAndLeavesNoTemporaryCopy) {
  storeAnswer("yes");
  const std::string screen = session_->file("screen.png");
  const CommandResult said = vistel({"capture", "screen", "--output", screen});
  ASSERT_EQ(said.exitCode, 0) << said.err << portal_->portal().stderrText();
  EXPECT_EQ(differences(loaded(screen), noise(640, 400, 31)), 0);
  EXPECT_EQ(differences(loaded(screen), session_->grim(SwaySession::outputName(0))), 0);

  const std::string area = session_->file("area.png");
  const CommandResult areaSaid = vistel({"capture", "area", "--rect", "33,44,200,150", "--output", area});
  ASSERT_EQ(areaSaid.exitCode, 0) << areaSaid.err;
  EXPECT_EQ(differences(loaded(area), noise(640, 400, 31).copy(33, 44, 200, 150)), 0);
  // xdg-desktop-portal-wlr writes every screenshot to /tmp/out.png: read, then removed.
  EXPECT_FALSE(fs::exists("/tmp/out.png"));
}

TEST_F(PortalCapture, APortalThatStopsAnsweringTimesOut) {
  storeAnswer("yes");
  portal_->portal().signal(SIGSTOP);
  const std::string output = session_->file("stalled.png");
  const CommandResult said = vistel({"capture", "screen", "--output", output});
  portal_->portal().signal(SIGCONT);
  EXPECT_EQ(said.exitCode, 1);
  EXPECT_NE(said.err.find("did not answer within"), std::string::npos) << said.err;
  EXPECT_FALSE(fs::exists(output));
}

} // namespace

namespace {

// Answers the real portal does not give a program outside a sandbox (it never refuses one:
// a stored "no" holds only for sandboxed applications), from a python3-dbusmock stand-in
// of the portal with the real signatures.
class PortalStandIn : public ::testing::Test {
protected:
  void SetUp() override {
    session_ = std::make_unique<SwaySession>(SwaySession::Options{});
    desktop_ = std::make_unique<PortalDesktop>(*session_);
    ASSERT_NO_FATAL_FAILURE(desktop_->startBus());
  }

  bool startPortal(int response, const std::string &uri, int replyAfter = 0) {
    const bool started = desktop_->startStandIn(response, uri, replyAfter);
    portal_ = &desktop_->portal();
    return started;
  }
  void stopPortal() { desktop_->stopStandIn(); }
  CommandResult vistel(const std::vector<std::string> &arguments) const {
    std::vector<std::string> argv = desktop_->onBus({"VISTEL_WAYLAND_CAPTURE=portal", SwaySession::binary("vistel")});
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return session_->run(argv, seconds(40));
  }
  // The calls the stand-in received, or the answers it sent.
  std::vector<std::string> calls(const std::string &kind = "\"options\"") const { return desktop_->standInLog(kind); }
  size_t answers() const { return calls("\"answered\"").size(); }

  std::unique_ptr<SwaySession> session_;
  std::unique_ptr<PortalDesktop> desktop_;
  ChildProcess *portal_ = nullptr;
};

TEST_F(PortalStandIn, RefusalsAndUnusableAnswersAreOneLineExitCodeOneAndNoFile) {
  // A picture written before the request, and one of another user (root's, when the test
  // runs as root and the session as its own user).
  const std::string foreign = session_->file("foreign.png");
  ASSERT_TRUE(noise(64, 64, 2).save(QString::fromStdString(foreign)));
  fs::permissions(foreign, fs::perms::others_read, fs::perm_options::add);
  const bool foreignIsOthers = geteuid() == 0;
  const std::string stale = session_->file("stale.png");
  ASSERT_EQ(session_->run({"cp", foreign, stale}).exitCode, 0);
  ASSERT_EQ(session_->run({"touch", "-d", "1 hour ago", stale}).exitCode, 0);

  // The store holds the user's answer, as the portal wrote it when it asked.
  const struct {
    const char *name;
    int response;
    const char *stored; // none: never asked
    std::string uri;
    const char *says;
  } cases[] = {
      {"declined", 1, "", "", "The desktop did not allow Vistel to take a screenshot."},
      {"refused", 2, "no", "", "The desktop did not allow Vistel to take a screenshot."},
      {"the backend failed", 2, "yes", "", "the desktop's screenshot portal failed and took no picture (response 2)"},
      {"the backend failed before asking", 2, "", "", "failed and took no picture"},
      {"no file", 0, "yes", "", "the portal named no file"},
      {"stale file", 0, "yes", "file://" + stale, "older than the request"},
      {"another user's file", 0, "yes", foreignIsOthers ? "file://" + foreign : "",
       foreignIsOthers ? "belongs to another user" : "the portal named no file"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.stored != '\0') {
      ASSERT_NO_FATAL_FAILURE(desktop_->storeAnswer(c.stored));
    } else {
      desktop_->forgetAnswer();
    }
    ASSERT_TRUE(startPortal(c.response, c.uri)) << portal_->stderrText();
    const std::string output = session_->file("refused.png");
    const CommandResult said = vistel({"capture", "screen", "--output", output});
    EXPECT_EQ(said.exitCode, 1);
    EXPECT_EQ(said.err.find('\n'), said.err.size() - 1) << said.err;
    EXPECT_NE(said.err.find(c.says), std::string::npos) << said.err;
    EXPECT_FALSE(fs::exists(output));
    // Asked once, without a dialog of its own.
    ASSERT_EQ(calls().size(), 1U);
    EXPECT_NE(calls()[0].find("\"interactive\": false"), std::string::npos) << calls()[0];
    EXPECT_NE(calls()[0].find("\"handle_token\": \"vistel"), std::string::npos) << calls()[0];
    stopPortal();
  }
  EXPECT_TRUE(fs::exists(stale)) << "only the very file read is removed";
  EXPECT_TRUE(fs::exists(foreign));
}

// The user was never asked: the portal shows its dialog first, and answers only once the
// user has (before 1.17 not even the call returns). The user's time is waited for, here 7
// seconds: the portal's answer, which names no file, is what Vistel reports.
TEST_F(PortalStandIn, TheUsersAnswerToTheFirstDialogIsWaitedFor) {
  desktop_->forgetAnswer();
  ASSERT_TRUE(startPortal(0, "", 7)) << portal_->stderrText();
  const CommandResult said = vistel({"capture", "screen", "--output", session_->file("asked.png")});
  EXPECT_EQ(said.exitCode, 1);
  EXPECT_NE(said.err.find("the portal named no file"), std::string::npos) << said.err;
  EXPECT_EQ(answers(), 1U);
}

TEST_F(PortalStandIn, TheRunningInstanceAsksOnceMoreThenExplains) {
  ASSERT_TRUE(startPortal(1, "")) << portal_->stderrText();
  ChildProcess &running =
      session_->start(desktop_->onBus({"VISTEL_WAYLAND_CAPTURE=portal", SwaySession::binary("vistel")}));
  CommandResult said = onceListening(running, [&] { return vistel({"screen"}); });
  ASSERT_EQ(said.exitCode, 0) << said.err << running.stderrText();
  // The first capture is refused; the next trigger asks the desktop once more.
  ASSERT_TRUE(waitUntil([&] { return answers() == 1; })) << running.stderrText();
  ASSERT_EQ(vistel({"screen"}).exitCode, 0);
  ASSERT_TRUE(waitUntil([&] { return answers() == 2; })) << running.stderrText();
  // A window of Vistel's: the toast, or the alert.
  const auto vistelWindowShown = [&] {
    const std::optional<QJsonDocument> tree = session_->swaymsg({"-t", "get_tree"});
    return tree && tree->toJson().contains("\"name\": \"Vistel\"");
  };
  // The first refusal's toast goes away by itself; the alert stays.
  ASSERT_TRUE(waitUntil([&] { return !vistelWindowShown(); })) << "the failure toast stays";
  // Refused again: the third trigger explains in an alert and asks nothing. (The
  // instance answers the command only once the alert is closed.)
  vistel({"screen"});
  EXPECT_TRUE(waitUntil(vistelWindowShown)) << running.stderrText();
  EXPECT_EQ(calls().size(), 2U);
  const fs::path folder = session_->home() + "/Pictures/Vistel";
  EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder)) << "nothing saved";
}

} // namespace
