// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The faces the views ask for: labels whose numbers keep their width as they change,
// and the rounded design where the desktop has a rounded face.
#include "selection/MonospacedDigits.h"
#include "selection/OverlayPlan.h"
#include "windows/WindowStyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// An installed face whose own digits differ in width, where labels would jitter.
QFont proportionalDigitsFont() {
  for (const QString &family : {QStringLiteral("Quicksand"), QStringLiteral("URW Gothic")}) {
    QFont font(family);
    font.setPixelSize(12);
    const QFontMetricsF metrics(font);
    if (QFontInfo(font).family() == family &&
        metrics.horizontalAdvance(QLatin1Char('1')) != metrics.horizontalAdvance(QLatin1Char('8'))) {
      return font;
    }
  }
  return {};
}

// The application's font for one test.
class ApplicationFont {
public:
  explicit ApplicationFont(const QFont &font) : saved_(QApplication::font()) { QApplication::setFont(font); }
  ~ApplicationFont() { QApplication::setFont(saved_); }
  ApplicationFont(const ApplicationFont &) = delete;
  ApplicationFont &operator=(const ApplicationFont &) = delete;

private:
  QFont saved_;
};

OverlayPlan::Pill sizeLabel(double width, double height) {
  OverlayPlan::Input input;
  input.mode = SelectionSession::Mode::area;
  input.windowFrame = QRectF(0, 0, 20000, 20000);
  input.selection = QRectF(100, 100, width, height);
  input.mouse = QPointF(100 + width, 100);
  return *OverlayPlan::make(input).sizeLabel;
}

TEST(Typeface, SizeLabelKeepsItsWidthWhileTheNumbersChange) {
  const QFont font = proportionalDigitsFont();
  ASSERT_FALSE(font.family().isEmpty()) << "a face with proportional digits is installed (fonts-quicksand)";
  const ApplicationFont applied(font);
  const double width = sizeLabel(1111, 1111).capsule.width();
  for (const auto &[w, h] : std::vector<std::pair<double, double>>{{8888, 8888}, {1000, 7777}, {4040, 1919}}) {
    EXPECT_EQ(sizeLabel(w, h).capsule.width(), width) << w << " × " << h;
  }
  EXPECT_LT(sizeLabel(888, 8888).capsule.width(), width) << "one digit fewer is narrower";
}

// The ink of each digit sits in a cell of its own, so a changing digit moves nothing.
TEST(Typeface, DigitsAreDrawnInCellsOfOneWidth) {
  const QFont font = proportionalDigitsFont();
  ASSERT_FALSE(font.family().isEmpty());
  const MonospacedDigits text(font);
  EXPECT_EQ(text.size(QStringLiteral("1 × 1")).width(), text.size(QStringLiteral("8 × 8")).width());
  EXPECT_EQ(text.size(QStringLiteral("1\n2")).height(),
            2 * text.size(QStringLiteral("1")).height() + QFontMetricsF(font).leading());
  // Centred as the labels are, the last digit's ink stays put when the first ones change.
  const auto rightmostInk = [&](const QString &label) {
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    text.draw(painter, QRectF(0, 0, 200, 40), label);
    painter.end();
    for (int x = image.width() - 1; x >= 0; --x) {
      for (int y = 0; y < image.height(); ++y) {
        if (qAlpha(image.pixel(x, y)) > 0) {
          return x;
        }
      }
    }
    return -1;
  };
  EXPECT_GT(rightmostInk(QStringLiteral("11 × 2")), 100);
  EXPECT_EQ(rightmostInk(QStringLiteral("11 × 2")), rightmostInk(QStringLiteral("88 × 2")));
}

TEST(Typeface, RoundedDesignUsesAnInstalledRoundedFaceOrFallsBackToTheSystemFont) {
  // On Debian the rounded face is Quicksand, from fonts-quicksand.
  const QStringList installed = QFontDatabase::families();
  const auto family = WindowStyle::roundedFamily(installed);
  ASSERT_TRUE(family) << "no rounded face installed (fonts-quicksand)";
  const QFont header = WindowStyle::roundedFont(22, QFont::Bold);
  EXPECT_EQ(QFontInfo(header).family(), *family) << "it resolves to the installed family";
  EXPECT_EQ(header.pixelSize(), 22);
  EXPECT_TRUE(QFontInfo(header).bold());

  // A desktop without any of them keeps its own font.
  const QFont fallback =
      WindowStyle::roundedFont(12, QFont::DemiBold, {QStringLiteral("DejaVu Sans"), QStringLiteral("Cantarell")});
  EXPECT_EQ(fallback.families(), WindowStyle::font(12, QFont::DemiBold).families());
  EXPECT_EQ(QFontInfo(fallback).family(), QFontInfo(WindowStyle::font(12, QFont::DemiBold)).family());
  EXPECT_EQ(fallback.weight(), QFont::DemiBold);
  EXPECT_EQ(WindowStyle::roundedFamily({QStringLiteral("quicksand")}), QStringLiteral("Quicksand"))
      << "fontconfig's names in any case";
}

} // namespace
