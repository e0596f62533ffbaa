// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window that takes drops of files, as a file manager or an editor would, and reports
// on stdout:
//   "shown"                  once it is on screen
//   "enter TYPE TYPE …"      when a drag comes over it, with the types it offers
//   "drop URL URL …"         the URLs dropped on it (text/uri-list), once read
// It accepts only drags that offer text/uri-list, and copies. Its app id is the program's
// name; the compositor places and sizes it.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QWidget>
#include <cstdio>

namespace {

void say(const QString &line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

class DropWindow : public QWidget {
public:
  DropWindow() { setAcceptDrops(true); }

protected:
  void paintEvent(QPaintEvent * /*event*/) override {
    QPainter(this).fillRect(rect(), QColor(0x22, 0xaa, 0x55));
    if (!shown_) {
      shown_ = true;
      say(QStringLiteral("shown"));
    }
  }
  void dragEnterEvent(QDragEnterEvent *event) override {
    say(QStringLiteral("enter ") + event->mimeData()->formats().join(QLatin1Char(' ')));
    take(*event);
  }
  void dragMoveEvent(QDragMoveEvent *event) override { take(*event); }
  void dropEvent(QDropEvent *event) override {
    if (!take(*event)) {
      return;
    }
    QStringList urls;
    for (const QUrl &url : event->mimeData()->urls()) {
      urls.append(url.toString(QUrl::FullyEncoded));
    }
    say(QStringLiteral("drop ") + urls.join(QLatin1Char(' ')));
  }

private:
  static bool take(QDropEvent &event) {
    if (!event.mimeData()->hasFormat(QStringLiteral("text/uri-list")) ||
        !event.possibleActions().testFlag(Qt::CopyAction)) {
      event.ignore();
      return false;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return true;
  }

  bool shown_ = false;
};

} // namespace

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  DropWindow window;
  window.setWindowTitle(QStringLiteral("Probe Drop"));
  window.resize(300, 200);
  window.show();
  return QApplication::exec();
}
