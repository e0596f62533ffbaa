// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor saving a 4K capture again and again, for bench/save-under-kill to kill at random:
//
//   vistel_bench_save_loop save DIR    opens DIR/shot.png (made the first time) as the editor
//                                      does, with its kept marks, then adds a box and saves
//                                      (what Ctrl+S runs) until killed; "ready" once open,
//                                      "saved" after each save
//   vistel_bench_save_loop check DIR   after a kill: "whole" or "half-written" for the picture,
//                                      "kept" or "lost" for its original (marks on it but no
//                                      original of the first picture under them), "plain"
//                                      when it was never saved with marks
//
// The real file writing, edit store, PNG encoder and decoder; the rest of the desktop is the
// tests' fake (offscreen, no display needed).
#include "ScreenContent.h"
#include "annotate/AnnotationEditors.h"
#include "annotate/EditStore.h"
#include "fake/FakeDesktop.h"
#include "platform/linux/FastImageEncoder.h"
#include "platform/linux/FastPngDecoder.h"
#include "platform/linux/LinuxWorkspace.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cstdio>

namespace {

QByteArray contents(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int save(const QString &dir) {
  const QString picture = dir + QStringLiteral("/shot.png");
  const QString first = dir + QStringLiteral("/first.png");
  FastImageEncoder encoder;
  if (!QFile::exists(picture)) {
    const std::optional<QByteArray> png = encoder.png(renderScreenContent(QSize(3840, 2160)));
    QFile out(first);
    if (!png || !out.open(QIODevice::WriteOnly) || out.write(*png) != png->size() || !out.flush() ||
        !QFile::copy(first, picture)) {
      std::fprintf(stderr, "cannot write the first picture in %s\n", qPrintable(dir));
      return 2;
    }
  }
  FakeDesktop fake;
  LinuxWorkspace workspace;
  FastPngDecoder decoder;
  EditStore store(dir + QStringLiteral("/edits"), decoder);
  AnnotationEditors editors({{fake.queue, fake.preferences, fake.clipboard, fake.vision, encoder, workspace,
                              fake.surfaces, store, [] { return QString(); }},
                             fake.screens,
                             fake.pointer,
                             decoder});
  if (const std::optional<QString> problem = editors.open(picture)) {
    std::fprintf(stderr, "%s\n", qPrintable(*problem));
    return 2;
  }
  AnnotationEditorWindow *window = editors.editorFor(picture);
  std::printf("ready\n");
  std::fflush(stdout);
  for (int n = 0;; ++n) {
    Annotation box;
    box.kind = &Marks::rectangle();
    box.points = {QPointF(40 + n % 50 * 70, 40), QPointF(100 + n % 50 * 70, 400)};
    window->document().add(box);
    if (!window->save()) {
      std::fprintf(stderr, "%s\n", qPrintable(window->notice()));
      return 1;
    }
    std::printf("saved\n");
    std::fflush(stdout);
  }
}

int check(const QString &dir) {
  const QByteArray bytes = contents(dir + QStringLiteral("/shot.png"));
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  const QImage shown = reader.read();
  const bool whole = !shown.isNull() && shown.size() == QSize(3840, 2160) && bytes.endsWith("IEND\xae\x42\x60\x82");
  std::printf("%s ", whole ? "whole" : "half-written");
  if (bytes == contents(dir + QStringLiteral("/first.png"))) {
    std::printf("plain\n");
    return 0;
  }
  FastPngDecoder decoder;
  EditStore store(dir + QStringLiteral("/edits"), decoder);
  const EditStore::Lookup lookup = store.find(dir + QStringLiteral("/shot.png"), bytes);
  const QImage first = QImage::fromData(contents(dir + QStringLiteral("/first.png")), "PNG");
  const bool kept = lookup.entry && lookup.entry->original.convertToFormat(QImage::Format_RGB32) ==
                                        first.convertToFormat(QImage::Format_RGB32);
  std::printf("%s\n", kept ? "kept" : "lost");
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() == 3 && arguments.at(1) == QLatin1String("save")) {
    return save(arguments.at(2));
  }
  if (arguments.size() == 3 && arguments.at(1) == QLatin1String("check")) {
    return check(arguments.at(2));
  }
  std::fprintf(stderr, "usage: vistel_bench_save_loop save|check DIR\n");
  return 2;
}
