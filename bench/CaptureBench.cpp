// Full-screen capture of a 3840x2160 screen with screen-like content, from the grab's
// start to the PNG file written, against scrot and maim doing the same on the same
// screen in the same run. Prints medians, sizes and ratios.
//
//   build/bin/vistel_bench_capture [runs]
#include "ScreenContent.h"
#include "capture/ScreenGrabber.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/LoginItemService.h"
#include "platform/MemoryPreferences.h"
#include "platform/linux/FastImageEncoder.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/qt/QtMainQueue.h"
#include "platform/qt/QtScreens.h"
#include "platform/x11/X11ScreenCapture.h"
#include "settings/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

constexpr int width = 3840;
constexpr int height = 2160;

class NoLoginItem : public LoginItemService {
public:
  bool isEnabled() const override { return false; }
  std::optional<QString> registerItem() override { return std::nullopt; }
  std::optional<QString> unregisterItem() override { return std::nullopt; }
};
class NoHotKeys : public HotKeyService {
public:
  void installHandler(Handler /*handler*/) override {}
  std::optional<HotKeyRef> registerHotKey(uint32_t /*keyCode*/, uint32_t /*modifiers*/, HotKeyID /*id*/) override {
    return std::nullopt;
  }
  void unregisterHotKey(HotKeyRef /*ref*/) override {}
};

// A private X server; returns its pid and sets DISPLAY.
pid_t startXvfb() {
  int fds[2];
  if (pipe(fds) != 0) {
    return -1;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-noreset", "-nolisten", "tcp",
           static_cast<char *>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char buffer[32] = {};
  const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
  close(fds[0]);
  if (n <= 0) {
    return -1;
  }
  const std::string display = ":" + std::string(buffer, static_cast<size_t>(n - 1));
  setenv("DISPLAY", display.c_str(), 1);
  return pid;
}

// Shows `image` as the root window's background.
bool showOnRoot(const QImage &image) {
  xcb_connection_t *c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c) != 0) {
    return false;
  }
  xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_pixmap_t pixmap = xcb_generate_id(c);
  xcb_create_pixmap(c, screen->root_depth, pixmap, screen->root, static_cast<uint16_t>(image.width()),
                    static_cast<uint16_t>(image.height()));
  const xcb_gcontext_t gc = xcb_generate_id(c);
  xcb_create_gc(c, gc, pixmap, 0, nullptr);
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int rowsPerRequest =
      std::max(1, static_cast<int>(xcb_get_maximum_request_length(c) * 4 / (rgb.width() * 4)) - 1);
  for (int y = 0; y < rgb.height(); y += rowsPerRequest) {
    const int rows = std::min(rowsPerRequest, rgb.height() - y);
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<uint16_t>(rgb.width()),
                  static_cast<uint16_t>(rows), 0, static_cast<int16_t>(y), 0, screen->root_depth,
                  static_cast<uint32_t>(rows * rgb.width() * 4), rgb.constScanLine(y));
  }
  xcb_change_window_attributes(c, screen->root, XCB_CW_BACK_PIXMAP, &pixmap);
  xcb_clear_area(c, 0, screen->root, 0, 0, 0, 0);
  xcb_free_pixmap(c, pixmap);
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  xcb_disconnect(c);
  return true;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Runs a command to its end; milliseconds, or -1 on failure.
double timeCommand(const QString &program, const QStringList &arguments) {
  QElapsedTimer timer;
  timer.start();
  const int status = QProcess::execute(program, arguments);
  return status == 0 ? timer.nsecsElapsed() / 1e6 : -1;
}

} // namespace

int main(int argc, char **argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
  const pid_t xvfb = startXvfb();
  if (xvfb <= 0) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  int result = 0;
  {
    QGuiApplication app(argc, argv);
    const QImage content = renderScreenContent({width, height});
    if (!showOnRoot(content)) {
      std::fprintf(stderr, "could not show the picture\n");
      kill(xvfb, SIGTERM);
      return 1;
    }
    QTemporaryDir folder;
    QtMainQueue queue;
    X11ScreenCapture service(queue);
    MemoryPreferences preferences;
    NoLoginItem loginItem;
    NoHotKeys hotKeyService;
    HotKeyManager hotKeys(hotKeyService);
    Settings settings(preferences, loginItem, hotKeys);
    ScreenGrabber grabber(service, settings);
    FastImageEncoder encoder;
    LinuxWorkspace workspace;
    const ScreenInfo screen = QtScreens().screens().front();

    std::vector<double> vistel, vistelGrab, vistelJpeg, scrot, maim;
    qint64 vistelBytes = 0, jpegBytes = 0, scrotBytes = 0, maimBytes = 0;
    bool exact = true;
    const bool haveScrot = !QStandardPaths::findExecutable(QStringLiteral("scrot")).isEmpty();
    const bool haveMaim = !QStandardPaths::findExecutable(QStringLiteral("maim")).isEmpty();
    for (int i = 0; i < runs; ++i) {
      // Vistel: grab, encode, write a new file.
      QElapsedTimer timer;
      timer.start();
      QEventLoop loop;
      QImage grabbed;
      double grabMs = 0;
      grabber.captureArea(screen.frame, screen, [&](GrabResult r) {
        grabMs = timer.nsecsElapsed() / 1e6;
        if (auto *image = std::get_if<QImage>(&r)) {
          grabbed = *image;
        }
        loop.quit();
      });
      loop.exec();
      const auto png = encoder.png(grabbed);
      const QString path = folder.filePath(QStringLiteral("vistel-%1.png").arg(i));
      const bool written = png && workspace.writeNewFile(path, *png).status == Workspace::WriteResult::Status::written;
      vistel.push_back(timer.nsecsElapsed() / 1e6);
      vistelGrab.push_back(grabMs);
      if (!written) {
        std::fprintf(stderr, "Vistel could not write %s\n", qPrintable(path));
        result = 1;
      }
      vistelBytes = QFileInfo(path).size();
      if (i == 0) {
        exact = QImage(path).convertToFormat(QImage::Format_RGB32) == content;
      }
      timer.restart();
      const auto jpeg = encoder.jpeg(grabbed, 0.92);
      vistelJpeg.push_back(timer.nsecsElapsed() / 1e6);
      jpegBytes = jpeg ? jpeg->size() : 0;

      if (haveScrot) {
        const QString out = folder.filePath(QStringLiteral("scrot-%1.png").arg(i));
        scrot.push_back(timeCommand(QStringLiteral("scrot"), {QStringLiteral("-o"), out}));
        scrotBytes = QFileInfo(out).size();
      }
      if (haveMaim) {
        const QString out = folder.filePath(QStringLiteral("maim-%1.png").arg(i));
        maim.push_back(timeCommand(QStringLiteral("maim"), {QStringLiteral("-u"), out}));
        maimBytes = QFileInfo(out).size();
      }
    }
    const double v = median(vistel);
    std::printf("Full screen %dx%d, %d runs, medians (grab start to PNG file written)\n", width, height, runs);
    std::printf("  vistel   %7.1f ms  %6lld KiB  (grab %.1f ms; pixels exact: %s)\n", v,
                static_cast<long long>(vistelBytes / 1024), median(vistelGrab), exact ? "yes" : "NO");
    std::printf("  vistel JPEG q0.92 encode %6.1f ms  %6lld KiB\n", median(vistelJpeg),
                static_cast<long long>(jpegBytes / 1024));
    if (haveScrot) {
      std::printf("  scrot    %7.1f ms  %6lld KiB   time ratio vistel/scrot %.2f, size ratio %.2f\n", median(scrot),
                  static_cast<long long>(scrotBytes / 1024), v / median(scrot),
                  double(vistelBytes) / double(std::max<qint64>(1, scrotBytes)));
    }
    if (haveMaim) {
      std::printf("  maim -u  %7.1f ms  %6lld KiB   time ratio vistel/maim  %.2f, size ratio %.2f\n", median(maim),
                  static_cast<long long>(maimBytes / 1024), v / median(maim),
                  double(vistelBytes) / double(std::max<qint64>(1, maimBytes)));
    }
    if (!exact) {
      result = 1;
    }
  }
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  return result;
}
