// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"
#include "QtPrinters.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using Kind = CommandLine::Invocation::Kind;
using Target = CommandLine::CaptureRequest::Target;

// Splits at spaces only, so no argument in the tables can contain one. Empty parts are dropped,
// which makes "" a call without arguments.
QStringList words(const char *line) {
  return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A line either starts or asks for something by itself, or names a capture action. Only the second
// kind carries an action; for the others it must stay empty.
TEST(CommandLineTest, StartsAndRequestsToTheRunningInstance) {
  struct Case {
    const char *line;
    Kind kind;
    std::optional<HotKeyAction> action;
  };
  const Case cases[] = {
      {"", Kind::run, std::nullopt},
      {"--settings", Kind::reopen, std::nullopt},
      {"--help", Kind::help, std::nullopt},
      {"-h", Kind::help, std::nullopt},
      {"--version", Kind::version, std::nullopt},
      {"--about-desktop", Kind::aboutDesktop, std::nullopt},
      {"area", Kind::perform, HotKeyAction::area},
      {"window", Kind::perform, HotKeyAction::window},
      {"screen", Kind::perform, HotKeyAction::fullscreen},
      {"ocr", Kind::perform, HotKeyAction::ocr},
      {"repeat", Kind::perform, HotKeyAction::repeatArea},
      {"delayed", Kind::perform, HotKeyAction::delayed},
  };
  for (const Case &c : cases) {
    // Parsing only returns a description of what to do, so these cases run without a desktop or a
    // running instance.
    const CommandLine::Invocation invocation = CommandLine::parse(words(c.line));
    EXPECT_EQ(invocation.kind, c.kind) << c.line;
    EXPECT_EQ(invocation.action, c.action) << c.line;
  }
  // Every action has its word, and the words are the ones the usage names.
  for (const HotKeyAction action : HotKeyAction::allCases()) {
    // Goes through the actions themselves and not the table above, so a new action without a word
    // in the usage text fails here even if nobody adds a case for it.
    EXPECT_TRUE(CommandLine::usage().contains(CommandLine::commandWord(action))) << qPrintable(action.rawValue());
  }
}

TEST(CommandLineTest, OneShotCaptures) {
  struct Case {
    const char *line;
    CommandLine::CaptureRequest request;
  };
  // The format comes from --format if given, otherwise from the file's extension in any case,
  // otherwise it is PNG. "x.JPG" alone gives JPEG, while "x.jpeg --format png" gives PNG. The file
  // name is kept as typed, with no extension added or changed. Options may come in any order, with
  // their value after a space or an equals sign, and a rectangle may start at a negative position
  // such as -5.
  const Case cases[] = {
      {"capture screen --output shot.png", {Target::screen, {}, ImageFormat::png, QStringLiteral("shot.png")}},
      {"capture screen -o /tmp/a", {Target::screen, {}, ImageFormat::png, QStringLiteral("/tmp/a")}},
      {"capture screen --output=x.png --format jpeg", {Target::screen, {}, ImageFormat::jpeg, QStringLiteral("x.png")}},
      {"capture screen --format=jpg --output x", {Target::screen, {}, ImageFormat::jpeg, QStringLiteral("x")}},
      {"capture screen --output x.JPG", {Target::screen, {}, ImageFormat::jpeg, QStringLiteral("x.JPG")}},
      {"capture screen --output x.jpeg --format png", {Target::screen, {}, ImageFormat::png, QStringLiteral("x.jpeg")}},
      {"capture area --rect 10,20,300,200 --output a.png",
       {Target::area, QRect(10, 20, 300, 200), ImageFormat::png, QStringLiteral("a.png")}},
      {"capture area --output a.png --rect=-5,0,1,1",
       {Target::area, QRect(-5, 0, 1, 1), ImageFormat::png, QStringLiteral("a.png")}},
  };
  for (const Case &c : cases) {
    const CommandLine::Invocation invocation = CommandLine::parse(words(c.line));
    // Stops at the first line that is refused and prints the parser's own message, since the
    // request would mean nothing then.
    ASSERT_EQ(invocation.kind, Kind::capture) << c.line << ": " << qPrintable(invocation.message);
    EXPECT_EQ(invocation.capture, c.request) << c.line;
  }
}

TEST(CommandLineTest, OneShotRecordings) {
  using Record = CommandLine::RecordRequest;
  struct Case {
    const char *line;
    Record request;
  };
  const Case cases[] = {
      {"record screen", {Record::Target::screen, {}, Record::Format::mp4, 30, std::nullopt, QString()}},
      {"record screen --output a.webm --fps=60",
       {Record::Target::screen, {}, Record::Format::webm, 60, std::nullopt, QStringLiteral("a.webm")}},
      {"record screen -o a.webm --format mp4",
       {Record::Target::screen, {}, Record::Format::mp4, 30, std::nullopt, QStringLiteral("a.webm")}},
      {"record screen -o x.GIF",
       {Record::Target::screen, {}, Record::Format::gif, 30, std::nullopt, QStringLiteral("x.GIF")}},
      {"record screen -o x.avi",
       {Record::Target::screen, {}, Record::Format::mp4, 30, std::nullopt, QStringLiteral("x.avi")}},
      {"record area --rect 10,20,300,200 --duration 2.5 --format webm",
       {Record::Target::area, QRect(10, 20, 300, 200), Record::Format::webm, 30, 2.5, QString()}},
  };
  for (const Case &c : cases) {
    const CommandLine::Invocation invocation = CommandLine::parse(words(c.line));
    ASSERT_EQ(invocation.kind, Kind::record) << c.line << ": " << qPrintable(invocation.message);
    EXPECT_EQ(invocation.record, c.request) << c.line;
  }
}

TEST(CommandLineTest, PrintsTheCompositorLines) {
  for (const char *compositor : {"sway", "hyprland", "river"}) {
    // The arguments are passed as a ready list here, since each compositor name is put in
    // separately.
    const CommandLine::Invocation invocation =
        CommandLine::parse({QStringLiteral("shortcuts"), QStringLiteral("--print"), QString::fromLatin1(compositor)});
    EXPECT_EQ(invocation.kind, Kind::printShortcuts) << compositor;
    EXPECT_EQ(invocation.compositor, QString::fromLatin1(compositor));
  }
  // The usage must name the same three compositors as the loop above, so a change to one needs a
  // change to the other.
  EXPECT_TRUE(CommandLine::usage().contains(QStringLiteral("shortcuts --print sway|hyprland|river")));
}

TEST(CommandLineTest, BadArgumentsSayWhatIsWrongOnOneLine) {
  struct Case {
    const char *line;
    const char *said;
  };
  const Case cases[] = {
      {"--bogus", "unknown argument: --bogus"},
      {"shoot", "unknown argument: shoot"},
      {"Area", "unknown argument: Area"},
      {"--settings x", "unexpected argument after --settings: x"},
      {"screen now", "unexpected argument after screen: now"},
      {"capture", "capture needs a target"},
      {"capture window --output x.png", "unknown capture target: window"},
      {"capture screen", "capture needs --output FILE"},
      {"capture screen --output", "--output needs a value"},
      {"capture screen --output a --output b", "--output is given twice"},
      {"capture screen --output a --format gif", "unknown format: gif"},
      {"capture screen --output a --quality 9", "unknown option for capture: --quality"},
      {"capture screen --output a --rect 0,0,1,1", "--rect is only for capture area"},
      {"capture area --output a", "capture area needs --rect X,Y,W,H"},
      {"capture area --output a --rect 1,2,3", "bad rectangle: 1,2,3"},
      {"capture area --output a --rect 1,2,0,4", "bad rectangle: 1,2,0,4"},
      {"capture area --output a --rect 1,2,-3,4", "bad rectangle: 1,2,-3,4"},
      {"capture area --output a --rect a,b,c,d", "bad rectangle: a,b,c,d"},
      {"capture area --output a --rect 1,2,99999999999,4", "bad rectangle"},
      {"record", "record needs a target: screen or area"},
      {"record window", "unknown record target: window"},
      {"record screen --format avi", "unknown video format: avi (use mp4, webm or gif)"},
      {"record screen --output", "--output needs a value"},
      {"record screen --output=", "--output needs a file name"},
      {"record screen --fps 0", "bad frame rate: 0"},
      {"record screen --fps 121", "bad frame rate: 121"},
      {"record screen --fps ten", "bad frame rate: ten"},
      {"record screen --duration 0", "bad duration: 0"},
      {"record screen --duration -1", "bad duration: -1"},
      {"record screen --duration nan", "bad duration: nan"},
      {"record screen --rect 0,0,1,1", "--rect is only for record area"},
      {"record area", "record area needs --rect X,Y,W,H"},
      {"record area --rect 1,2,0,4", "bad rectangle: 1,2,0,4"},
      {"record screen --sound mic", "unknown option for record: --sound"},
      {"shortcuts", "shortcuts needs --print sway|hyprland|river"},
      {"shortcuts --print", "shortcuts needs --print"},
      {"shortcuts --list sway", "shortcuts needs --print"},
      {"shortcuts --print sway river", "shortcuts needs --print"},
      {"shortcuts --print gnome", "unknown compositor: gnome (use sway, hyprland or river)"},
  };
  for (const Case &c : cases) {
    const CommandLine::Invocation invocation = CommandLine::parse(words(c.line));
    EXPECT_EQ(invocation.kind, Kind::invalid) << c.line;
    EXPECT_TRUE(invocation.message.contains(QString::fromUtf8(c.said)))
        << c.line << " -> " << qPrintable(invocation.message);
    EXPECT_TRUE(invocation.message.startsWith(QStringLiteral("vistel: "))) << c.line;
    EXPECT_FALSE(invocation.message.contains(QLatin1Char('\n'))) << c.line;
  }
}

} // namespace

namespace {

TEST(CommandLineTest, AnnotateAndPinOpenAFileByItsAbsolutePathOrTheNewestCapture) {
  struct Case {
    const char *line;
    Kind kind;
    QString file;
  };
  const QString here = QDir::currentPath();
  const Case cases[] = {
      {"annotate", Kind::annotate, QString()},
      {"annotate /tmp/shot.png", Kind::annotate, QStringLiteral("/tmp/shot.png")},
      {"annotate shot.png", Kind::annotate, here + QStringLiteral("/shot.png")},
      {"annotate a.png b.png", Kind::invalid, QString()},
      {"pin", Kind::pin, QString()},
      {"pin shot.png", Kind::pin, here + QStringLiteral("/shot.png")},
      {"pin a.png b.png", Kind::invalid, QString()},
  };
  for (const Case &c : cases) {
    const CommandLine::Invocation invocation = CommandLine::parse(words(c.line));
    EXPECT_EQ(invocation.kind, c.kind) << c.line;
    EXPECT_EQ(invocation.file, c.file) << c.line;
  }
  EXPECT_TRUE(CommandLine::usage().contains(QStringLiteral("vistel annotate [FILE]")));
  EXPECT_TRUE(CommandLine::usage().contains(QStringLiteral("vistel pin [FILE]")));
}

} // namespace
