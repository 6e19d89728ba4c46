// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "conversion/list_check.h"
#include "ui/conversion_job.h"
#include "ui/pack_job.h"
#include "ui/pack_shown.h"
#include "ui/save_job.h"

class QPlainTextEdit;
class QProgressDialog;
class QTextDocument;
class QWidget;
class SlicedAppend;
class SlicedCopy;

/// Runs the window's commands, one at a time: open-and-convert, which reads, converts and
/// checks on a worker thread, then puts the loaded list into Memo1 and the records into Memo2 a
/// slice at a time; and save, which copies Memo2's text a slice at a time, then encodes and
/// writes it on a worker thread. So the window stays usable; a progress dialog that can cancel
/// shows after half a second, one bar for the whole command that never goes back.
class CommandRunner : public QObject {
  Q_OBJECT

 public:
  /// The command at work: open-and-convert in the order of its phases, or save.
  enum class Phase {
    kIdle,
    kReading,     ///< the worker reads the file
    kConverting,  ///< the worker converts and checks
    kFillingMemo1,
    kAppendingRecords,
    kMarking,
    kCopyingMemo2,  ///< Memo2's text is copied for the save
    kSaving,        ///< the worker encodes and writes the copy
  };
  Q_ENUM(Phase)

  /// What the window does at the steps of a command, on its own thread.
  struct Steps {
    /// Whether the file at `path`, UTF-8 text with characters beyond ASCII, is read as UTF-8.
    std::function<bool(const QString& path)> read_as_utf8;
    /// Memo1 has taken the list loaded from `path` (empty when the command converted again
    /// what Memo1 showed); `pack` is what the worker made of a pack, when it converted one.
    std::function<void(const QString& path, const PackShown* pack)> loaded;
    /// Every record is in Memo2.
    std::function<void()> records_added;
    /// The findings of Memo1's lines, and for a pack what the worker made of it, with the
    /// findings worded as marks.
    std::function<void(emoconv::FindingList findings, std::optional<PackShown> pack)> checked;
    /// The command has ended: `done` when it did all of its work; `failure`, the message of
    /// the failure that ended it.
    std::function<void(bool done, const std::optional<QString>& failure)> ended;
  };

  /// `window` is the progress dialog's parent, `title` its caption; `memo1` and `memo2` are the
  /// boxes that the commands fill and save. `pace`, when given, is called after each piece of
  /// the work, on the thread that did it.
  CommandRunner(QWidget& window, QPlainTextEdit& memo1, QPlainTextEdit& memo2, QString title,
                Steps steps, std::function<void()> pace);
  /// Stops the worker of a conversion and waits for it; a save goes on to its end, since the
  /// user asked for the file.
  ~CommandRunner() override;

  /// Reads the list at `path`, asking whether to read it as UTF-8 when it may be, then loads it
  /// into Memo1 and converts it as `job` says; with no path, converts `job`'s typed text. The
  /// records keep the folder `job.image_folder` in Memo2.
  void ConvertList(const QString& path, ConversionJob job);
  /// Converts the pack `job.path`: `opens` when it is opened now, else it is the one Memo1
  /// shows, converted again. The records keep the folder of its pictures in Memo2.
  void ConvertPack(PackJob job, bool opens);
  /// Copies Memo2's text, then writes it to `path`; `list_name` is Memo2's name in messages.
  void Save(const QString& path, const QString& list_name);

  /// Whether a command is at work.
  bool Busy() const { return phase_ != Phase::kIdle; }
  /// Whether a save is at work.
  bool Saving() const { return phase_ == Phase::kCopyingMemo2 || phase_ == Phase::kSaving; }
  /// Stops the command at work. Memo2 stays as it was before it; Memo1 holds the loaded list
  /// when the loading had finished. A stopped save leaves the file as it was.
  void Cancel();

 signals:
  /// The command at work has entered `phase`: kIdle once it has ended.
  void PhaseChanged(CommandRunner::Phase phase);

 private:
  /// What every command does first: its time and progress started.
  void Begin();
  void SetPhase(Phase phase);
  void ReadFinished();
  void StartConverting(ConversionJob job);
  void ConvertFinished();
  /// Once Memo2's text is copied: encodes and writes it on the worker thread.
  void StartSaving();
  void SaveFinished();
  /// One step of the command's work on the window's thread, short enough to keep the window
  /// usable; the next is due at once.
  void Step();
  void End(bool done, std::optional<QString> failure = std::nullopt);
  void UpdateProgress();
  /// How far the whole command is, in thousandths: its phases follow one another on one bar.
  int CommandPermille() const;
  QProgressDialog* MakeProgressDialog();

  QWidget& window_;
  QPlainTextEdit& memo1_;
  QPlainTextEdit& memo2_;
  QString title_;
  Steps steps_;
  std::function<void()> pace_;

  Phase phase_ = Phase::kIdle;
  /// The file the command loads into Memo1; empty when it loads none.
  QString job_path_;
  /// The conversion to start once the file is read.
  ConversionJob job_;
  /// The folder of the list being converted, which its records keep in Memo2.
  QString record_folder_;
  std::shared_ptr<JobControl> job_control_;
  QFutureWatcher<ReadOutcome> read_watcher_;
  QFutureWatcher<ConversionOutcome> convert_watcher_;
  QFutureWatcher<SaveOutcome> save_watcher_;
  ConversionOutcome outcome_;
  std::unique_ptr<QTextDocument> new_memo1_;
  std::unique_ptr<SlicedAppend> append_;
  std::unique_ptr<SlicedCopy> copy_;
  QString save_path_;
  QString save_list_name_;
  QTimer step_timer_;
  QTimer progress_timer_;
  QElapsedTimer command_timer_;
  /// How long the command waited for the user's answer: no work of its own.
  double asked_ms_ = 0;
  QPointer<QProgressDialog> progress_;
  int shown_permille_ = 0;
};
