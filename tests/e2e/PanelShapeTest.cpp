// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The toast and the card on a real X server show nothing outside their rounded shapes in
// any state, at scale 1 and 2, with and without a compositing manager: the desktop
// behind them shows through (a shaped window without a manager, translucency with one),
// and under a manager their shadows show below them.
#include "XSession.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

struct Setup {
  const char *name;
  int scale;
  bool compositor;
};

void PrintTo(const Setup &setup, std::ostream *os) {
  *os << setup.name;
}

// What the probe reports when it holds a state (X11 pixels).
struct Held {
  QRect shape;   // the rounded shape's rectangle
  QRect visible; // the part of it on show
  QRect window;  // the panel
  double radius = 0;
  QRect button; // the card's Copy button
};

QRect readRect(std::istream &in) {
  int x = 0, y = 0, w = 0, h = 0;
  in >> x >> y >> w >> h;
  return {x, y, w, h};
}

std::optional<Held> held(const ChildProcess &probe, const std::string &state) {
  const std::string marker = "held " + state + " ";
  if (!probe.waitForOutput(marker, std::chrono::seconds(30))) {
    return std::nullopt;
  }
  const std::string out = probe.stdoutText();
  std::istringstream line(out.substr(out.find(marker) + marker.size()));
  Held result;
  std::string word;
  line >> word;
  result.shape = readRect(line);
  line >> word;
  result.visible = readRect(line);
  line >> word;
  result.window = readRect(line);
  line >> word >> result.radius >> word;
  result.button = readRect(line);
  return result;
}

// A backdrop where every pixel differs from its neighbours, far from black and from
// the panels' light material.
QImage backdropPattern(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      line[x] = qRgb(60 + (x * 7 + y * 3) % 90, 140 + (x * 5 + y) % 90, 80 + (y * 11 + x) % 90);
    }
  }
  return image;
}

// Under a compositing manager a pixel outside the shape may lie in the shadow: the
// backdrop darkened by at most the shadow's 25 %, never lighter, never another colour.
bool shadowed(QRgb pixel, QRgb backdrop) {
  const auto channel = [](int p, int b) { return p <= b + 3 && p >= b * 0.7 - 3; };
  return channel(qRed(pixel), qRed(backdrop)) && channel(qGreen(pixel), qGreen(backdrop)) &&
         channel(qBlue(pixel), qBlue(backdrop));
}

class PanelShape : public ::testing::TestWithParam<Setup> {
protected:
  static XSession::Options options() {
    XSession::Options o;
    o.windowManager = true;
    o.compositor = GetParam().compositor;
    o.dpi = GetParam().scale == 2 ? 192 : 0;
    return o;
  }

  void SetUp() override {
    const std::string path = session.directory() + "/backdrop.png";
    ASSERT_TRUE(backdropPattern(1280, 800).save(QString::fromStdString(path)));
    ChildProcess &picture = session.start({XSession::binary("probe_picture"), "--image", path});
    ASSERT_TRUE(picture.waitForOutput("shown"));
    ASSERT_TRUE(session.mouseMove(40, 40));
    // The desktop as it is before any panel, once it holds still.
    QImage previous;
    ASSERT_TRUE(waitUntil([&] {
      reference = session.grabRoot();
      const bool still = !previous.isNull() && reference == previous && QColor(reference.pixel(640, 400)).green() > 100;
      previous = reference;
      return still;
    }));
  }

  // Every pixel of the panel window outside its rounded shape: wholly outside the part
  // on show, or in a corner of the shape beyond its rounding.
  static std::vector<QPoint> outsideShape(const Held &h, const QRect &screen) {
    const int corner = int(std::floor(h.radius * (1 - 1 / std::sqrt(2.0)))) - 1;
    std::vector<QRect> corners;
    for (const QPoint &c :
         {h.shape.topLeft(), h.shape.topRight() - QPoint(corner - 1, 0), h.shape.bottomLeft() - QPoint(0, corner - 1),
          h.shape.bottomRight() - QPoint(corner - 1, corner - 1)}) {
      const QRect square(c, QSize(corner, corner));
      if (h.visible.contains(square)) {
        corners.push_back(square);
      }
    }
    std::vector<QPoint> points;
    const QRect window = h.window.intersected(screen);
    for (int y = window.top(); y <= window.bottom(); ++y) {
      for (int x = window.left(); x <= window.right(); ++x) {
        const QPoint p(x, y);
        const bool inCorner =
            std::any_of(corners.begin(), corners.end(), [&](const QRect &r) { return r.contains(p); });
        if (!h.visible.contains(p) || inCorner) {
          points.push_back(p);
        }
      }
    }
    return points;
  }

  // Waits until the panel is on screen in the held state with the desktop untouched
  // outside its shape (and, at rest under a manager, its shadow below it).
  void expectOnlyTheShape(const std::string &state, const Held &h, bool atRest) {
    SCOPED_TRACE(state);
    const QRect screen = reference.rect();
    const std::vector<QPoint> outside = outsideShape(h, screen);
    ASSERT_GT(outside.size(), 100U);
    const bool compositor = GetParam().compositor;
    std::string problem;
    QImage shot;
    const bool clean = waitUntil(
        [&] {
          shot = session.grabRoot();
          if (shot.isNull()) {
            problem = "no picture of the screen";
            return false;
          }
          const QPoint middle = h.visible.center();
          if (shot.pixel(middle) == reference.pixel(middle)) {
            problem = "the panel is not on screen";
            return false;
          }
          for (const QPoint &p : outside) {
            const QRgb pixel = shot.pixel(p);
            const QRgb behind = reference.pixel(p);
            if (compositor ? !shadowed(pixel, behind) : pixel != behind) {
              std::ostringstream text;
              text << "at " << p.x() << "," << p.y() << " the screen shows " << QColor(pixel).name().toStdString()
                   << " over the desktop's " << QColor(behind).name().toStdString();
              problem = text.str();
              return false;
            }
          }
          if (compositor && atRest) {
            // Just below the middle of the shape: darker than the desktop.
            const int x = h.visible.center().x();
            double darkening = 0;
            const int rows = 4 * GetParam().scale;
            for (int y = h.visible.bottom() + 1 + GetParam().scale; y < h.visible.bottom() + 1 + rows; ++y) {
              darkening += 1 - double(qGreen(shot.pixel(x, y))) / qGreen(reference.pixel(x, y));
            }
            if (darkening / rows < 0.05) {
              problem = "no shadow below the panel";
              return false;
            }
          }
          return true;
        },
        std::chrono::seconds(10));
    if (!clean) {
      std::filesystem::create_directories(VISTEL_TEST_ARTIFACTS);
      const std::string name =
          std::string(VISTEL_TEST_ARTIFACTS "/e2e-shape-") + GetParam().name + "-" + state + ".png";
      shot.copy(h.window.adjusted(-20, -20, 20, 20)).save(QString::fromStdString(name));
      ADD_FAILURE() << problem << " (the screen around the panel: " << name << ")";
    }
  }

  XSession session{options()};
  QImage reference;
};

TEST_P(PanelShape, CardShowsTheDesktopOutsideItsRoundedShapeInEveryState) {
  ChildProcess &probe = session.start({XSession::binary("probe_feedback"), "--card", "1600,900", "--hold",
                                       "sliding-in,peeking,opening,open,hovered,closing,leaving"});
  const int scale = GetParam().scale;
  struct Step {
    const char *state;
    bool atRest;
    std::function<void(const Held &)> then; // what the user does next
  };
  const std::vector<Step> steps = {
      {"sliding-in", false, {}},
      {"peeking", true,
       [&](const Held &h) {
         // Onto the peeking half, wherever the bobbing has the card.
         session.mouseMove(h.visible.x() + 7 * scale + h.shape.width() / 4, h.visible.center().y());
       }},
      {"opening", false, {}},
      {"open", true, [&](const Held &h) { session.mouseMove(h.button.center().x(), h.button.center().y()); }},
      {"hovered", true, [&](const Held &) { session.mouseMove(40, 40); }},
      {"closing", false, {}},
      {"leaving", false, {}},
  };
  for (const Step &step : steps) {
    const auto h = held(probe, step.state);
    ASSERT_TRUE(h) << "never " << step.state << "\n" << probe.stdoutText() << probe.stderrText();
    expectOnlyTheShape(step.state, *h, step.atRest);
    probe.signal(SIGUSR1);
    if (step.then) {
      step.then(*h);
    }
  }
  EXPECT_TRUE(probe.waitForOutput("dismissed", std::chrono::seconds(10)));
}

TEST_P(PanelShape, ToastShowsTheDesktopOutsideItsCapsuleInEveryState) {
  ChildProcess &probe = session.start({XSession::binary("probe_feedback"), "--toast", "Copied to clipboard",
                                       "--duration", "1", "--hold", "fading-in,shown,fading-out"});
  for (const auto &[state, atRest] :
       std::vector<std::pair<const char *, bool>>{{"fading-in", false}, {"shown", true}, {"fading-out", false}}) {
    const auto h = held(probe, state);
    ASSERT_TRUE(h) << "never " << state << "\n" << probe.stdoutText() << probe.stderrText();
    expectOnlyTheShape(state, *h, atRest);
    probe.signal(SIGUSR1);
  }
  EXPECT_TRUE(probe.waitForOutput("dismissed", std::chrono::seconds(10)));
}

INSTANTIATE_TEST_SUITE_P(ScalesAndCompositors, PanelShape,
                         ::testing::Values(Setup{"scale1", 1, false}, Setup{"scale2", 2, false},
                                           Setup{"scale1_picom", 1, true}, Setup{"scale2_picom", 2, true}),
                         [](const ::testing::TestParamInfo<Setup> &setup) { return std::string(setup.param.name); });

} // namespace
