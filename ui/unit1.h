// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "conversion/list_check.h"
#include "ui/conversion_job.h"
#include "ui/failure_reporter.h"
#include "ui/file_dialog.h"
#include "ui/pack_export.h"
#include "ui/utf8_question.h"

class LineMarks;
class MemoLines;
class QAction;
class QProgressDialog;
class QTextDocument;
class SlicedAppend;
namespace Ui {
class TForm1;
}

/// Whatever the window asks the user through, and what shows its failures; tests hand in
/// stand-ins.
struct WindowSeams {
  std::unique_ptr<FileDialog> open_dialog = std::make_unique<TOpenDialog>();
  std::unique_ptr<FileDialog> save_dialog = std::make_unique<TSaveDialog>();
  std::unique_ptr<FailureReporter> failures = std::make_unique<MessageBoxReporter>();
  /// Whether a UTF-8 file is to be read as UTF-8.
  std::unique_ptr<Utf8Question> utf8_question = std::make_unique<MessageBoxUtf8Question>();
  /// Where an export of the output list goes, and how it went.
  ExportSeams exports;
};

/// How long the parts of the last open-and-convert command took, in milliseconds.
struct CommandTimes {
  double read = 0;       ///< reading and decoding the file, on the worker thread
  double convert = 0;    ///< converting and checking, on the worker thread
  double show_list = 0;  ///< putting the loaded list into Memo1, all slices
  double records = 0;    ///< putting the records into Memo2, all slices, and the title
  double marks = 0;      ///< marking the doubtful lines of Memo1
  double question = 0;   ///< waiting for the answer to the UTF-8 question
  double total = 0;      ///< from the start of the command to its end
};

/// The main window: the input list (Memo1) and the output list (Memo2) side by side, the
/// network value (Edit1), and the open-and-convert, save and clear commands. Its widgets are
/// made from the form description and carry its names.
///
/// Open-and-convert reads, converts and checks on a worker thread, then puts the loaded list
/// into Memo1 and the records into Memo2 a slice at a time, so that the window stays usable;
/// meanwhile the boxes are read-only, other commands wait, and a progress dialog that can
/// cancel shows after half a second.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(WindowSeams seams = WindowSeams(), QWidget* parent = nullptr);
  ~TForm1() override;

  /// Open and convert: asks for a file and loads it into Memo1 (a cancelled dialog keeps what
  /// Memo1 holds), converts every line of Memo1 onto the end of Memo2, and shows the status.
  void Button1Click();
  /// Save: asks for a file name and writes Memo2 to it.
  void Button2Click();
  /// Clear: empties Memo1, then Memo2. The title keeps the last status.
  void Button3Click();
  /// Export (Memo2's context menu): asks where and writes Memo2's records with their pictures
  /// from the list's folder as a pack of `format` ("pidgin", ...) or as the sheet ("html").
  void ExportClick(const QString& format);

  /// Loads `path` into Memo1 and converts, as Button1Click does once a file is chosen; a
  /// failure is shown as for any command. For files dropped on the window or named at start.
  void OpenFile(const QString& path);

  /// Whether an open-and-convert command is at work.
  bool Busy() const { return phase_ != Phase::kIdle; }
  /// Stops the command at work. Memo2 and the title stay as they were before it; Memo1 holds
  /// the loaded list when the loading had finished.
  void CancelCommand();

  /// The caption of every message box.
  const QString& ApplicationTitle() const { return application_title_; }
  /// The doubtful lines of Memo1 that the last conversion found.
  const LineMarks& Memo1Marks() const { return *memo1_marks_; }
  /// How long the last open-and-convert command took, part by part.
  const CommandTimes& LastCommandTimes() const { return times_; }

 signals:
  /// The open-and-convert command at work has ended: done, failed or cancelled.
  void CommandEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void SetFormFont();
  void CreateActions();
  /// Runs a command unless one is at work; a failure ends it and is shown.
  void Run(const std::function<void()>& command);
  void ShowFailure(const QString& message);

  void StartConversion(const QString& path);
  void ReadFinished();
  void StartConverting(ConversionJob job);
  void ConvertFinished();
  /// One step of the command's work on the window's thread, short enough to keep the window
  /// usable; the next is due at once.
  void Step();
  void EndCommand();
  void UpdateProgress();
  void SetBoxesReadOnly(bool read_only);

  MemoLines InputLines();
  MemoLines OutputLines();
  /// The folder of the list Memo1 was loaded from, where its pictures should be; empty when
  /// Memo1 holds no loaded list.
  QString PictureFolder() const;

  std::unique_ptr<Ui::TForm1> ui_;
  std::unique_ptr<FileDialog> OpenDialog1;
  std::unique_ptr<FileDialog> SaveDialog1;
  std::unique_ptr<FailureReporter> failures_;
  std::unique_ptr<Utf8Question> utf8_question_;
  ExportSeams exports_;
  QString application_title_;
  LineMarks* memo1_marks_ = nullptr;
  /// The file Memo1 was last loaded from: its folder is where the image files should be.
  QString loaded_list_path_;

  // The open-and-convert command at work, in the order of its phases.
  enum class Phase {
    kIdle,
    kReading,     ///< the worker reads the file
    kConverting,  ///< the worker converts and checks
    kFillingMemo1,
    kAppendingRecords,
    kMarking,
  };
  Phase phase_ = Phase::kIdle;
  QString job_path_;
  ConversionJob job_;
  std::shared_ptr<JobControl> job_control_;
  QFutureWatcher<ReadOutcome> read_watcher_;
  QFutureWatcher<ConversionOutcome> convert_watcher_;
  ConversionOutcome outcome_;
  std::unique_ptr<QTextDocument> new_memo1_;
  std::unique_ptr<SlicedAppend> append_;
  QTimer step_timer_;
  QTimer progress_timer_;
  QElapsedTimer command_timer_;
  QPointer<QProgressDialog> progress_;
  CommandTimes times_;
};

/// The one main window of the program.
extern TForm1* Form1;
