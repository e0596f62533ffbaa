#include "app/Application.h"

#include "platform/Desktop.h"

Application::Application(Desktop &desktop, std::function<void()> terminate)
    : desktop_(desktop), hotKeys_(*desktop.hotKeys), settings_(desktop, hotKeys_), settingsWindow_(desktop, settings_),
      welcomeWindow_(desktop, settings_), hud_(desktop),
      recentMenu_(history_, *desktop.clipboard, *desktop.workspace, hud_), grabber_(*desktop.screenCapture, settings_),
      flash_(desktop), delivery_(desktop, settings_, hud_, history_), textDelivery_(desktop, settings_, hud_),
      coordinator_(desktop, grabber_, captureSteps()),
      delegate_(desktop, settings_, hotKeys_, coordinator_, recentMenu_,
                {[this] { settingsWindow_.show(); }, [this] { welcomeWindow_.show(); }, std::move(terminate)}) {
  recentMenu_.onClear = [this] { delivery_.pruneTemporaryCopies(); };
}

void Application::start() {
  // The recent list starts empty: the copies an earlier run left are no longer needed.
  delivery_.pruneTemporaryCopies();
  delegate_.applicationDidFinishLaunching();
}

CaptureCoordinator::Steps Application::captureSteps() {
  return {
      [this](const QRectF &rect, const QImage &captured) { flash_.show(rect, captured); },
      [this](const QImage &image) { delivery_.deliver(image); },
      [this](const QImage &image, std::function<void()> done) { textDelivery_.recognizeText(image, std::move(done)); },
      [this](const QString &text, const QString &symbol, double duration) { hud_.showToast(text, symbol, duration); },
  };
}
