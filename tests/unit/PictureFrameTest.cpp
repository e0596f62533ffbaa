// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/AnnotationCodec.h"
#include "annotate/AnnotationDocument.h"
#include "annotate/Flattener.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A 40 × 20 white picture with one red pixel near its top-left corner.
QImage marked() {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  // Three pixels from the left and one from the top: being off centre by different amounts, it
  // lands in a different place for each turn and flip in the table below.
  image.setPixel(3, 1, qRgb(255, 0, 0));
  return image;
}

struct FrameCase {
  const char *name;
  // Holds a pointer to a member function such as &PictureFrame::turnedRight as well as a lambda.
  // In the first case the frame passed in becomes the object the method is called on.
  std::function<PictureFrame(const PictureFrame &)> change;
  QSize size;
  QPoint red; // where the red pixel is afterwards
};

class FrameChange : public testing::TestWithParam<FrameCase> {};

// Checks one frame in three ways that must agree: on the pixels, on the transform alone, and on a
// document whose marks move with the picture. If they disagreed, a redaction could slide off what
// it is meant to hide.
TEST_P(FrameChange, TurnsAndFramesThePictureAndItsMarksTogether) {
  const FrameCase &c = GetParam();
  const PictureFrame frame = c.change(PictureFrame());
  const QImage framed = frame.apply(marked());
  // Checked first, because reading a pixel outside the picture gives no usable colour.
  ASSERT_EQ(framed.size(), c.size);
  EXPECT_EQ(framed.pixel(c.red), qRgb(255, 0, 0));
  // A pixel's centre must map to a pixel's centre. For a right turn (3.5, 1.5) becomes (20 − 1.5,
  // 3.5) = (18.5, 3.5), the centre of pixel (18, 3). The size passed in is that of the picture
  // before the frame.
  EXPECT_EQ(frame.transformFor(QSize(40, 20)).map(QPointF(3.5, 1.5)), QPointF(c.red) + QPointF(0.5, 0.5));

  // A mark on the red pixel stays on it; undo puts both back.
  AnnotationDocument document(QSize(40, 20));
  Annotation box;
  box.kind = &Marks::redact();
  box.color = Qt::black;
  // From corner (3, 1) to corner (4, 2) the box covers exactly the one red pixel.
  box.points = {{3, 1}, {4, 2}};
  document.add(box);
  // The crop is set before the state is kept, so undoing the frame has to bring back the crop as
  // well as the mark.
  document.setCrop(QRect(0, 0, 10, 5));
  const AnnotationDocument::State before = document.state();
  document.setFrame(frame);
  EXPECT_EQ(document.pictureSize(), c.size);
  EXPECT_EQ(document.objects().front().spannedRect(), QRectF(c.red, QSizeF(1, 1)));
  // The flattener gets the unframed picture and a document of the unframed size; the frame travels
  // inside the state. The crop is cleared in that copy because cropping would shift the origin,
  // and `c.red` counts from the corner of the whole framed picture.
  const QImage flat = Flattener::flatten(marked(), AnnotationDocument(QSize(40, 20), [&] {
                                           AnnotationDocument::State state = document.state();
                                           state.crop.reset();
                                           return state;
                                         }()));
  EXPECT_EQ(flat.pixel(c.red), qRgb(0, 0, 0)) << "the redaction covers the red pixel";
  // Writing and reading the state back must lose nothing, the frame included. The decoder is given
  // the size before the frame, as the document was.
  const std::optional<AnnotationDocument::State> read =
      AnnotationCodec::decode(AnnotationCodec::encode(document.state()), QSize(40, 20));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, document.state());
  // One undo is enough, so setting the frame is a single step even though it moves the mark and
  // the crop too.
  document.undo();
  EXPECT_EQ(document.state(), before);
}

// Five pixels go on each side: 40 × 20 becomes 50 × 30, and the red pixel moves from (3, 1) to (8,
// 6).
PictureFrame withMargin(const PictureFrame &frame) {
  PictureFrame next = frame;
  next.margin = 5;
  next.marginColor = Qt::blue;
  return next;
}

// Where the red pixel (3, 1) goes: a right turn gives (19 − y, x) = (18, 3), a left turn (y, 39 −
// x) = (1, 36). Flipping gives 39 − 3 = 36 across or 19 − 1 = 18 down. A right turn followed by a
// flip mirrors within the new width of 20, so 19 − 18 = 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameChange,
    testing::Values(FrameCase{"turned right", &PictureFrame::turnedRight, {20, 40}, {18, 3}},
                    FrameCase{"turned left", &PictureFrame::turnedLeft, {20, 40}, {1, 36}},
                    FrameCase{"flipped horizontally", &PictureFrame::flippedHorizontally, {40, 20}, {36, 1}},
                    FrameCase{"flipped vertically", &PictureFrame::flippedVertically, {40, 20}, {3, 18}},
                    FrameCase{"turned right then flipped",
                              [](const PictureFrame &f) { return f.turnedRight().flippedHorizontally(); },
                              {20, 40},
                              {1, 3}},
                    FrameCase{"with a margin", withMargin, {50, 30}, {8, 6}},
                    FrameCase{"with a shadow",
                              [](const PictureFrame &f) {
                                PictureFrame next = f;
                                next.shadow = true;
                                return next;
                              },
                              {40 + 2 * PictureFrame::shadowRoom, 20 + 2 * PictureFrame::shadowRoom},
                              {3 + PictureFrame::shadowRoom, 1 + PictureFrame::shadowRoom}}),
    [](const testing::TestParamInfo<FrameCase> &param) {
      std::string name = param.param.name;
      // gtest allows no spaces in the name of a parameterized test.
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(PictureFrame, FourTurnsOrTwoFlipsAreNoFrameAndAMarginIsItsColour) {
  PictureFrame frame;
  for (int i = 0; i < 4; ++i) {
    frame = frame.turnedRight();
  }
  EXPECT_TRUE(frame.isPlain());
  EXPECT_TRUE(PictureFrame().flippedVertically().flippedVertically().isPlain());
  // Both flips send (x, y) to (39 − x, 19 − y), which is half a turn. The two frames must compare
  // equal, so one arrangement has one representation however it was reached.
  EXPECT_EQ(PictureFrame().flippedHorizontally().flippedVertically(), PictureFrame().turnedRight().turnedRight());
  const QImage framed = withMargin(PictureFrame()).apply(marked());
  EXPECT_EQ(framed.pixel(0, 0), qRgb(0, 0, 255));
  // With a margin of 5 the picture fills columns 5 to 44 and rows 5 to 24, so this is its first
  // pixel, while (49, 29) is the last one of the margin.
  EXPECT_EQ(framed.pixel(5, 5), qRgb(255, 255, 255));
  EXPECT_EQ(framed.pixel(49, 29), qRgb(0, 0, 255));
}

TEST(PictureFrame, AShadowDarkensTheRoomBelowThePictureSoftly) {
  PictureFrame frame;
  frame.shadow = true;
  const QImage framed = frame.apply(marked());
  const int below = PictureFrame::shadowRoom + 20 + 4; // just under the picture's lower edge
  const int middle = PictureFrame::shadowRoom + 20;
  EXPECT_LT(qGray(framed.pixel(middle, below)), 250);
  // The shadow must fade with distance: twelve rows further down is lighter. That row is
  // shadowRoom + 36 in a picture 20 + 2 × shadowRoom high, so the room has to be more than 16 for
  // it to lie inside.
  EXPECT_LT(qGray(framed.pixel(middle, below)), qGray(framed.pixel(middle, below + 12)));
  EXPECT_EQ(framed.pixel(0, 0), qRgb(255, 255, 255));
}

} // namespace
