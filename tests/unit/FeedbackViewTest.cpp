// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake/FakeMainQueue.h"
#include "feedback/CaptionLabelStyle.h"
#include "feedback/PeekContainer.h"
#include "feedback/SymbolIcons.h"
#include "feedback/ThumbButton.h"
#include "feedback/ThumbnailPlan.h"
#include "feedback/ThumbnailView.h"
#include "feedback/ToastPlan.h"
#include "feedback/ToastView.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The renders are kept for people to look at; no test reads them back.
void keep(const QImage &image, const QString &name) {
  QDir().mkpath(QStringLiteral(VISTEL_TEST_ARTIFACTS));
  image.save(QStringLiteral(VISTEL_TEST_ARTIFACTS "/") + name);
}

// Grabbing paints the widget without showing it. The fixed format lets two renders be compared
// with ==.
QImage render(QWidget &widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// A test picture with a frame, so the image box is easy to see in the kept renders.
QImage picture(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(40, 110, 200));
  QPainter painter(&image);
  // The pen grows with the picture, so the frame survives the shrinking: at 1920 wide it is 32
  // pixels, about 4 once the card scales the picture to 240.
  painter.setPen(QPen(Qt::white, std::max(1, size.width() / 60)));
  painter.drawRect(image.rect().adjusted(2, 2, -3, -3));
  painter.drawLine(0, 0, size.width(), size.height());
  return image;
}

TEST(ToastView, ShortMessagesFitTheirTextAndLongOnesStopAtTwoLines) {
  struct Case {
    const char *file;
    QString text;
    int lines;
  };
  // 16 characters and 8 times 22 make 192, far more than two lines can hold.
  const QString longText =
      QStringLiteral("Capture failed: ") + QString(QStringLiteral("the display went away ")).repeated(8);
  for (const Case &c : {Case{"toast-short.png", QStringLiteral("Copied to clipboard"), 1},
                        Case{"toast-two-lines.png",
                             QStringLiteral("Copied QR code: https://example.org/a/rather/long/"
                                            "link?with=parameters"),
                             2},
                        Case{"toast-truncated.png", longText, 2}}) {
    SCOPED_TRACE(c.file);
    ToastView view(c.text, QStringLiteral("exclamationmark.triangle.fill"));
    const ToastPlan &plan = view.plan();
    const QImage image = render(view);
    keep(image, QString::fromLatin1(c.file));

    EXPECT_EQ(image.size(), view.sizeHint());
    // At most 348 wide: 320 for the content and 14 of padding on either side.
    EXPECT_LE(plan.size.width(), 320 + 2 * 14);
    ASSERT_EQ(int(plan.lines.size()), c.lines);
    EXPECT_EQ(plan.iconRect.left(), 14);
    EXPECT_GE(plan.iconRect.top(), 10);
    // The icon is as high as one line of text, and the rounding comes after the multiplication.
    // With a line of 13.5, two lines give ceil(27) + 20 = 47, where rounding each line first would
    // give 48.
    EXPECT_EQ(plan.size.height(), std::ceil(plan.iconRect.height() * c.lines) + 20) << "10 above and below";
    // Capsule: the corners are clear, the middle is the material.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
    // One pixel below the middle of the top edge there is no text, only the background. The limit
    // of 200 leaves room for a slightly see-through material.
    EXPECT_GT(qAlpha(image.pixel(image.width() / 2, 1)), 200);
  }

  const ToastPlan cut = ToastPlan::make(longText);
  EXPECT_GT(cut.size.width(), 320) << "a long message takes about the whole width";
  EXPECT_TRUE(cut.lines.back().text.endsWith(QChar(0x2026))) << cut.lines.back().text.toStdString();
  const ToastPlan shortPlan = ToastPlan::make(QStringLiteral("Saved"));
  EXPECT_LT(shortPlan.size.width(), 150) << "as narrow as its content";
}

TEST(ThumbnailPlan, FitsTheImageInto240By160AndKeepsTheRow240Wide) {
  struct Case {
    QSize image;
    QSizeF fitted;
  };
  // The smaller of the two scales wins: 400 × 4000 is held by its height (160 / 4000 = 0.04, so 16
  // × 160), 4000 × 200 by its width (0.06, so 240 × 12). A small picture is enlarged: 120 × 80
  // doubles to 240 × 160.
  for (const Case &c : {Case{{1920, 1080}, {240, 135}}, Case{{400, 4000}, {16, 160}}, Case{{4000, 200}, {240, 12}},
                        Case{{120, 80}, {240, 160}}, Case{{2880, 1800}, {240, 150}}}) {
    SCOPED_TRACE(testing::Message() << c.image.width() << "x" << c.image.height());
    const ThumbnailPlan plan = ThumbnailPlan::make(c.image);
    EXPECT_EQ(plan.size.width(), 260);
    EXPECT_EQ(plan.imageRect.size(), c.fitted);
    // The box runs from 10 to 250 whatever the picture's width, so a picture 16 wide lies between
    // 122 and 138.
    EXPECT_EQ(plan.imageRect.center().x(), 130) << "centred in its box";
    EXPECT_EQ(plan.imageRect.top(), 10);
    EXPECT_EQ(plan.rowRect.width(), 240);
    EXPECT_EQ(plan.rowRect.top(), 10 + c.fitted.height() + 8);
    // The row is measured from its right end: trash spans 228 to 250, so the reveal button has to
    // end at 218. The top is compared with itself, so this line checks only the left edge and the
    // size.
    EXPECT_EQ(plan.trashButton, QRectF(250 - 22, plan.trashButton.top(), 22, 22));
    EXPECT_EQ(plan.revealButton.right() + 10, plan.trashButton.left());
    EXPECT_EQ(plan.copyButton.right() + 10, plan.revealButton.left());
    EXPECT_EQ(plan.captionRect.right() + 20, plan.copyButton.left()) << "spacing on both sides of the flexible space";
    EXPECT_EQ(plan.size.height(), plan.rowRect.bottom() + 10);
  }
}

// Linux's usual faces are wider than the card was drawn for: a caption set narrower to fit
// its room keeps every word, and only one too long for even the narrowest setting is cut.
TEST(CaptionLabelStyle, TheCaptionFitsItsRoomBeforeItIsCut) {
  const ThumbnailPlan plan = ThumbnailPlan::make({1920, 1080});
  const QFont font = ThumbnailPlan::captionFont();
  // The caption shares its rectangle with an icon, so the text gets what the icon and the gap
  // after it leave over.
  const double room = plan.captionRect.width() - CaptionLabelStyle::iconSide(font) - CaptionLabelStyle::spacing;
  for (const char *caption : {"1920 × 1080", "1920 × 1080 · copied", "1920 × 1080 · copied · saved"}) {
    SCOPED_TRACE(caption);
    const CaptionLabelStyle::Title title = CaptionLabelStyle::fittedTitle(plan.captionRect, caption, font);
    EXPECT_EQ(title.text, QString::fromUtf8(caption));
    EXPECT_LE(QFontMetricsF(title.font).horizontalAdvance(title.text), room);
    // The size and the weight must stay as they are, so a caption that needs room may only be
    // narrowed by its stretch.
    EXPECT_EQ(title.font.pixelSize(), 11);
    EXPECT_EQ(title.font.weight(), QFont::Medium);
  }
  const CaptionLabelStyle::Title plain = CaptionLabelStyle::fittedTitle(plan.captionRect, "1920 × 1080", font);
  EXPECT_EQ(plain.font, font) << "a caption that fits keeps the face as it is";
  const QString tooLong = QStringLiteral("Copied to clipboard · Copied to clipboard");
  const CaptionLabelStyle::Title cut = CaptionLabelStyle::fittedTitle(plan.captionRect, tooLong, font);
  EXPECT_TRUE(cut.text.endsWith(QChar(0x2026))) << cut.text.toStdString();
  // Cutting is the last resort: a text that ends in an ellipsis must already be at the narrowest
  // stretch.
  EXPECT_EQ(cut.font.stretch(), CaptionLabelStyle::narrowestStretch);
}

TEST(ThumbnailView, RendersTheCardWithItsButtons) {
  struct Case {
    const char *file;
    QSize image;
  };
  for (const Case &c : {Case{"card-wide.png", {1920, 1080}}, Case{"card-tall.png", {600, 2400}},
                        Case{"card-very-wide.png", {4000, 300}}}) {
    SCOPED_TRACE(c.file);
    ThumbnailView view(picture(c.image), QStringLiteral("1920 × 1080 · copied · saved"), {});
    const QImage image = render(view);
    keep(image, QString::fromLatin1(c.file));
    EXPECT_EQ(image.width(), 260);
    EXPECT_EQ(image.size(), view.plan().size.toSize());
    EXPECT_EQ(view.toolTip(), QStringLiteral("Click to open, or drag into another app"));

    // The image is drawn into its box, and the corners outside the rounded card are clear.
    const QRectF box = view.plan().imageRect;
    // Three quarters across and 30% down misses both the white frame and the diagonal, which is at
    // 75% down there. The pixel therefore shows the plain fill of picture(), whose blue is 200,
    // where white would give 255.
    const QPoint middle = (box.topLeft() + QPointF(box.width() * 0.75, box.height() * 0.3)).toPoint();
    EXPECT_EQ(QColor(image.pixel(middle)).blue(), 200);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);

    const std::vector<std::tuple<ThumbButton *, const char *, const char *, QRectF>> buttons = {
        {view.copyButton(), "doc.on.doc", "Copy", view.plan().copyButton},
        {view.revealButton(), "folder", "Show in Folder", view.plan().revealButton},
        {view.trashButton(), "trash", "Move to Trash", view.plan().trashButton}};
    for (const auto &[button, symbol, help, frame] : buttons) {
      EXPECT_EQ(button->symbol(), QLatin1String(symbol));
      EXPECT_EQ(button->toolTip(), QLatin1String(help));
      // A widget's geometry holds whole numbers, so this also fails if the plan puts a button at a
      // fractional position.
      EXPECT_EQ(QRectF(button->geometry()), frame);
    }
  }
}

TEST(ThumbnailView, ANoticeGetsRoomOfItsOwnUnderTheButtonsAndTheCaptionCanConfirm) {
  const QString caption = QStringLiteral("1920 × 1080 · copied");
  // The two cards differ only in the notice, so any shift in the row or the buttons comes from it.
  ThumbnailView plain(picture({1920, 1080}), caption, {});
  ThumbnailView failed(
      picture({1920, 1080}), caption, {},
      QStringLiteral("Could not save: No space left on device\nKept in ~/.local/share/vistel/Unsaved"));
  const ThumbnailPlan &plan = failed.plan();
  EXPECT_EQ(plan.rowRect, plain.plan().rowRect) << "the rest of the card is where it was";
  EXPECT_EQ(plan.copyButton, plain.plan().copyButton);
  // The line break in the notice separates its two lines. This is an ASSERT because the first line
  // is read right after it.
  ASSERT_EQ(plan.noticeLines.size(), 2U);
  EXPECT_EQ(plan.noticeLines[0], QStringLiteral("Could not save: No space left on device"));
  EXPECT_GE(plan.noticeIcon.top(), plan.rowRect.bottom() + ThumbnailPlan::spacing);
  EXPECT_EQ(plan.size.height(), plan.noticeText.bottom() + ThumbnailPlan::padding);
  EXPECT_TRUE(plain.plan().noticeLines.empty());
  EXPECT_EQ(plain.plan().size.height(), plain.plan().rowRect.bottom() + ThumbnailPlan::padding);
  // A long notice is cut off at the end of its fourth line.
  const ThumbnailPlan longNotice =
      ThumbnailPlan::make({1920, 1080}, ThumbnailPlan::captionFont(), QString(400, QLatin1Char('x')));
  // 400 letters without a space give no place to wrap, so the text has to be broken inside the
  // word to fill the lines.
  EXPECT_EQ(longNotice.noticeLines.size(), size_t(ThumbnailPlan::maxNoticeLines));

  const QImage image = render(failed);
  keep(image, QStringLiteral("card-save-failed.png"));
  EXPECT_EQ(image.size(), plan.size.toSize());
  int orange = 0;
  // The aligned rectangle grows outward to whole pixels, so the icon's partly covered edges are
  // searched too. QRect's bottom() and right() are the last pixels inside, hence the <= in the
  // loops.
  const QRect iconRect = plan.noticeIcon.toAlignedRect();
  for (int y = iconRect.top(); y <= iconRect.bottom(); ++y) {
    for (int x = iconRect.left(); x <= iconRect.right(); ++x) {
      const QColor c(image.pixel(x, y));
      orange += c.red() > 180 && c.blue() < 80 ? 1 : 0;
    }
  }
  EXPECT_GT(orange, 10) << "the orange failure symbol";

  // Kept to show that a confirmation leaves no trace: once it is cleared, the card must be the
  // same pixel for pixel.
  const QImage before = render(plain);
  plain.showConfirmation(QStringLiteral("Copied to clipboard"));
  EXPECT_EQ(plain.shownCaption(), QStringLiteral("Copied to clipboard"));
  EXPECT_NE(render(plain), before);
  plain.clearConfirmation();
  EXPECT_EQ(plain.shownCaption(), caption);
  EXPECT_EQ(render(plain), before);
}

TEST(PeekContainer, IsTwelveWiderThanTheCardAndStartsHidden) {
  // The animations run on this queue's time, which moves only when the test advances it, so each
  // position is checked exactly at the end of its slide.
  FakeMainQueue queue;
  auto *card = new ThumbnailView(picture({1920, 1080}), QStringLiteral("1920 × 1080"), {});
  PeekContainer container(card, card->sizeHint(), queue);
  // 260 for the card and 12 for the gap. A card at x = 272 therefore begins just where the
  // container ends, which hides it.
  EXPECT_EQ(container.width(), 272);
  EXPECT_EQ(container.height(), card->height());
  EXPECT_EQ(container.hostingFrame().x(), 272);
  EXPECT_EQ(card->x(), 272) << "drawn off the visible bounds";
  // At 142 the container shows 272 - 142 = 130 of the card, half of its 260.
  EXPECT_EQ(container.peekingX(), 142);

  container.slideInToPeek();
  queue.advance(PeekContainer::slideInDuration);
  EXPECT_EQ(card->x(), 142);
  container.setOpen(true);
  queue.advance(PeekContainer::openCloseDuration);
  EXPECT_EQ(card->x(), 0);
  const QImage open = render(container);
  keep(open, QStringLiteral("card-open-in-container.png"));
  // The open card covers 0 to 260, so 266 is the middle of the gap that runs to 272.
  EXPECT_EQ(qAlpha(open.pixel(266, open.height() / 2)), 0) << "the 12-point gap at the right edge";
}

TEST(SymbolIcons, EverySymbolTheProgramUsesIsDrawnAndDistinct) {
  const QStringList names = {"rectangle.dashed",
                             "macwindow",
                             "display",
                             "text.viewfinder",
                             "arrow.counterclockwise",
                             "timer",
                             "ellipsis",
                             "clock.arrow.circlepath",
                             "folder",
                             "gearshape",
                             "checkmark.circle.fill",
                             "exclamationmark.circle",
                             "exclamationmark.triangle.fill",
                             "trash.fill",
                             "trash",
                             "doc.on.doc",
                             "qrcode",
                             "camera.fill",
                             "record.circle.fill",
                             "xmark.circle.fill",
                             "folder.fill",
                             "photo.on.rectangle.angled",
                             "doc.on.clipboard.fill",
                             "square.and.arrow.down.fill",
                             "speaker.wave.2.fill",
                             "photo.fill",
                             "cursorarrow",
                             "power"};
  // Each symbol gets a cell of 40: 32 for the drawing and 4 on every side, so the third one starts
  // at x = 84.
  QImage sheet(names.size() * 40, 40, QImage::Format_ARGB32);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  QSet<QByteArray> seen;
  for (int i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i].toStdString());
    EXPECT_TRUE(isKnownSymbol(names[i]));
    const QImage image = symbolPixmap(names[i], 32, Qt::black).toImage().convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        inked += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
      }
    }
    // With whole-number division the limits are 51 and 921 of 1024 pixels, so neither a nearly
    // blank picture nor a solid block passes.
    EXPECT_GT(inked, 32 * 32 / 20) << "visibly drawn";
    EXPECT_LT(inked, 32 * 32 * 9 / 10);
    // This constructor copies the bytes, so what is in the set outlives the image. Rows of 32-bit
    // pixels have no padding, so only real pixels are compared.
    const QByteArray pixels(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    EXPECT_FALSE(seen.contains(pixels)) << "looks like another symbol";
    seen.insert(pixels);
    EXPECT_FALSE(symbolIcon(names[i]).isNull());
    painter.drawImage(i * 40 + 4, 4, image);
  }
  // The painter has to let go of the sheet before it is saved.
  painter.end();
  keep(sheet, QStringLiteral("symbols.png"));
  EXPECT_FALSE(isKnownSymbol(QStringLiteral("no.such.symbol")));
  EXPECT_FALSE(symbolPixmap(QStringLiteral("no.such.symbol"), 16, Qt::black).isNull()) << "a dot, not nothing";
}

TEST(SymbolIcons, PixmapsTakeTheColourAndTheDeviceRatio) {
  const QPixmap pixmap = symbolPixmap(QStringLiteral("checkmark.circle.fill"), 20, QColor(40, 167, 69), 2.0);
  EXPECT_EQ(pixmap.size(), QSize(40, 40));
  EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(20, 20));
  // The image is addressed in device pixels, so (20, 3) is the point (10, 1.5) of the symbol, on
  // the ring at the top. rgb() leaves the alpha out of the comparison.
  const QColor ring = pixmap.toImage().pixelColor(20, 3);
  EXPECT_EQ(ring.rgb(), QColor(40, 167, 69).rgb());
}

} // namespace
