// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pins/Pins.h"
#include "annotate/AnnotationEditorWindow.h"
#include "annotate/EditStore.h"
#include "pins/PinWindow.h"

#include "QtPrinters.h"
#include "fake/FakeDesktop.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Pins over the fake desktop: one 1920 × 1080 screen, the pointer in its middle.
class PinsTest : public testing::Test {
protected:
  // Declared before the pins, so it is destroyed after them; they are built on its surfaces,
  // clipboard, screens and pointer.
  FakeDesktop fake;
  std::unique_ptr<Pins> pins;
  int lastClosed = 0;

  void SetUp() override {
    fake.screens.add(QRectF(0, 0, 1920, 1080));
    fake.pointer.position = QPointF(960, 540);
    // Made after the screen and the pointer are set, though both are read again at each pin: a
    // later test changes the scale between two pins.
    pins = std::make_unique<Pins>(
        Pins::Services{fake.surfaces, fake.clipboard, fake.screens, fake.pointer, fake.pictureDecoder});
    pins->onLastClosed = [this] { ++lastClosed; };
  }

  static QImage picture(QSize size, QColor color = Qt::red) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
  }

  // Returns the newest window, which pin() puts at the back of the list. The reference is good
  // only until that pin closes.
  PinWindow &pinned(QSize size) {
    pins->pin(picture(size));
    return *pins->windows().back();
  }

  // The frame as the fake desktop was last told it, with y counted upwards from the bottom of the
  // screen, whereas the mouse helpers count y downwards. `at` throws if the window was given no
  // frame.
  QRectF frameOf(const PinWindow &window) const { return fake.surfaces.frames.at(&window); }

  // The pointer at a toolkit point of the screen, over `window`.
  static void mouse(PinWindow &window, QEvent::Type type, QPointF screenAt, Qt::MouseButtons buttons) {
    const QPointF local = screenAt - QPointF(window.geometry().topLeft());
    // Qt's convention for a move is that no button caused it; the ones held down are in `buttons`.
    // A release is therefore sent with the left button as its cause and none held.
    QMouseEvent event(type, local, local, screenAt, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    // Delivered at once, without an event loop, so the test can look at the frame on its next
    // line.
    QApplication::sendEvent(&window, &event);
  }

  static void wheel(PinWindow &window, QPointF screenAt, int angle, Qt::KeyboardModifiers modifiers) {
    const QPointF local = screenAt - QPointF(window.geometry().topLeft());
    // The angle is in eighths of a degree, and 120 is one notch of an ordinary wheel.
    QWheelEvent event(local, screenAt, QPoint(), QPoint(0, angle), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &event);
  }
};

TEST_F(PinsTest, EachPinOpensCentredAboveTheWindowsAndTheNextOneAStepRightAndDown) {
  PinWindow &first = pinned(QSize(400, 300));
  PinWindow &second = pinned(QSize(400, 300));
  EXPECT_EQ(fake.surfaces.kinds.at(&first), Surfaces::Kind::pin);
  EXPECT_EQ(frameOf(first), QRectF(760, 390, 400, 300));
  // The first pin is centred: 960 − 200 = 760 and 540 − 150 = 390. The second is 24 to the right
  // and 24 lower, which makes y smaller, 366, because y counts upwards.
  EXPECT_EQ(frameOf(second), QRectF(784, 366, 400, 300));
  EXPECT_TRUE(first.isVisible());
  EXPECT_TRUE(second.isVisible());
  EXPECT_EQ(pins->windows().size(), 2U);
}

TEST_F(PinsTest, APinShowsThePicturesPixelsOnTheScreensPixelsAndALargeOneFits) {
  // With two screen pixels to a point, 800 × 600 pixels take 400 × 300 points.
  fake.screens.list.front().backingScaleFactor = 2;
  EXPECT_EQ(frameOf(pinned(QSize(800, 600))).size(), QSizeF(400, 300));
  fake.screens.list.front().backingScaleFactor = 1;
  PinWindow &large = pinned(QSize(3000, 2000));
  // Half size would be 1500 × 1000, which is smaller than the 1920 × 1080 screen, yet a third is
  // expected. A large picture is thus fitted into less than the full screen.
  EXPECT_DOUBLE_EQ(large.plan().zoom(), 1.0 / 3);
  EXPECT_EQ(frameOf(large).size(), QSizeF(1000, 2000.0 / 3));
}

TEST_F(PinsTest, EscapeAndADoubleClickCloseAPinAndTheLastOneSaysSo) {
  // A QPointer becomes null when its window is deleted, so the test can ask afterwards whether the
  // window is really gone.
  QPointer<PinWindow> first = &pinned(QSize(200, 100));
  QPointer<PinWindow> second = &pinned(QSize(200, 100));
  QTest::keyClick(first.data(), Qt::Key_Escape);
  // A closed pin is deleted later, through a posted event. No event loop runs here, so that event
  // has to be sent by hand before looking for the window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(pins->windows().size(), 1U);
  // One pin is still open, so the callback for the last one must not have run yet.
  EXPECT_EQ(lastClosed, 0);
  QTest::mouseDClick(second.data(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(lastClosed, 1);
  EXPECT_TRUE(pins->windows().empty());
}

TEST_F(PinsTest, CtrlCCopiesThePicture) {
  PinWindow &window = pinned(QSize(64, 32));
  QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
  // The clipboard gets the picture itself in its own pixels.
  EXPECT_EQ(fake.clipboard.image.size(), QSize(64, 32));
  EXPECT_EQ(fake.clipboard.image.pixelColor(3, 3), QColor(Qt::red));
}

TEST_F(PinsTest, TheWheelZoomsAroundThePointerAndCtrlWheelFadesOnlyWhereItBlends) {
  // Set before the pin is opened; the second half of the test opens another pin with it off.
  fake.surfaces.compositing = true;
  PinWindow &window = pinned(QSize(400, 300)); // 760,390 in the toolkit's space
  // The pointer is on the top-left corner, whose height counted upwards is 390 + 300 = 690.
  // Zooming keeps that corner, so the bottom edge becomes 690 − 375 = 315.
  wheel(window, QPointF(760, 390), 120, Qt::NoModifier);
  // The top-left corner stays under the pointer; 1.25 × as large.
  EXPECT_EQ(frameOf(window), QRectF(760, 690 - 375, 500, 375));
  wheel(window, QPointF(760, 390), 60, Qt::NoModifier);
  EXPECT_DOUBLE_EQ(window.plan().zoom(), 1.25) << "half a notch waits for the other half";
  // A full notch with Ctrl fades by one whole tenth although half a zoom notch is still waiting.
  // Had the two been added up, −120 + 60 would have been too little for a step.
  wheel(window, QPointF(760, 390), -120, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(window.plan().opacity(), 0.9);
  EXPECT_DOUBLE_EQ(window.plan().zoom(), 1.25);

  fake.surfaces.compositing = false;
  PinWindow &opaque = pinned(QSize(400, 300));
  wheel(opaque, QPointF(800, 400), -120, Qt::ControlModifier);
  // Without compositing the desktop cannot blend the window, so the notch leaves the opacity as it
  // was.
  EXPECT_DOUBLE_EQ(opaque.plan().opacity(), 1);
}

TEST_F(PinsTest, ADragMovesThePinWithThePointer) {
  PinWindow &window = pinned(QSize(400, 300));
  mouse(window, QEvent::MouseButtonPress, QPointF(800, 400), Qt::LeftButton);
  mouse(window, QEvent::MouseMove, QPointF(850, 380), Qt::LeftButton);
  EXPECT_EQ(frameOf(window), QRectF(810, 410, 400, 300)); // right 50, up 20
  // The release moves the pin too, as the pointer may have travelled since the last move. From the
  // press it went 100 left and 100 down: 760 − 100 = 660 and 390 − 100 = 290.
  mouse(window, QEvent::MouseButtonRelease, QPointF(700, 500), Qt::NoButton);
  EXPECT_EQ(frameOf(window), QRectF(660, 290, 400, 300));
  mouse(window, QEvent::MouseMove, QPointF(100, 100), Qt::NoButton);
  EXPECT_EQ(frameOf(window), QRectF(660, 290, 400, 300)) << "released";
}

TEST_F(PinsTest, AFileThatIsNoPictureSaysWhyAndPinsNothing) {
  QTemporaryDir folder;
  const QString text = folder.filePath(QStringLiteral("notes.png"));
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  // One file exists with the wrong content and the other does not exist. Both must come back as a
  // text to show, and neither may leave a window behind.
  for (const QString &path : {text, folder.filePath(QStringLiteral("gone.png"))}) {
    const std::optional<QString> problem = pins->pinFile(path);
    ASSERT_TRUE(problem.has_value()) << path.toStdString();
    EXPECT_FALSE(problem->isEmpty());
  }
  EXPECT_TRUE(pins->windows().empty());
  const QString real = folder.filePath(QStringLiteral("real.png"));
  ASSERT_TRUE(picture(QSize(30, 40)).save(real));
  // No value means success, the reverse of what an optional often says.
  EXPECT_EQ(pins->pinFile(real), std::nullopt);
  ASSERT_EQ(pins->windows().size(), 1U);
  EXPECT_EQ(pins->windows().front()->picture().size(), QSize(30, 40));
}

TEST_F(PinsTest, TheEditorsPinToScreenHandsOverWhatItWouldSave) {
  QTemporaryDir folder;
  // Declared before the editor that uses it, so it outlives the editor.
  EditStore store(folder.filePath(QStringLiteral("edits")), fake.pictureDecoder);
  AnnotationEditorWindow::Opened opened;
  opened.path = folder.filePath(QStringLiteral("shot.png"));
  opened.picture = picture(QSize(120, 80), Qt::white);
  AnnotationEditorWindow editor({fake.queue, fake.preferences, fake.clipboard, fake.vision, fake.imageEncoder,
                                 fake.workspace, fake.surfaces, store, [] { return QString(); }},
                                opened);
  QImage asked;
  editor.onPin = [&asked](const QImage &flattened) { asked = flattened; };
  // The action is looked up by its visible text, so renaming the menu entry makes this test fail
  // at the assertion below.
  const QList<QAction *> actions = editor.findChildren<QAction *>();
  const auto pin = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
    return action->text() == QStringLiteral("Pin to Screen");
  });
  ASSERT_NE(pin, actions.end());
  (*pin)->trigger();
  EXPECT_EQ(asked.size(), QSize(120, 80));
  // Compared with the editor's own flattened picture, so what is handed over cannot differ from
  // what it makes of the marks at that moment.
  EXPECT_EQ(asked, editor.flattened());
}

} // namespace
