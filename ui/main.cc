// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/language.h"
#include "ui/process_memory.h"
#include "ui/unit1.h"
#include "ui/window_command_line.h"

namespace {

/// Prints what `command` asks for instead of the window; gives the exit status, or -1 when the
/// window is to open.
int Answer(const WindowCommandLine& command) {
  switch (command.action) {
    case WindowCommandLine::Action::kHelp:
      std::fwrite(kWindowUsage.data(), 1, kWindowUsage.size(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case WindowCommandLine::Action::kVersion:
      std::fwrite(kWindowVersion.data(), 1, kWindowVersion.size(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case WindowCommandLine::Action::kUsageError:
      std::fputs(command.problem.c_str(), stderr);
      return 2;
    case WindowCommandLine::Action::kOpenWindow:
      break;
  }
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  MapLargeBuffersApart();
  // --help and --version answer before Qt looks for a display.
  const WindowCommandLine early = ReadWindowCommandLine({argv + 1, argv + argc});
  if (early.action == WindowCommandLine::Action::kHelp ||
      early.action == WindowCommandLine::Action::kVersion) {
    return Answer(early);
  }
  QApplication application(argc, argv);
  // Qt has taken its own options (-platform, -style...) out of the arguments by now.
  std::vector<std::string> args;
  for (const QString& arg : QApplication::arguments().mid(1)) args.push_back(arg.toStdString());
  const WindowCommandLine command = ReadWindowCommandLine(args);
  if (const int status = Answer(command); status >= 0) return status;
  InstallWindowLanguage(application);
  TForm1 form;
  Form1 = &form;
  form.show();
  // "emoconv FILE" opens and converts FILE at once, as a desktop's "Open with" asks.
  if (!command.file.empty()) {
    const QString path = QString::fromStdString(command.file);
    QTimer::singleShot(0, &form, [&form, path] { form.OpenFile(path); });
  }
  return QApplication::exec();
}
