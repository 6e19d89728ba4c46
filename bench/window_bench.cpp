// Drives the real window offscreen: loads and converts definition lists of growing size into
// an empty Memo2 and prints the time of each step.

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fstream>

#include "bench/definition_list.h"
#include "bench/one_core.h"
#include "ui/memo_lines.h"
#include "ui/unit1.h"

namespace {

/// The open dialog, cancelled: the open button then converts what Memo1 holds.
class CancelledDialog : public FileDialog {
 public:
  bool Execute(QWidget*) override { return false; }
};

double Milliseconds(QElapsedTimer& timer) {
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  timer.restart();
  return ms;
}

}  // namespace

int main(int argc, char* argv[]) {
  emoconv::bench::StayOnThisCore();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QTemporaryDir folder;
  std::printf("%9s %10s %12s %10s %10s %12s\n", "lines", "load ms", "convert ms", "title ms",
              "total ms", "records");
  for (const std::size_t lines : {10000u, 100000u, 300000u}) {
    const QString path = folder.filePath(QStringLiteral("list.txt"));
    {
      const std::string list = emoconv::bench::MakeDefinitionList(lines);
      std::ofstream(path.toStdString(), std::ios::binary) << list;
    }
    TForm1 form;
    form.OpenDialog1 = std::make_unique<CancelledDialog>();
    form.show();
    QApplication::processEvents();
    auto* memo1 = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    auto* memo2 = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
    auto* button1 = form.findChild<QPushButton*>(QStringLiteral("Button1"));

    QElapsedTimer timer;
    timer.start();
    MemoLines(*memo1, QStringLiteral("input list")).LoadFromFile(path);
    QApplication::processEvents();
    const double load = Milliseconds(timer);
    // The whole command with its dialog cancelled: convert, append, set the title, repaint.
    QTest::mouseClick(button1, Qt::LeftButton);
    QApplication::processEvents();
    const double convert = Milliseconds(timer);
    // The title step alone, as the command ends with it.
    const MemoLines output(*memo2, QStringLiteral("output list"));
    form.setWindowTitle(QString::number(output.Count()));
    QApplication::processEvents();
    const double title = Milliseconds(timer);
    std::printf("%9zu %10.0f %12.0f %10.1f %10.0f %12d\n", lines, load, convert, title,
                load + convert, output.Count() / 3);
  }
  return 0;
}
