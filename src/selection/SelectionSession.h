// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/EventMonitor.h"
#include "platform/MainQueue.h"
#include "platform/ScreenInfo.h"
#include "selection/WindowInfo.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class Cursors;
class HotKeyService;
class InputGrab;
class Pointer;
class ScreenSnapshot;
class Screens;
class Surfaces;
class WindowListService;
class OverlayPool;
struct InputEvent;
struct KeyEvent;
class OverlayWindow;

// One interactive full-screen selection: the user drags out an area of a screen, or
// clicks a window, and may switch between the two with Space. Every screen is covered
// by an overlay while it runs; keyboard and pointer belong to it. It ends exactly once,
// and hands its result to the completion on a later turn of the main queue.
class SelectionSession {
public:
  enum class Mode { area, window };

  // How a session ended.
  class Result {
  public:
    struct Area {
      QRectF rect;       // global points, within screen.frame, at least 4 × 4
      ScreenInfo screen; // the screen where the mouse went down
      // The area's pixels as the screen showed them when the session began, where the
      // desktop shows the screen only as a picture; null where it is read afresh.
      QImage picture;
      bool operator==(const Area &) const = default;
    };
    struct Window {
      WindowInfo info; // as recorded when the session began
      // The window's pixels as the screen under its centre showed them when the session
      // began, where areas are cut from that picture too; null where it is read afresh.
      QImage picture;
      bool operator==(const Window &) const = default;
    };
    struct Cancelled {
      bool operator==(const Cancelled &) const = default;
    };

    static Result area(const QRectF &rect, const ScreenInfo &screen, QImage picture = {}) {
      return Result(Area{rect, screen, std::move(picture)});
    }
    static Result window(const WindowInfo &info, QImage picture = {}) {
      return Result(Window{info, std::move(picture)});
    }
    static Result cancelled() { return Result(Cancelled{}); }

    const Area *asArea() const { return std::get_if<Area>(&value_); }
    const WindowInfo *asWindow() const {
      const auto *window = std::get_if<Window>(&value_);
      return window != nullptr ? &window->info : nullptr;
    }
    // The picked window's pixels from the start, where the session kept them.
    QImage windowPicture() const {
      const auto *window = std::get_if<Window>(&value_);
      return window != nullptr ? window->picture : QImage();
    }
    bool isCancelled() const { return std::holds_alternative<Cancelled>(value_); }
    bool operator==(const Result &) const = default;

  private:
    using Value = std::variant<Area, Window, Cancelled>;
    explicit Result(Value value) : value_(std::move(value)) {}
    Value value_;
  };

  using Completion = std::function<void(Result)>;

  // What a selection needs of the desktop: the screens and their pictures, the windows on
  // them, the pointer and keyboard while it runs, and the cursor it shows.
  struct Services {
    MainQueue &mainQueue;
    Screens &screens;
    Pointer &pointer;
    ScreenSnapshot &screenSnapshot;
    Surfaces &surfaces;
    EventMonitor &eventMonitor;
    InputGrab &inputGrab;
    HotKeyService &hotKeys;
    Cursors &cursors;
    WindowListService &windowList;
  };

  // Shows nothing yet; reads the pointer's location.
  // `overlays` keeps the overlay windows between sessions.
  SelectionSession(Services services, std::shared_ptr<OverlayPool> overlays, Mode mode, std::optional<QString> title,
                   Completion completion);
  // A session is finished before it is dropped; one that is not stops listening quietly.
  ~SelectionSession();
  SelectionSession(const SelectionSession &) = delete;
  SelectionSession &operator=(const SelectionSession &) = delete;

  // Covers the screens and starts the interaction. Called once, right after construction.
  void begin();
  // Ends the session with `result`; only the first call has an effect. The completion
  // runs later on the main queue, after the overlays are gone and input is given back.
  void finish(Result result);

  // What the overlays draw, and what tests look at.
  const std::optional<QString> &title() const { return title_; }
  Mode mode() const { return mode_; }
  const std::optional<QRectF> &selection() const { return selection_; }
  const std::optional<WindowInfo> &hover() const { return hover_; }
  QPointF mouse() const { return mouse_; }
  const std::optional<QPointF> &anchor() const { return anchor_; }
  const std::optional<ScreenInfo> &dragScreen() const { return dragScreen_; }
  bool spaceHeld() const { return spaceHeld_; }
  const std::vector<WindowInfo> &windowList() const { return windowList_; }
  const std::vector<std::unique_ptr<OverlayWindow>> &windows() const { return windows_; }
  bool isFinished() const { return finished_; }

  // Key codes the session reacts to.
  // The smallest area a drag selects, in points on each side.
  static constexpr double minimumSide = 4;
  static constexpr double pollInterval = 1.0 / 60.0;

private:
  bool handle(const InputEvent &event);
  bool isCaptureShortcut(const KeyEvent &key) const;
  void tick();
  // What a poll does with the pointer at `p`.
  void follow(const QPointF &p);
  // Button events carry where they happened: by the time one is handled the pointer may be far on.
  void mouseDown(const QPointF &at);
  void mouseUp(const QPointF &at);
  void toggleMode();
  void refresh();
  void stopListening();
  std::optional<ScreenInfo> screen(const QPointF &point) const;
  // The pixels of `rect` from the picture `on` showed at the start; null where none was kept.
  QImage frozenArea(const QRectF &rect, const ScreenInfo &on) const;
  void resizeSelection(const QPointF &pointer, const QPointF &anchor, const QRectF &frame);
  void moveSelection(const QPointF &pointer, const QPointF &anchor, const QRectF &frame);

  Services services_;
  std::shared_ptr<OverlayPool> overlays_;
  std::optional<QString> title_;
  Mode mode_;
  std::optional<QRectF> selection_;
  std::optional<WindowInfo> hover_;
  QPointF mouse_;
  std::optional<QPointF> anchor_;
  std::optional<ScreenInfo> dragScreen_;
  bool spaceHeld_ = false;
  QPointF lastMouse_;
  std::vector<WindowInfo> windowList_;
  std::vector<std::unique_ptr<OverlayWindow>> windows_;
  // What each screen showed when the session began, by display, where areas are cut from it.
  std::vector<std::pair<uint32_t, QImage>> frozen_;
  std::optional<MonitorToken> monitor_;
  WorkItemRef timer_;
  Completion completion_;
  bool finished_ = false;
  bool inputTaken_ = false;
  // Lets the monitor and timer callbacks see that the session is gone.
  std::shared_ptr<SelectionSession *> self_;
};
