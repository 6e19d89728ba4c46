// SPDX-License-Identifier: MIT
// Stand-ins for what the window asks the user through, shared by the window's tests: dialogs
// that answer as scripted, and reporters that keep what they were told.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>
#include <deque>
#include <optional>

#include "ui/unit1.h"

/// The open dialog: answers the next file name, or cancels when there is none.
class ScriptedOpen : public FileDialog {
 public:
  std::deque<QString> answers;
  bool Execute(QWidget*) override {
    if (answers.empty()) return false;
    FileName = answers.front();
    answers.pop_front();
    return true;
  }
};

/// The export dialog: answers the next path; an empty answer, or none, cancels.
class ScriptedExport : public ExportDialog {
 public:
  std::deque<std::optional<QString>> answers;
  QStringList asked;    ///< the formats asked about
  QStringList offered;  ///< the names the dialog was opened with
  bool Execute(QWidget*, const QString& format, QString& path) override {
    asked << format;
    offered << path;
    if (answers.empty() || !answers.front()) {
      if (!answers.empty()) answers.pop_front();
      return false;
    }
    path = *answers.front();
    answers.pop_front();
    return true;
  }
};

class RecordingExportReporter : public ExportReporter {
 public:
  QStringList shown;
  QStringList details;  ///< of each report shown
  /// The answers to the questions before a file is replaced; none: "No".
  std::deque<bool> replace_answers;
  QStringList asked_to_replace;
  void Show(QWidget*, const QString&, const QString& text, const QString& more) override {
    shown << text;
    details << more;
  }
  bool ConfirmReplace(QWidget*, const QString&, const QString& path) override {
    asked_to_replace << path;
    if (replace_answers.empty()) return false;
    const bool answer = replace_answers.front();
    replace_answers.pop_front();
    return answer;
  }
};

class RecordingFailures : public FailureReporter {
 public:
  QStringList shown;
  void ShowFailure(QWidget*, const QString&, const QString& message) override { shown << message; }
};

/// The window with these stand-ins, which it owns; the pointers let a test script them.
struct ScriptedWindow {
  ScriptedOpen* open = nullptr;
  ScriptedOpen* folder = nullptr;
  ScriptedExport* exports = nullptr;
  RecordingExportReporter* reports = nullptr;
  RecordingFailures* failures = nullptr;

  WindowSeams Seams() {
    WindowSeams seams;
    auto open_dialog = std::make_unique<ScriptedOpen>();
    open = open_dialog.get();
    seams.open_dialog = std::move(open_dialog);
    auto folder_dialog = std::make_unique<ScriptedOpen>();
    folder = folder_dialog.get();
    seams.folder_dialog = std::move(folder_dialog);
    auto failure_reporter = std::make_unique<RecordingFailures>();
    failures = failure_reporter.get();
    seams.failures = std::move(failure_reporter);
    auto dialog = std::make_unique<ScriptedExport>();
    exports = dialog.get();
    seams.exports.dialog = std::move(dialog);
    auto reporter = std::make_unique<RecordingExportReporter>();
    reports = reporter.get();
    seams.exports.reporter = std::move(reporter);
    return seams;
  }
};

/// The whole file at `path`, or "<missing>" when it cannot be read.
inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}
