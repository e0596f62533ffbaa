// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hotkeys/HotKeyAction.h"
#include "settings/ImageFormat.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

// What one start of the program asks for.
namespace CommandLine {

// `vistel capture screen|area …`: one picture written to a file, without the tray.
struct CaptureRequest {
  enum class Target { screen, area };
  Target target = Target::screen;
  QRect pixels; // area only: X11 screen pixels, origin top-left of the whole desktop
  ImageFormat format = ImageFormat::png;
  QString output;

  bool operator==(const CaptureRequest &) const = default;
};

// `vistel record screen|area …`: the screen recorded into a video file, without the tray.
struct RecordRequest {
  enum class Target { screen, area };
  enum class Format { mp4, webm, gif };
  Target target = Target::screen;
  QRect pixels; // area only: X11 screen pixels, origin top-left of the whole desktop
  Format format = Format::mp4;
  int fps = 30;
  std::optional<double> duration; // seconds; none: until SIGINT or SIGTERM
  QString output;                 // empty: a new file in the videos folder

  bool operator==(const RecordRequest &) const = default;
};

struct Invocation {
  enum class Kind {
    run,            // start in the tray, replacing an older instance
    reopen,         // --settings: the running instance shows its settings; start if none runs
    perform,        // an action handed to the running instance, as its shortcut would
    capture,        // a one-shot capture to a file
    record,         // a recording to a file, until its duration or a signal ends it
    printShortcuts, // shortcuts --print: the compositor's configuration lines for the stored shortcuts
    aboutDesktop,   // --about-desktop: the way each concern goes on this desktop
    annotate,       // annotate [FILE]: a picture in the editor (the newest capture without FILE)
    pin,            // pin [FILE]: a picture pinned above the windows (the newest capture without FILE)
    search,         // search WORDS…: the captures whose text holds the words
    searchWindow,   // --search: the running instance shows its search window; start if none runs
    help,
    version,
    invalid,
  };
  Kind kind = Kind::run;
  QString message;                    // for invalid: one line telling what is wrong
  std::optional<HotKeyAction> action; // for perform
  CaptureRequest capture;             // for capture
  RecordRequest record;               // for record
  QString compositor;                 // for printShortcuts: sway, hyprland or river
  QString file;                       // for annotate and pin: the picture's absolute path, empty for the newest capture
  QStringList searchWords;            // for search
  bool json = false;                  // for search: --json
};

// `arguments` without the program name.
Invocation parse(const QStringList &arguments);
// The word on the command line for each action: area, window, screen, ocr, repeat, delayed.
QString commandWord(HotKeyAction action);
QString usage();

} // namespace CommandLine
