// SPDX-License-Identifier: MIT
// Drives the real window offscreen as a user does with "emoconv FILE": opens a definition list
// lying in a folder of its own (without its images, so that every line is marked), converts it
// into an empty Memo2 and waits until the window is idle, then prints the time of each part and
// the process's peak memory. Each list runs in a process of its own, so that each peak is its
// own: without arguments the benchmark starts itself once per list.
//
// A pack opens the same way: "pack N" is a Pidgin theme of N emoticons (two texts each, every
// picture its own GIF) in a .tar.gz, whose pictures the window copies out to show them.
//
// Saving is measured apart: Memo2 filled with N record lines as the window holds them, saved
// through the Save button, with how long the window left a 10 ms timer waiting meanwhile.
//
//   window_bench                      all lists, and the saves
//   window_bench distinct|repeated N  one list of N lines
//   window_bench pack N               a packed theme of N emoticons
//   window_bench save N               a save of N record lines
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/definition_list.h"
#include "bench/one_core.h"
#include "packs/output/pack_archive.h"
#include "ui/command_runner.h"
#include "ui/process_memory.h"
#include "ui/sliced_append.h"
#include "ui/text_codec.h"
#include "ui/unit1.h"

namespace {

/// How many lines the pack of a repeated-text list has: each text is defined lines/50 times.
constexpr std::size_t kPackLines = 50;

double MillisecondsSince(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

/// How long a command of `form` spent in each of its phases, in milliseconds of the window's
/// clock, from the moment it is made until the command ends.
class PhaseTimes {
 public:
  using Phase = CommandRunner::Phase;

  explicit PhaseTimes(TForm1& form) {
    lap_.start();
    QObject::connect(form.findChild<CommandRunner*>(), &CommandRunner::PhaseChanged,
                     [this](Phase phase) {
                       ms_[phase_] += static_cast<double>(lap_.nsecsElapsed()) / 1e6;
                       lap_.restart();
                       phase_ = phase;
                     });
  }

  double operator[](Phase phase) const {
    const auto found = ms_.find(phase);
    return found == ms_.end() ? 0 : found->second;
  }

 private:
  QElapsedTimer lap_;
  Phase phase_ = Phase::kIdle;
  std::map<Phase, double> ms_;
};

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
  QString path = folder.filePath(QStringLiteral("list.txt"));
  if (kind == QStringLiteral("pack")) {
    // The smallest GIF, told apart by one byte of its palette.
    std::vector<emoconv::WrittenFile> files;
    std::string theme = "Name=Bench\nDescription=Bench\nAuthor=Bench\n\n[default]\n";
    for (std::size_t i = 0; i < lines; ++i) {
      const std::string name = "p" + std::to_string(i) + ".gif";
      std::string gif(
          "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
          "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
          "\x00\x02\x02D\x01\x00;",
          43);
      gif[13] = static_cast<char>(i & 0xFF);
      files.push_back({"bench/" + name, std::move(gif)});
      theme += name + " :a" + std::to_string(i) + ": :b" + std::to_string(i) + ":\n";
    }
    files.push_back({"bench/theme", theme});
    std::string bytes;
    std::string error;
    if (!emoconv::MakeArchive(files, emoconv::ArchiveKind::kTarGz, 0, bytes, error)) return 1;
    path = folder.filePath(QStringLiteral("bench.tar.gz"));
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
  } else {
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
  const PhaseTimes times(form);
  QEventLoop until_ended;
  QObject::connect(&form, &TForm1::CommandEnded, &until_ended, &QEventLoop::quit);
  form.OpenFile(path);
  until_ended.exec();
  // Idle: the window has painted what the command left.
  QApplication::processEvents();
  const double total = MillisecondsSince(timer);
  using Phase = CommandRunner::Phase;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // The first keystroke in Memo1 also drops its marks; the second is as every later one.
  auto* memo1 = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  auto* memo2 = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
  const double first_key = KeystrokeMs(*memo1);
  const double key = std::max(KeystrokeMs(*memo1), KeystrokeMs(*memo2));
  std::printf("%-9s %8zu %8.0f %8.0f %8.0f %8.0f %8.0f %8.0f %8.1f %8.1f   %s\n",
              kind.toUtf8().constData(), lines,
              times[Phase::kReading] + times[Phase::kFillingMemo1], times[Phase::kConverting],
              times[Phase::kAppendingRecords], times[Phase::kMarking], total,
              static_cast<double>(usage.ru_maxrss) / 1024.0, first_key, key,
              form.windowTitle().toUtf8().constData());
  return 0;
}

/// A save dialog that names one file.
class FixedSaveDialog : public FileDialog {
 public:
  explicit FixedSaveDialog(QString path) { FileName = std::move(path); }
  bool Execute(QWidget*) override { return true; }
};

int RunSave(std::size_t lines) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("saved.lst"));
  WindowSeams seams;
  seams.save_dialog = std::make_unique<FixedSaveDialog>(path);
  TForm1 form(std::move(seams));
  form.show();
  {
    std::string records;
    records.reserve(lines * 10);
    for (std::size_t i = 0; records.size() < lines * 10; i += 3) {
      const std::string n = std::to_string(i / 3);
      records += "-1\r\n:" + n + ")\r\nsmile" + n + ".gif\r\n";
    }
    auto* memo2 = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
    SlicedAppend fill(*memo2->document(), DecodeRecords(records));
    while (!fill.AppendSlice(std::chrono::milliseconds(1000))) {
    }
  }
  QApplication::processEvents();

  QElapsedTimer timer;
  QElapsedTimer since_last;
  qint64 longest_wait = 0;
  QTimer ticker;
  ticker.setInterval(10);
  QObject::connect(&ticker, &QTimer::timeout,
                   [&] { longest_wait = std::max(longest_wait, since_last.restart()); });
  timer.start();
  since_last.start();
  ticker.start();
  QEventLoop until_ended;
  QObject::connect(&form, &TForm1::CommandEnded, &until_ended, &QEventLoop::quit);
  form.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
  const double started = MillisecondsSince(timer);
  until_ended.exec();
  const double total = MillisecondsSince(timer);
  ticker.stop();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "save %10zu lines %8.1f MB: %6.0f ms on the window's thread, %6.0f ms in all, "
      "longest wait of a 10 ms timer %4lld ms, peak %6.0f MiB\n",
      lines, static_cast<double>(QFileInfo(path).size()) / 1e6, started, total,
      static_cast<long long>(longest_wait), static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  MapLargeBuffersApart();  // as the window's own main does
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() == 3 && arguments.at(1) == QStringLiteral("save")) {
    return RunSave(arguments.at(2).toULongLong());
  }
  if (arguments.size() == 3) return RunOne(arguments.at(1), arguments.at(2).toULongLong());

  emoconv::bench::StayOnThisCore();
  std::printf("%-9s %8s %8s %8s %8s %8s %8s %8s %8s %8s   %s\n", "list", "lines", "load ms",
              "conv ms", "recs ms", "marks ms", "total ms", "peak MiB", "1st key", "key ms",
              "title");
  std::fflush(stdout);
  const std::pair<const char*, int> lists[] = {
      {"distinct", 10000}, {"distinct", 100000}, {"distinct", 300000},  {"distinct", 1000000},
      {"repeated", 30000}, {"repeated", 100000}, {"repeated", 1000000}, {"pack", 10000}};
  for (const auto& [kind, lines] : lists) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QApplication::applicationFilePath(),
              {QString::fromLatin1(kind), QString::number(lines)});
    if (!run.waitForFinished(-1) || run.exitCode() != 0) return 1;
  }
  for (const int lines : {1000000, 13500000}) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QApplication::applicationFilePath(),
              {QStringLiteral("save"), QString::number(lines)});
    if (!run.waitForFinished(-1) || run.exitCode() != 0) return 1;
  }
  return 0;
}
