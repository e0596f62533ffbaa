// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScreenContent.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <random>

namespace {

// The trailing space keeps the sentences apart when repeated() puts several copies in a row.
const char *const prose =
    "The quick brown fox jumps over the lazy dog. Screens are mostly flat colour, text and soft "
    "gradients, with the odd photograph. A screenshot tool should keep every pixel exactly and still "
    "write the file before the user has let go of the keys. ";

// The editor loop picks lines with line % 10, so that modulus must change together with the number
// of entries here.
const char *const code[] = {
    "void CaptureDelivery::deliver(const QImage &image) {",
    "  const ImageFormat format = settings_.format();",
    "  const auto data = encode(image, format);",
    "  if (!data) {",
    "    return; // nothing is copied, saved or shown",
    "  }",
    "  for (int row = 0; row < image.height(); ++row) {",
    "    filterRow(image.constScanLine(row), previous, out);",
    "  }",
    "}",
};

// Paints back to front: shadow, body, title bar, title. It leaves its white pen, bold font and
// gradient brush set on the painter, so callers set their own pen and font before drawing the
// contents.
void drawWindow(QPainter &p, const QRect &frame, const QString &title, const QColor &accent) {
  p.setPen(Qt::NoPen);
  // The shadow is translucent black, 4 pixels right and 6 down. The opaque body then covers all
  // but the rim at the right and bottom.
  p.setBrush(QColor(0, 0, 0, 60));
  p.drawRoundedRect(frame.translated(4, 6), 10, 10);
  p.setBrush(QColor(250, 250, 252));
  p.drawRoundedRect(frame, 10, 10);
  // Gradient points are in painter coordinates, not relative to the shape, so they have to start
  // at the frame's own corner.
  QLinearGradient bar(frame.topLeft(), frame.topLeft() + QPoint(0, 44));
  bar.setColorAt(0, accent.lighter(130));
  bar.setColorAt(1, accent);
  p.setBrush(bar);
  p.drawRoundedRect(QRect(frame.left(), frame.top(), frame.width(), 44), 10, 10);
  p.setPen(Qt::white);
  QFont font(QStringLiteral("DejaVu Sans"), 15, QFont::Bold);
  // The pixel size replaces the 15 points given above, so the text height does not depend on the
  // screen's resolution setting.
  font.setPixelSize(18);
  p.setFont(font);
  p.drawText(QRect(frame.left() + 20, frame.top(), frame.width() - 40, 44), Qt::AlignVCenter, title);
}

} // namespace

// Layers are painted back to front with one painter. Windows scale with the picture, while text,
// bars and the dock have fixed pixel sizes. Text needs a running QGuiApplication and comes out the
// same only with the same fonts installed.
QImage renderScreenContent(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  QLinearGradient desktop(0, 0, size.width(), size.height());
  desktop.setColorAt(0, QColor(32, 58, 112));
  desktop.setColorAt(0.5, QColor(96, 64, 140));
  desktop.setColorAt(1, QColor(220, 120, 90));
  // A new QImage holds uninitialised memory; this opaque fill gives every pixel a defined value
  // before anything is blended over it.
  p.fillRect(image.rect(), desktop);

  const int w = size.width();
  const int h = size.height();
  // A top panel.
  p.fillRect(QRect(0, 0, w, 36), QColor(30, 30, 34));
  p.setPen(QColor(230, 230, 230));
  QFont panelFont(QStringLiteral("DejaVu Sans"));
  panelFont.setPixelSize(15);
  p.setFont(panelFont);
  p.drawText(QRect(16, 0, w - 32, 36), Qt::AlignVCenter, QStringLiteral("Activities    Files    Terminal    Editor"));
  p.drawText(QRect(16, 0, w - 32, 36), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("Tue 5 Mar  14:07"));

  // A document window full of prose in a few sizes.
  const QRect doc(w / 20, h / 10, w * 9 / 20, h * 7 / 10);
  drawWindow(p, doc, QStringLiteral("Notes — Document"), QColor(60, 110, 200));
  p.setPen(QColor(30, 30, 30));
  // Text starts 20 pixels below the 44 pixel title bar.
  int y = doc.top() + 64;
  for (int size2 : {28, 16, 13, 13, 11, 14, 13}) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(size2);
    p.setFont(font);
    const QRect box(doc.left() + 28, y, doc.width() - 56, size2 * 9);
    QRect used;
    // Qt returns the bounds of the wrapped text in `used`, so the next paragraph starts 24 pixels
    // below the real text, however many lines it took.
    p.drawText(box, Qt::TextWordWrap, QString::fromUtf8(prose).repeated(size2 > 20 ? 1 : 3), &used);
    y += used.height() + 24;
    if (y > doc.bottom() - 60) {
      break;
    }
  }

  // A code editor with coloured monospace text on a dark background.
  const QRect editor(w / 2 + w / 40, h / 12, w * 9 / 20, h / 2);
  drawWindow(p, editor, QStringLiteral("ScreenGrabber.cpp — Editor"), QColor(50, 50, 60));
  p.fillRect(editor.adjusted(0, 44, 0, 0), QColor(40, 42, 54));
  QFont mono(QStringLiteral("DejaVu Sans Mono"));
  mono.setPixelSize(15);
  p.setFont(mono);
  const QColor palette[] = {QColor(248, 248, 242), QColor(139, 233, 253), QColor(255, 121, 198), QColor(80, 250, 123),
                            QColor(241, 250, 140)};
  int line = 0;
  // With a height of 2160 the editor spans rows 180 to 1259, so yy runs from 240 to 1230 and gives
  // 46 lines.
  for (int yy = editor.top() + 60; yy < editor.bottom() - 20; yy += 22, ++line) {
    p.setPen(QColor(98, 114, 164));
    // This drawText overload takes the baseline, hence the 15 pixels added to the row's top.
    // Padding to four characters aligns the numbers at the right in the monospace font.
    p.drawText(editor.left() + 12, yy + 15, QString::number(line + 1).rightJustified(4));
    p.setPen(palette[line % 5]);
    p.drawText(editor.left() + 70, yy + 15, QString::fromUtf8(code[line % 10]));
  }

  // A photo: smooth colour fields with fine grain.
  const QRect photo(w / 2 + w / 40, h / 12 + h / 2 + 40, w * 9 / 40, h / 3);
  QImage grain(photo.size(), QImage::Format_RGB32);
  // The fixed seed repeats the grain on each call. The standard fixes the generator's numbers but
  // not how normal_distribution turns them into noise, so another standard library may give other
  // pixels.
  std::mt19937 random(42);
  std::normal_distribution<double> noise(0, 6);
  for (int yy = 0; yy < grain.height(); ++yy) {
    auto *row = reinterpret_cast<QRgb *>(grain.scanLine(yy));
    for (int xx = 0; xx < grain.width(); ++xx) {
      const double fx = double(xx) / grain.width();
      const double fy = double(yy) / grain.height();
      // Noise can push a value out of range, and qRgb keeps only the low eight bits: 256 would
      // turn into 0, a dark speck in a bright area.
      const auto clamp = [](double v) { return std::clamp(static_cast<int>(v), 0, 255); };
      // Each channel draws its own noise, so the grain is coloured. In the middle (fx = fy = 0.5)
      // the values before noise are 150, 155 and 140.
      row[xx] = qRgb(clamp(90 + 120 * fy + noise(random)), clamp(140 + 60 * fx * (1 - fy) + noise(random)),
                     clamp(200 - 120 * fy + noise(random)));
    }
  }
  p.drawImage(photo.topLeft(), grain);

  // A sidebar of icons and a file list.
  const QRect files(w / 2 + w / 40 + w * 9 / 40 + 40, h / 12 + h / 2 + 40, w * 9 / 40 - 40, h / 3);
  drawWindow(p, files, QStringLiteral("Pictures — Files"), QColor(70, 150, 90));
  QFont listFont(QStringLiteral("DejaVu Sans"));
  listFont.setPixelSize(14);
  p.setFont(listFont);
  // The list ends after 16 rows or 30 pixels above the window's bottom, whichever comes first.
  for (int i = 0; i < 16 && files.top() + 60 + i * 34 < files.bottom() - 30; ++i) {
    const int yy = files.top() + 60 + i * 34;
    QRadialGradient icon(QPointF(files.left() + 36, yy + 12), 14);
    // fromHsv needs a hue below 360, so the steps wrap: i = 10 gives 370, which becomes 10.
    icon.setColorAt(0, QColor::fromHsv((i * 37) % 360, 120, 250));
    icon.setColorAt(1, QColor::fromHsv((i * 37) % 360, 200, 180));
    // The file name below sets a pen, so it is switched off again for each icon, which would
    // otherwise get an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(icon);
    p.drawRoundedRect(QRectF(files.left() + 22, yy, 28, 24), 5, 5);
    p.setPen(QColor(40, 40, 40));
    p.drawText(files.left() + 64, yy + 17,
               QStringLiteral("Vistel 2024-03-05 at 14.07.%1.png").arg(i, 2, 10, QLatin1Char('0')));
  }
  // A dock.
  p.setPen(Qt::NoPen);
  // The dock is translucent and must come after what lies under it. At 1920x1080 it starts at row
  // 970, while the photo reaches down to about 1030.
  p.setBrush(QColor(255, 255, 255, 70));
  p.drawRoundedRect(QRectF(w / 2 - 420, h - 110, 840, 96), 24, 24);
  for (int i = 0; i < 9; ++i) {
    QLinearGradient tile(0, h - 98, 0, h - 26);
    tile.setColorAt(0, QColor::fromHsv((i * 40) % 360, 160, 255));
    tile.setColorAt(1, QColor::fromHsv((i * 40) % 360, 220, 170));
    p.setBrush(tile);
    // Nine tiles at a step of 90 take 8 * 90 + 72 = 792 of the dock's 840 pixels.
    p.drawRoundedRect(QRectF(w / 2 - 400 + i * 90, h - 98, 72, 72), 16, 16);
  }
  // Locals are destroyed after the return value is made, so the painter has to let go of the image
  // before it is handed out.
  p.end();
  return image;
}
