// SPDX-License-Identifier: MIT
// Drives the real window offscreen as a user does with "emoconv FILE": opens a definition list
// lying in a folder of its own (without its images, so that every line is marked), converts it
// into an empty Memo2 and waits until the window is idle, then prints the time of each part and
// the process's peak memory. Each list runs in a process of its own, so that each peak is its
// own: without arguments the benchmark starts itself once per list.
//
//   window_bench                      all lists
//   window_bench distinct|repeated N  one list of N lines
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/definition_list.h"
#include "bench/one_core.h"
#include "ui/unit1.h"

namespace {

/// How many lines the pack of a repeated-text list has: each text is defined lines/50 times.
constexpr std::size_t kPackLines = 50;

double MillisecondsSince(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

/// How long typing a character in the middle of `memo` takes, until the box has repainted: a
/// text block there holds many lines, which the box lays out again.
double KeystrokeMs(QPlainTextEdit& memo) {
  memo.setFocus();
  QTextCursor cursor(memo.document());
  cursor.setPosition(memo.document()->characterCount() / 2);
  memo.setTextCursor(cursor);
  memo.ensureCursorVisible();
  QApplication::processEvents();
  QElapsedTimer timer;
  timer.start();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QCoreApplication::sendEvent(&memo, &press);
  QCoreApplication::sendEvent(&memo, &release);
  QApplication::processEvents();
  return MillisecondsSince(timer);
}

int RunOne(const QString& kind, std::size_t lines) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("list.txt"));
  {
    const std::string list = kind == QStringLiteral("repeated")
                                 ? emoconv::bench::MakeDefinitionList(lines, kPackLines)
                                 : emoconv::bench::MakeDefinitionList(lines);
    std::ofstream(path.toStdString(), std::ios::binary) << list;
  }
  TForm1 form;
  form.show();
  QApplication::processEvents();

  QElapsedTimer timer;
  timer.start();
  QEventLoop until_ended;
  QObject::connect(&form, &TForm1::CommandEnded, &until_ended, &QEventLoop::quit);
  form.OpenFile(path);
  until_ended.exec();
  // Idle: the window has painted what the command left.
  QApplication::processEvents();
  const double total = MillisecondsSince(timer);
  const CommandTimes times = form.LastCommandTimes();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // The first keystroke in Memo1 also drops its marks; the second is as every later one.
  auto* memo1 = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  auto* memo2 = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
  const double first_key = KeystrokeMs(*memo1);
  const double key = std::max(KeystrokeMs(*memo1), KeystrokeMs(*memo2));
  std::printf("%-9s %8zu %8.0f %8.0f %8.0f %8.0f %8.0f %8.0f %8.1f %8.1f   %s\n",
              kind.toUtf8().constData(), lines, times.read + times.show_list, times.convert,
              times.records, times.marks, total, static_cast<double>(usage.ru_maxrss) / 1024.0,
              first_key, key, form.windowTitle().toUtf8().constData());
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() == 3) return RunOne(arguments.at(1), arguments.at(2).toULongLong());

  emoconv::bench::StayOnThisCore();
  std::printf("%-9s %8s %8s %8s %8s %8s %8s %8s %8s %8s   %s\n", "list", "lines", "load ms",
              "conv ms", "recs ms", "marks ms", "total ms", "peak MiB", "1st key", "key ms",
              "title");
  std::fflush(stdout);
  const std::pair<const char*, int> lists[] = {{"distinct", 10000},
                                               {"distinct", 100000},
                                               {"distinct", 300000},
                                               {"repeated", 30000},
                                               {"repeated", 100000}};
  for (const auto& [kind, lines] : lists) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QApplication::applicationFilePath(),
              {QString::fromLatin1(kind), QString::number(lines)});
    if (!run.waitForFinished(-1) || run.exitCode() != 0) return 1;
  }
  return 0;
}
