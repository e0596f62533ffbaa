// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windows/WindowStyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <map>

namespace {

// Derives the windows' colours and fonts from a palette and the installed font families. Colours
// that differ between light and dark ask isDark(), which judges the palette's own window
// background, so a widget with a palette of its own gets matching shades. Translucent tones are
// the text colour with its alpha scaled down. Fonts start from the application font, and the
// rounded ones then swap in a family if one is installed.
struct Pair {
  QColor light;
  QColor dark;
};

// Built on the first call and kept, so the returned reference stays valid. Keys match
// case-sensitively: "Blue" is not found.
const std::map<QString, Pair> &namedColors() {
  static const std::map<QString, Pair> table{
      {QStringLiteral("blue"), {QColor(0, 122, 255), QColor(10, 132, 255)}},
      {QStringLiteral("purple"), {QColor(175, 82, 222), QColor(191, 90, 242)}},
      {QStringLiteral("teal"), {QColor(48, 176, 199), QColor(64, 200, 224)}},
      {QStringLiteral("orange"), {QColor(255, 149, 0), QColor(255, 159, 10)}},
      {QStringLiteral("gray"), {QColor(142, 142, 147), QColor(152, 152, 157)}},
      {QStringLiteral("pink"), {QColor(255, 45, 85), QColor(255, 55, 95)}},
      {QStringLiteral("green"), {QColor(40, 205, 65), QColor(50, 215, 75)}},
      {QStringLiteral("indigo"), {QColor(88, 86, 214), QColor(94, 92, 230)}},
      {QStringLiteral("mint"), {QColor(0, 199, 190), QColor(99, 230, 226)}},
      {QStringLiteral("red"), {QColor(255, 59, 48), QColor(255, 69, 58)}},
      {QStringLiteral("yellow"), {QColor(255, 204, 0), QColor(255, 214, 10)}},
  };
  return table;
}

} // namespace

namespace WindowStyle {

bool isDark(const QPalette &palette) {
  // Lightness is the HSL value from 0 to 255, the mean of the largest and smallest channel: the
  // window colour of darkPalette(), (40, 40, 42), gives 41 and is dark, while 236 in
  // lightPalette() is light.
  return palette.color(QPalette::Window).lightness() < 128;
}

QColor primary(const QPalette &palette) {
  return palette.color(QPalette::WindowText);
}

QColor tone(const QPalette &palette, Tone which) {
  const bool dark = isDark(palette);
  switch (which) {
  case Tone::primary:
    return primary(palette);
  case Tone::secondary:
    return withOpacity(primary(palette), dark ? 0.55 : 0.5);
  case Tone::tertiary:
    return withOpacity(primary(palette), dark ? 0.25 : 0.26);
  }
  // Reached only by a value outside the enumerators; it keeps a return on that path too.
  return primary(palette);
}

QColor controlBackground(const QPalette &palette) {
  return palette.color(QPalette::Base);
}

QColor accent(const QPalette &palette) {
  return palette.color(QPalette::Highlight);
}

QColor windowBackground(const QPalette &palette) {
  return palette.color(QPalette::Window);
}

QColor withOpacity(QColor color, qreal opacity) {
  color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
  return color;
}

QColor named(const QString &name, const QPalette &palette) {
  const auto entry = namedColors().find(name);
  if (entry == namedColors().end()) {
    // An unknown name yields the accent colour, so callers get a usable colour without checking.
    return accent(palette);
  }
  return isDark(palette) ? entry->second.dark : entry->second.light;
}

QFont font(int pointSize, QFont::Weight weight) {
  QFont font = QApplication::font();
  // A pixel size replaces the application font's point size, so 13 means 13 pixels whatever the
  // font DPI. Qt rejects zero or less with a warning and keeps the old size.
  font.setPixelSize(pointSize);
  font.setWeight(weight);
  return font;
}

QStringList roundedFamilies() {
  return {QStringLiteral("SF Pro Rounded"), QStringLiteral("Nunito"), QStringLiteral("Varela Round"),
          QStringLiteral("M PLUS Rounded 1c"), QStringLiteral("Quicksand")};
}

std::optional<QString> roundedFamily(const QStringList &installedFamilies) {
  // The preference order decides, not the installed order: with "Quicksand" and "nunito" installed
  // the result is "Nunito", in the spelling of the preference list.
  for (const QString &family : roundedFamilies()) {
    if (installedFamilies.contains(family, Qt::CaseInsensitive)) {
      return family;
    }
  }
  return std::nullopt;
}

QFont roundedFont(int pointSize, QFont::Weight weight, const QStringList &installedFamilies) {
  QFont rounded = font(pointSize, weight);
  if (const auto family = roundedFamily(installedFamilies)) {
    rounded.setFamilies({*family});
  }
  return rounded;
}

QFont roundedFont(int pointSize, QFont::Weight weight) {
  // Listed once, so a font installed while the program runs goes unnoticed. QFontDatabase needs
  // the application object to exist by the first call.
  static const QStringList installed = QFontDatabase::families();
  return roundedFont(pointSize, weight, installed);
}

QPalette lightPalette() {
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(236, 236, 236));
  // Alpha 217 of 255 is about 0.85, and tone() multiplies it: secondary text here ends near 0.85 ×
  // 0.5 = 0.43.
  palette.setColor(QPalette::WindowText, QColor(0, 0, 0, 217));
  palette.setColor(QPalette::Base, QColor(255, 255, 255));
  palette.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
  palette.setColor(QPalette::Text, QColor(0, 0, 0, 217));
  palette.setColor(QPalette::Button, QColor(255, 255, 255));
  palette.setColor(QPalette::ButtonText, QColor(0, 0, 0, 217));
  palette.setColor(QPalette::Highlight, QColor(0, 122, 255));
  palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 255));
  palette.setColor(QPalette::ToolTipText, QColor(0, 0, 0));
  return palette;
}

QPalette darkPalette() {
  // Roles not set below keep the default palette's values. Each setColor() covers the active,
  // inactive and disabled groups alike.
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(40, 40, 42));
  palette.setColor(QPalette::WindowText, QColor(255, 255, 255, 217));
  palette.setColor(QPalette::Base, QColor(64, 64, 66));
  palette.setColor(QPalette::AlternateBase, QColor(50, 50, 52));
  palette.setColor(QPalette::Text, QColor(255, 255, 255, 217));
  palette.setColor(QPalette::Button, QColor(90, 90, 92));
  palette.setColor(QPalette::ButtonText, QColor(255, 255, 255, 217));
  palette.setColor(QPalette::Highlight, QColor(10, 132, 255));
  palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  palette.setColor(QPalette::ToolTipBase, QColor(50, 50, 52));
  palette.setColor(QPalette::ToolTipText, QColor(255, 255, 255));
  return palette;
}

} // namespace WindowStyle
