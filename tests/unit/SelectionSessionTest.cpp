#include "selection/SelectionSession.h"
#include "fake/FakeDesktop.h"
#include "platform/ModifierFlags.h"
#include "selection/OverlayView.h"
#include "selection/OverlayWindow.h"

#include <gtest/gtest.h>

namespace {

using Mode = SelectionSession::Mode;
using Result = SelectionSession::Result;

class SelectionSessionTest : public ::testing::Test {
protected:
  SelectionSessionTest() {
    fake.screens.add(QRectF(0, 0, 800, 600));
    fake.screens.add(QRectF(800, 100, 640, 480));
    fake.pointer.position = QPointF(100, 100);
  }

  SelectionSession &start(Mode mode, std::optional<QString> title = std::nullopt) {
    session = std::make_unique<SelectionSession>(fake.desktop, mode, std::move(title),
                                                 [this](Result result) { results.push_back(std::move(result)); });
    session->begin();
    return *session;
  }

  void moveTo(const QPointF &point) {
    fake.pointer.position = point;
    fake.queue.advance(SelectionSession::pollInterval);
  }
  bool send(InputEvent::Type type, uint32_t keyCode = 0, bool repeat = false) {
    InputEvent event;
    event.type = type;
    event.key.keyCode = keyCode;
    event.key.isRepeat = repeat;
    event.location = fake.pointer.position;
    return fake.eventMonitor.send(event);
  }
  void drag(const QPointF &from, const QPointF &to) {
    moveTo(from);
    send(InputEvent::leftMouseDown);
    moveTo(to);
    send(InputEvent::leftMouseUp);
  }

  FakeDesktop fake;
  std::unique_ptr<SelectionSession> session;
  std::vector<Result> results;
};

TEST_F(SelectionSessionTest, DragEndsWithTheAreaOnTheMouseDownScreenOnALaterTurn) {
  start(Mode::area);
  EXPECT_EQ(session->windows().size(), 2U);
  drag(QPointF(100.4, 200.6), QPointF(300, 250));
  EXPECT_TRUE(session->isFinished());
  EXPECT_TRUE(session->windows().empty());
  EXPECT_TRUE(results.empty());
  fake.queue.runPending();
  ASSERT_EQ(results.size(), 1U);
  ASSERT_TRUE(results[0].asArea());
  EXPECT_EQ(results[0].asArea()->rect, QRectF(100, 201, 200, 49));
  EXPECT_EQ(results[0].asArea()->screen, fake.screens.list[0]);
}

} // namespace
