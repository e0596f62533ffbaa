// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

using CommandLine::CaptureRequest;
using CommandLine::Invocation;

// Turns the argument list into one Invocation value; nothing here prints, exits or carries out a
// request. parse() picks a route by the first word and hands the remaining words to a parser for
// that command. Capture and record pass through readOptions(), which only sorts raw strings into
// optional slots; their own parser then checks and converts them. A mistake travels back the same
// way as a result, as an invocation of kind invalid with a one-line message, and the first mistake
// found ends the parsing.
Invocation invalid(const QString &what) {
  Invocation invocation;
  invocation.kind = Invocation::Kind::invalid;
  invocation.message = QStringLiteral("vistel: %1 (see vistel --help)").arg(what);
  return invocation;
}

// The other fields keep their defaults from the header, so a caller fills in only what belongs to
// its kind.
Invocation ofKind(Invocation::Kind kind) {
  Invocation invocation;
  invocation.kind = kind;
  return invocation;
}

// "X,Y,W,H" in whole pixels, with a positive width and height.
std::optional<QRect> rectFrom(const QString &text) {
  // Only X and Y may carry a minus sign, so "-100,0,800,600" matches and "0,0,-800,600" does not.
  // Being static, the pattern is built once.
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*$)"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) {
    return std::nullopt;
  }
  bool ok[4] = {};
  // The pattern checks the shape but not the size: "99999999999" is all digits yet does not fit an
  // int, which shows only in its ok flag.
  const int values[4] = {match.captured(1).toInt(&ok[0]), match.captured(2).toInt(&ok[1]),
                         match.captured(3).toInt(&ok[2]), match.captured(4).toInt(&ok[3])};
  // Zero passes the pattern's \d+, so "10,20,0,5" is turned away here.
  if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || values[2] <= 0 || values[3] <= 0) {
    return std::nullopt;
  }
  return QRect(values[0], values[1], values[2], values[3]);
}

// The format a file name's extension suggests, when it suggests one.
std::optional<ImageFormat> formatOfName(const QString &path) {
  // Compared in lower case, so "Shot.JPG" counts as JPEG too.
  const QString lower = path.toLower();
  if (lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg"))) {
    return ImageFormat(ImageFormat::jpeg);
  }
  // A ".png" name ends here like an unknown one; the caller supplies PNG as the fallback.
  return std::nullopt;
}

// Reads the options after the target (`--name VALUE` or `--name=VALUE`) into their slots;
// an invalid invocation when one is unknown, has no value or comes twice.
std::optional<Invocation> readOptions(const QStringList &arguments, const QString &command,
                                      const std::vector<std::pair<QString, std::optional<QString> *>> &slots) {
  // Index 0 is the target, which the caller has already checked, so the options begin at 1.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    QString name = arguments.at(i);
    std::optional<QString> value;
    // Only the first "=" splits, so "--output=a=b.png" gives the value "a=b.png". The short form
    // is not split: "-o=a.png" stays whole and is reported as an unknown option.
    if (const qsizetype equals = name.indexOf(QLatin1Char('=')); name.startsWith(QLatin1String("--")) && equals > 0) {
      // The value has to be cut out before the next line shortens the name it comes from.
      value = name.mid(equals + 1);
      name = name.left(equals);
    }
    // Two names may point to the same slot, as "-o" and "--output" do.
    const auto known =
        std::find_if(slots.begin(), slots.end(), [&name](const auto &slot) { return slot.first == name; });
    if (known == slots.end()) {
      return invalid(QStringLiteral("unknown option for %1: %2").arg(command, name));
    }
    // "--output=" already has a value here, an empty one, so it does not swallow the next
    // argument; the caller decides whether empty is acceptable.
    if (!value) {
      if (i + 1 >= arguments.size()) {
        return invalid(QStringLiteral("%1 needs a value").arg(name));
      }
      // Advancing i keeps the loop from reading the value as an option. The value is taken
      // whatever it looks like, which lets "--rect -5,0,10,10" through, but also makes "--format"
      // the file name in "--output --format".
      value = arguments.at(++i);
    }
    // The test is on the slot, not the name, so "-o a.png --output b.png" is caught as well; the
    // message names the later spelling.
    if (known->second->has_value()) {
      return invalid(QStringLiteral("%1 is given twice").arg(name));
    }
    *known->second = value;
  }
  return std::nullopt;
}

// `capture screen|area` and its options; `arguments` starts after "capture".
Invocation parseCapture(const QStringList &arguments) {
  // Has to come before the calls to first(), which need a list that is not empty.
  if (arguments.isEmpty()) {
    return invalid(QStringLiteral("capture needs a target: screen or area"));
  }
  CaptureRequest request;
  if (arguments.first() == QLatin1String("screen")) {
    request.target = CaptureRequest::Target::screen;
  } else if (arguments.first() == QLatin1String("area")) {
    request.target = CaptureRequest::Target::area;
  } else {
    return invalid(QStringLiteral("unknown capture target: %1 (use screen or area)").arg(arguments.first()));
  }
  std::optional<QString> output, format, rect;
  // A result here means failure; on success the optionals above hold the raw strings, and those
  // not given stay empty.
  if (std::optional<Invocation> bad = readOptions(arguments, QStringLiteral("capture"),
                                                  {{QStringLiteral("--output"), &output},
                                                   {QStringLiteral("-o"), &output},
                                                   {QStringLiteral("--format"), &format},
                                                   {QStringLiteral("--rect"), &rect}})) {
    return *bad;
  }
  // A missing option and an empty "--output=" get the same answer, since a capture has no default
  // file.
  if (!output || output->isEmpty()) {
    return invalid(QStringLiteral("capture needs --output FILE"));
  }
  request.output = *output;
  if (format) {
    // "jpg" is accepted as a second spelling of jpeg; any other text is left to fromRawValue(),
    // whose empty result becomes the error below.
    const std::optional<ImageFormat> chosen =
        *format == QLatin1String("jpg") ? ImageFormat(ImageFormat::jpeg) : ImageFormat::fromRawValue(*format);
    if (!chosen) {
      return invalid(QStringLiteral("unknown format: %1 (use png or jpeg)").arg(*format));
    }
    request.format = *chosen;
  } else {
    // Reached only without --format, so an explicit format wins over the name. "a.jpeg" gives
    // JPEG, while "a.bmp" or a name without extension gives PNG.
    request.format = formatOfName(*output).value_or(ImageFormat::png);
  }
  // The rectangle and the target must agree: area cannot do without one, and screen refuses one.
  if (request.target == CaptureRequest::Target::area) {
    if (!rect) {
      return invalid(QStringLiteral("capture area needs --rect X,Y,W,H"));
    }
    const std::optional<QRect> pixels = rectFrom(*rect);
    if (!pixels) {
      return invalid(QStringLiteral("bad rectangle: %1 (expected X,Y,W,H in pixels, W and H above 0)").arg(*rect));
    }
    request.pixels = *pixels;
  } else if (rect) {
    // An error rather than silence, so that a rectangle typed with the wrong target does not end
    // in a picture of the whole screen.
    return invalid(QStringLiteral("--rect is only for capture area"));
  }
  Invocation invocation = ofKind(Invocation::Kind::capture);
  invocation.capture = request;
  return invocation;
}

// `record screen|area` and its options; `arguments` starts after "record".
Invocation parseRecord(const QStringList &arguments) {
  using CommandLine::RecordRequest;
  // Guards the calls to first() below.
  if (arguments.isEmpty()) {
    return invalid(QStringLiteral("record needs a target: screen or area"));
  }
  RecordRequest request;
  if (arguments.first() == QLatin1String("screen")) {
    request.target = RecordRequest::Target::screen;
  } else if (arguments.first() == QLatin1String("area")) {
    request.target = RecordRequest::Target::area;
  } else {
    return invalid(QStringLiteral("unknown record target: %1 (use screen or area)").arg(arguments.first()));
  }
  std::optional<QString> output, format, rect, duration, fps;
  // Duration and frame rate arrive as text like the rest and are converted further down.
  if (std::optional<Invocation> bad = readOptions(arguments, QStringLiteral("record"),
                                                  {{QStringLiteral("--output"), &output},
                                                   {QStringLiteral("-o"), &output},
                                                   {QStringLiteral("--format"), &format},
                                                   {QStringLiteral("--rect"), &rect},
                                                   {QStringLiteral("--duration"), &duration},
                                                   {QStringLiteral("--fps"), &fps}})) {
    return *bad;
  }
  // Unlike a capture, a recording may leave out --output. An empty name must still be refused,
  // because an empty request.output stands for a new file in the videos folder.
  if (output && output->isEmpty()) {
    return invalid(QStringLiteral("--output needs a file name"));
  }
  request.output = output.value_or(QString());
  // Without --format the file's last suffix decides, in lower case, so "clip.GIF" records a GIF. A
  // typed --format is compared as it stands, so "--format GIF" is refused.
  const QString chosen = format ? *format : QFileInfo(request.output).suffix().toLower();
  if (chosen == QLatin1String("webm")) {
    request.format = RecordRequest::Format::webm;
  } else if (chosen == QLatin1String("gif")) {
    request.format = RecordRequest::Format::gif;
  } else if (chosen == QLatin1String("mp4") || !format) {
    // The !format test makes MP4 the fallback for a missing or unknown suffix: "clip.mov" or no
    // name at all lands here. Only an unknown --format goes on to the error.
    request.format = RecordRequest::Format::mp4;
  } else {
    return invalid(QStringLiteral("unknown video format: %1 (use mp4, webm or gif)").arg(chosen));
  }
  if (fps) {
    bool ok = false;
    // Text such as "24.5" is no whole number and fails through ok. A rejected number may already
    // stand in request.fps, but the request is dropped with the error.
    request.fps = fps->toInt(&ok);
    if (!ok || request.fps < 1 || request.fps > 120) {
      return invalid(QStringLiteral("bad frame rate: %1 (expected a whole number from 1 to 120)").arg(*fps));
    }
  }
  if (duration) {
    bool ok = false;
    const double seconds = duration->toDouble(&ok);
    // Written as !(seconds > 0) so that NaN is refused too, since every comparison with it is
    // false. The upper bound is one day (24 × 60 × 60 seconds) and also stops infinity.
    if (!ok || !(seconds > 0) || seconds > 86400) {
      return invalid(QStringLiteral("bad duration: %1 (expected seconds above 0)").arg(*duration));
    }
    request.duration = seconds;
  }
  // The same agreement between target and rectangle as in parseCapture().
  if (request.target == RecordRequest::Target::area) {
    if (!rect) {
      return invalid(QStringLiteral("record area needs --rect X,Y,W,H"));
    }
    const std::optional<QRect> pixels = rectFrom(*rect);
    if (!pixels) {
      return invalid(QStringLiteral("bad rectangle: %1 (expected X,Y,W,H in pixels, W and H above 0)").arg(*rect));
    }
    request.pixels = *pixels;
  } else if (rect) {
    return invalid(QStringLiteral("--rect is only for record area"));
  }
  Invocation invocation = ofKind(Invocation::Kind::record);
  invocation.record = request;
  return invocation;
}

// `shortcuts --print sway|hyprland|river`; `arguments` starts after "shortcuts".
Invocation parseShortcuts(const QStringList &arguments) {
  static const QStringList compositors{QStringLiteral("sway"), QStringLiteral("hyprland"), QStringLiteral("river")};
  // value(0) gives an empty string for an empty list, where first() would not be allowed. The size
  // check makes at(1) valid below, and it also means that "--print=sway" in one piece is not
  // accepted.
  if (arguments.value(0) != QLatin1String("--print") || arguments.size() != 2) {
    return invalid(QStringLiteral("shortcuts needs --print sway|hyprland|river"));
  }
  // The match is exact, so "Sway" is refused.
  if (!compositors.contains(arguments.at(1))) {
    return invalid(QStringLiteral("unknown compositor: %1 (use sway, hyprland or river)").arg(arguments.at(1)));
  }
  Invocation invocation = ofKind(Invocation::Kind::printShortcuts);
  invocation.compositor = arguments.at(1);
  return invocation;
}

// `search [--json] [--] WORDS…`; `arguments` starts after "search".
Invocation parseSearch(const QStringList &arguments) {
  Invocation invocation = ofKind(Invocation::Kind::search);
  // Stays true until a "--"; from then on every argument is a word, whatever it begins with.
  bool options = true;
  for (const QString &argument : arguments) {
    if (options && argument == QLatin1String("--")) {
      // Only the first "--" is dropped. In "search -- --json" the flag is off by the time "--json"
      // comes, so that is searched for as text.
      options = false;
    } else if (options && argument == QLatin1String("--json")) {
      invocation.json = true;
    } else if (options && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
      // A lone "-" does not get here and counts as a word.
      return invalid(QStringLiteral("unknown option for search: %1").arg(argument));
    } else {
      invocation.searchWords << argument;
    }
  }
  // Joined and trimmed, so that arguments made only of blanks, as in search "" " ", are refused
  // just like none at all.
  if (invocation.searchWords.join(QString()).trimmed().isEmpty()) {
    return invalid(QStringLiteral("search needs the words to look for"));
  }
  return invocation;
}

} // namespace

// parse() compares its argument with these words, so changing one changes what the command line
// accepts. The switch has no default, which lets a compiler warn when a new action has no word.
QString CommandLine::commandWord(HotKeyAction action) {
  switch (action) {
  case HotKeyAction::area:
    return QStringLiteral("area");
  case HotKeyAction::window:
    return QStringLiteral("window");
  case HotKeyAction::fullscreen:
    return QStringLiteral("screen");
  case HotKeyAction::ocr:
    return QStringLiteral("ocr");
  case HotKeyAction::repeatArea:
    return QStringLiteral("repeat");
  case HotKeyAction::delayed:
    return QStringLiteral("delayed");
  case HotKeyAction::search:
    // parse() handles "--search" before it tries the actions, so this word leads to searchWindow
    // there and not to perform.
    return QStringLiteral("--search");
  }
  return {};
}

// The order of the checks matters. Commands with arguments of their own come first, then anything
// with a second argument is refused, and only single words are left for the rest.
CommandLine::Invocation CommandLine::parse(const QStringList &arguments) {
  if (arguments.isEmpty()) {
    return ofKind(Invocation::Kind::run);
  }
  const QString &first = arguments.first();
  if (first == QLatin1String("capture")) {
    // mid(1) drops the command word, so the parser finds its target at index 0.
    return parseCapture(arguments.mid(1));
  }
  if (first == QLatin1String("record")) {
    return parseRecord(arguments.mid(1));
  }
  if (first == QLatin1String("shortcuts")) {
    return parseShortcuts(arguments.mid(1));
  }
  if (first == QLatin1String("annotate") || first == QLatin1String("pin")) {
    // One file at most: "pin a.png b.png" is refused with both names in the message.
    if (arguments.size() > 2) {
      return invalid(QStringLiteral("%1 takes one file: %2").arg(first, arguments.mid(1).join(QLatin1Char(' '))));
    }
    Invocation invocation = ofKind(first == QLatin1String("pin") ? Invocation::Kind::pin : Invocation::Kind::annotate);
    // Without FILE the path stays empty, which stands for the newest capture.
    if (arguments.size() == 2) {
      // Made absolute here: the running instance that opens it works in another folder.
      invocation.file = QFileInfo(arguments.at(1)).absoluteFilePath();
    }
    return invocation;
  }
  if (first == QLatin1String("search")) {
    return parseSearch(arguments.mid(1));
  }
  // Must stay below the commands above, which take further arguments, and above the flags, so that
  // "--help x" is an error.
  if (arguments.size() > 1) {
    return invalid(QStringLiteral("unexpected argument after %1: %2").arg(first, arguments.at(1)));
  }
  if (first == QLatin1String("--settings")) {
    return ofKind(Invocation::Kind::reopen);
  }
  if (first == QLatin1String("--search")) {
    return ofKind(Invocation::Kind::searchWindow);
  }
  if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
    return ofKind(Invocation::Kind::help);
  }
  if (first == QLatin1String("--version")) {
    return ofKind(Invocation::Kind::version);
  }
  if (first == QLatin1String("--about-desktop")) {
    return ofKind(Invocation::Kind::aboutDesktop);
  }
  // A bare "area" asks the running instance for that action, whereas "capture area" has already
  // been dealt with above.
  for (const HotKeyAction action : HotKeyAction::allCases()) {
    if (first == commandWord(action)) {
      Invocation invocation = ofKind(Invocation::Kind::perform);
      invocation.action = action;
      return invocation;
    }
  }
  return invalid(QStringLiteral("unknown argument: %1").arg(first));
}

// Nothing ties this text to the parsers: a new option, or another default than RecordRequest's 30
// frames a second, has to be written here as well.
QString CommandLine::usage() {
  return QStringLiteral(
      "Usage: vistel                 start in the tray (ends an older instance)\n"
      "       vistel --settings      show the settings of the running instance\n"
      "       vistel --search        show the search window of the running instance\n"
      "       vistel area|window|screen|ocr|repeat|delayed\n"
      "                              ask the running instance for that capture, as its shortcut does\n"
      "       vistel capture screen --output FILE [--format png|jpeg]\n"
      "       vistel capture area --rect X,Y,W,H --output FILE [--format png|jpeg]\n"
      "                              write one capture to FILE without a running instance: the\n"
      "                              screen under the pointer, or a rectangle in screen pixels\n"
      "                              (the format follows a .jpg/.jpeg name unless given)\n"
      "       vistel record screen [--duration S] [--format mp4|webm|gif] [--fps N]\n"
      "                     [--output FILE]\n"
      "       vistel record area --rect X,Y,W,H [--duration S] [--format mp4|webm|gif]\n"
      "                     [--fps N] [--output FILE]\n"
      "                              record the screen, or a rectangle in screen pixels, into a\n"
      "                              video (X11) without a running instance, until S seconds\n"
      "                              passed or Ctrl+C; 30 frames a second unless given; the file\n"
      "                              goes into the videos folder under Vistel unless given\n"
      "       vistel annotate [FILE]\n"
      "                              mark up and redact FILE (a PNG or JPEG picture; the newest\n"
      "                              capture without FILE) in the editor of the running instance,\n"
      "                              or in an editor of its own when none runs\n"
      "       vistel pin [FILE]\n"
      "                              keep FILE (the newest capture without FILE) above every window:\n"
      "                              drag it, zoom it with the wheel, fade it with Ctrl+wheel, copy\n"
      "                              it with Ctrl+C, close it with Escape or a double click\n"
      "       vistel shortcuts --print sway|hyprland|river\n"
      "                              the lines that bind the stored shortcuts in that compositor's\n"
      "                              configuration\n"
      "       vistel search [--json] WORDS...\n"
      "                              the saved captures whose text holds every word (by its start,\n"
      "                              accents and case aside; \"a phrase\" in quotes), newest first;\n"
      "                              --json gives path, time and the text found; exit 1: no match,\n"
      "                              5: the index cannot be searched\n"
      "       vistel --about-desktop\n"
      "                              how Vistel captures, binds shortcuts, finds windows and shows\n"
      "                              its card on this desktop (for a bug report)\n"
      "       vistel --help | --version\n");
}
