// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/TextDelivery.h"
#include "QtPrinters.h"
#include "app/DesktopServices.h"
#include "fake/FakeDesktop.h"
#include "feedback/HUD.h"
#include "feedback/ToastView.h"
#include "hotkeys/HotKeyManager.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

// Runs TextDelivery on a fake desktop and checks what the user gets from one recognition: toast,
// clipboard, shutter, log line and completion callback. A test starts a recognition, has the fake
// vision service answer, and then runs the fake main queue by hand, because the result is only
// handled there. The order of shutter and result is checked through a sound player that captures
// the toast at the moment it plays. Log lines go to a global list through a Qt message handler,
// which the fixture installs and takes down around each test.
QString str(const char *text) {
  return QString::fromUtf8(text);
}

// Observations hold optional strings, where nullopt is something found without a reading; this
// wraps a reading that exists.
std::optional<QString> some(const char *text) {
  return str(text);
}

// A copy of what a toast shows, so that it can still be compared after the view has changed or
// gone.
struct Toast {
  QString text;
  QString symbol;
};

// Notes what the user sees at the moment the shutter plays.
class WitnessSound : public SoundPlayer {
public:
  // The witness runs inside playShutter(), on the caller's stack, so it sees the state before the
  // delivery takes its next step.
  explicit WitnessSound(std::function<void()> witness) : witness_(std::move(witness)) {}
  void playShutter() override { witness_(); }
  void beep() override {}

private:
  std::function<void()> witness_;
};

// The informational lines; the offscreen platform's warnings are not ours.
QStringList logged;
// Qt takes a plain function pointer as handler, with no room for context, which is why the lines
// go to a global list. Messages of other types are dropped, not passed on to the previous handler.
void recordLog(QtMsgType type, const QMessageLogContext &, const QString &message) {
  if (type == QtInfoMsg) {
    logged.append(message);
  }
}

class TextDeliveryTest : public ::testing::Test {
protected:
  TextDeliveryTest() {
    fake.screens.add(QRectF(0, 0, 1920, 1080), 1.0, 1);
    // The list outlives each fixture, so lines from an earlier test have to go before this one
    // counts its own.
    logged.clear();
    previousHandler = qInstallMessageHandler(recordLog);
  }
  // The body runs before the members are destroyed, so whatever they log while going down reaches
  // the previous handler.
  ~TextDeliveryTest() override { qInstallMessageHandler(previousHandler); }

  // Gives none both when the HUD has no panel and when its panel shows something other than a
  // toast, as qobject_cast yields null for either.
  std::optional<Toast> toast() const {
    auto *view = hud.panel() ? qobject_cast<ToastView *>(hud.panel()->content()) : nullptr;
    if (!view) {
      return std::nullopt;
    }
    return Toast{view->text(), view->symbol()};
  }

  // One recognition whose service finds `observations`, answered from another thread.
  void recognize(const VisionObservations &observations) {
    delivery.recognizeText(QImage(200, 100, QImage::Format_RGB32), [this] { ++doneCalls; });
    std::thread service([&] { fake.vision.finish(observations); });
    // Joining first makes sure the answer has been given before the queue runs; it also keeps the
    // borrowed observations alive for the thread.
    service.join();
    fake.queue.runPending();
  }

  // The order of the members matters: each one takes references to those above it, so fake must be
  // built first and destroyed last.
  FakeDesktop fake;
  HotKeyManager hotKeys{fake.hotKeys};
  Settings settings{fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound};
  HUD hud{DesktopServices::hud(fake.desktop)};
  // The lambda writes to toastsAtShutter, which is declared further down, so the shutter must not
  // play before the fixture is fully built.
  WitnessSound sound{[this] { toastsAtShutter.push_back(toast()); }};
  TextDelivery delivery{{fake.queue, fake.vision, fake.clipboard, sound}, settings, hud};
  std::vector<std::optional<Toast>> toastsAtShutter;
  int doneCalls = 0;
  QtMessageHandler previousHandler = nullptr;
};

TEST_F(TextDeliveryTest, ShowsProgressAndLeavesTheMainThreadFreeWhileRecognitionRuns) {
  delivery.recognizeText(QImage(200, 100, QImage::Format_RGB32), [this] { ++doneCalls; });
  ASSERT_TRUE(toast());
  EXPECT_EQ(toast()->text, str("Recognizing text…"));
  EXPECT_EQ(toast()->symbol, str("text.viewfinder"));
  EXPECT_EQ(fake.vision.pendingCount(), 1U);

  // 29.9 s stays just below the limit of 30 s, so the toast must still be up, with nothing copied,
  // played or reported as done.
  fake.queue.advance(29.9); // the main queue runs on; the progress toast stays up to 30 s
  EXPECT_TRUE(toast());
  EXPECT_EQ(doneCalls, 0);
  EXPECT_TRUE(toastsAtShutter.empty());
  EXPECT_FALSE(fake.clipboard.text);

  fake.vision.finish({{some("Hi")}, {}});
  fake.queue.runPending();
  EXPECT_EQ(toast()->text, str("Copied 2 characters"));
  EXPECT_EQ(doneCalls, 1);
}

struct Case {
  const char *name;
  VisionObservations observations;
  std::optional<QString> clipboard; // none: left as it was
  const char *message;
  const char *symbol;
  const char *log;
};

// The cases fix these rules: text lines are joined by a line feed, and codes follow after a blank
// line, duplicates included. The count covers the text alone, so "Scan me" with two codes is 7
// characters. The QR message appears only when there is no text, and it names the code.
TEST_F(TextDeliveryTest, CopiesAndAnnouncesWhatWasFoundAndPlaysTheShutterFirstInEveryCase) {
  const QString link = str("https://example.org/vistel");
  const std::vector<Case> cases{
      {"two lines",
       {{some("Hello"), some("World")}, {}},
       str("Hello\nWorld"),
       "Copied 11 characters",
       "text.viewfinder",
       "Vistel OCR: 11 characters, 0 codes"},
      {"a QR link alone",
       {{}, {link}},
       link,
       "Copied QR code: https://example.org/vistel",
       "qrcode",
       "Vistel OCR: 0 characters, 1 codes"},
      {"text and two codes",
       {{some("Scan me")}, {some("first"), some("second")}},
       str("Scan me\n\nfirst\n\nsecond"),
       "Copied 7 characters",
       "text.viewfinder",
       "Vistel OCR: 7 characters, 2 codes"},
      {"the same code twice",
       {{}, {link, link}},
       link + str("\n\n") + link,
       "Copied QR code: https://example.org/vistel",
       "qrcode",
       "Vistel OCR: 0 characters, 2 codes"},
      {"one character",
       {{some("A")}, {}},
       str("A"),
       "Copied 1 character",
       "text.viewfinder",
       "Vistel OCR: 1 characters, 0 codes"},
      {"a code without text payload beside one with",
       {{std::nullopt}, {std::nullopt, some("EAN 123")}},
       str("EAN 123"),
       "Copied QR code: EAN 123",
       "qrcode",
       "Vistel OCR: 0 characters, 1 codes"},
      {"an empty area",
       {},
       std::nullopt,
       "No text or QR code found",
       "text.viewfinder",
       "Vistel OCR: 0 characters, 0 codes"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so each starts from a known clipboard and empty records;
    // otherwise a leftover from the case before could pass for a result.
    fake.clipboard.writeText(str("what the user had"));
    toastsAtShutter.clear();
    logged.clear();
    doneCalls = 0;

    recognize(c.observations);

    EXPECT_EQ(*fake.clipboard.text, c.clipboard.value_or(str("what the user had")));
    ASSERT_TRUE(toast());
    EXPECT_EQ(toast()->text, str(c.message));
    EXPECT_EQ(toast()->symbol, str(c.symbol));
    // Exactly one shutter per recognition, also when nothing was found; the size must hold before
    // the first entry is read.
    ASSERT_EQ(toastsAtShutter.size(), 1U);
    EXPECT_EQ(toastsAtShutter[0]->text, str("Recognizing text…")); // the shutter came before the result
    EXPECT_EQ(logged, QStringList{str(c.log)});
    EXPECT_EQ(doneCalls, 1);
    // 2.49 s and then 0.01 s bracket the life of the result toast: still up just before 2.5 s,
    // gone at 2.5 s.
    fake.queue.advance(2.49);
    EXPECT_TRUE(toast());
    fake.queue.advance(0.01);
    EXPECT_FALSE(toast());
  }
}

TEST_F(TextDeliveryTest, NoShutterWithTheSoundSettingOff) {
  settings.setPlaySound(false);
  recognize({{some("Hello")}, {}});
  EXPECT_TRUE(toastsAtShutter.empty());
  EXPECT_EQ(toast()->text, str("Copied 5 characters"));
  // An empty result takes the other path, the one that copies nothing, and must be silent too.
  recognize({});
  EXPECT_TRUE(toastsAtShutter.empty());
}

TEST_F(TextDeliveryTest, TheLogLineNeverHoldsWhatWasRead) {
  recognize({{some("secret password")}, {some("https://private.example")}});
  // One line has to exist, or the two checks below would have nothing to look at.
  ASSERT_EQ(logged.size(), 1);
  EXPECT_FALSE(logged[0].contains(str("secret")));
  EXPECT_FALSE(logged[0].contains(str("private")));
}

TEST(TextDeliveryCounts, CountsUserPerceivedCharacters) {
  EXPECT_EQ(TextDelivery::characterCount(str("Hello\nWorld")), 11);
  EXPECT_EQ(TextDelivery::characterCount(str("e\u0301te\u0301")), 3);         // combining accents
  EXPECT_EQ(TextDelivery::characterCount(str("\U0001F1E9\U0001F1EA ok")), 4); // a flag is one
  EXPECT_EQ(TextDelivery::characterCount(str("\U0001F44D\U0001F3FD")), 1);    // skin tone modifier
  EXPECT_EQ(TextDelivery::characterCount({}), 0);
  // A precomposed é and an e with a combining accent must both give the singular. The second is
  // two UTF-16 units long, so a message built on QString::size() would say 2 characters.
  EXPECT_EQ(TextDelivery::outcome({str("\u00e9"), {}}).message, str("Copied 1 character"));
  EXPECT_EQ(TextDelivery::outcome({str("e\u0301"), {}}).message, str("Copied 1 character"));
}

} // namespace
