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
#include "ui/pack_job.h"
#include "ui/pack_export.h"
#include "ui/save_job.h"
#include "ui/utf8_question.h"

class LineMarks;
class MemoLines;
class QAction;
class QProgressDialog;
class QTemporaryDir;
class QTextDocument;
class SlicedAppend;
class SlicedCopy;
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
  /// Called after each piece of a command's work, on the thread that did it; tests slow the
  /// work down with it.
  std::function<void()> pace;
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
/// into Memo1 and the records into Memo2 a slice at a time; save encodes and writes on a worker
/// thread. So the window stays usable: meanwhile the boxes are read-only, other commands wait,
/// and a progress dialog that can cancel shows after half a second.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(WindowSeams seams = WindowSeams(), QWidget* parent = nullptr);
  ~TForm1() override;

  /// Open and convert: asks for a file and loads it into Memo1 (a cancelled dialog keeps what
  /// Memo1 holds), converts every line of Memo1 onto the end of Memo2, and shows the status.
  void Button1Click();
  /// Save: asks for a file name and writes Memo2 to it, off the window's thread.
  void Button2Click();
  /// Clear: empties Memo1, then Memo2. The title keeps the last status.
  void Button3Click();
  /// Export (Memo2's context menu): asks where and writes Memo2's records with their pictures
  /// from the list's folder as a pack of `format` ("pidgin", ...) or as the sheet ("html").
  void ExportClick(const QString& format);

  /// Loads `path` into Memo1 and converts, as Button1Click does once a file is chosen; a
  /// failure is shown as for any command. For files dropped on the window or named at start.
  /// A pack (a folder, an archive, or a pack's definition file) opens as any list does: Memo1
  /// shows its definition file, or a list made from it, and its records go onto Memo2.
  void OpenFile(const QString& path);

  /// Whether an open-and-convert or a save command is at work.
  bool Busy() const { return phase_ != Phase::kIdle; }
  /// Stops the command at work. Memo2 and the title stay as they were before it; Memo1 holds
  /// the loaded list when the loading had finished. A stopped save leaves the file as it was.
  void CancelCommand();

  /// The caption of every message box.
  const QString& ApplicationTitle() const { return application_title_; }
  /// The doubtful lines of Memo1 that the last conversion found.
  const LineMarks& Memo1Marks() const { return *memo1_marks_; }
  /// How long the last open-and-convert command took, part by part.
  const CommandTimes& LastCommandTimes() const { return times_; }

 signals:
  /// The command at work (open-and-convert, or save) has ended: done, failed or cancelled.
  void CommandEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetFormFont();
  /// Moves the window onto the free area of its screen, and makes it smaller when it is larger.
  void KeepOnScreen();
  /// Places the controls for the window's size: as the form has them at its size or larger;
  /// smaller, the boxes give up width and height and the controls on the right go with its edge.
  void FitControls();
  void CreateActions();
  /// Runs a command unless one is at work; a failure ends it and is shown.
  void Run(const std::function<void()>& command);
  void ShowFailure(const QString& message);

  /// What every command does first: the boxes read-only, its time and progress started.
  void BeginCommand();
  void StartSave(const QString& path);
  /// Once Memo2's text is copied: encodes and writes it on the worker thread.
  void StartSaving();
  void SaveFinished();
  void StartConversion(const QString& path);
  /// Opens the pack at `path` and converts it; with no path, converts Memo1 again as the pack
  /// it shows, with the user's changes.
  void StartPack(const QString& path);
  void ReadFinished();
  void StartConverting(ConversionJob job);
  void ConvertFinished();
  /// One step of the command's work on the window's thread, short enough to keep the window
  /// usable; the next is due at once.
  void Step();
  void EndCommand();
  void UpdateProgress();
  /// How far the whole command is, in thousandths: its phases follow one another on one bar.
  int CommandPermille() const;
  QProgressDialog* MakeProgressDialog();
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
  std::function<void()> pace_;
  QString application_title_;
  LineMarks* memo1_marks_ = nullptr;
  /// The form's size and its controls' places, as designed.
  QSize form_size_;
  QRect memo1_rect_;
  QRect memo2_rect_;
  std::vector<std::pair<QWidget*, QPoint>> right_controls_;
  /// Whether the window has been kept on its screen with its frame as the window manager drew it.
  bool placed_in_frame_ = false;
  /// The file Memo1 was last loaded from: its folder is where the image files should be.
  QString loaded_list_path_;

  /// A pack that Memo1 shows: read in its format when Memo1 is converted again.
  struct ShownPackState {
    QString path;
    emoconv::PackFormat format = emoconv::PackFormat::kDefinitions;
    bool generated = false;
    /// The window's private folder for copies of its pictures.
    QString copy_folder;
    /// Where its pictures are, under their names in the records: the pack's own folder or
    /// `copy_folder`.
    QString picture_folder;
    /// Memo1's lines that define an emoticon, with their pictures; none once Memo1 changes.
    std::vector<std::pair<int, QString>> line_pictures;
  };
  std::optional<ShownPackState> pack_;
  /// The pack being opened, until Memo1 shows it.
  std::optional<ShownPackState> opening_pack_;
  /// The packs' picture folders, kept while Memo2 may hold records that name their pictures.
  std::vector<std::unique_ptr<QTemporaryDir>> pack_folders_;
  /// The picture of line `line` (from 0) of a pack's own file that Memo1 shows.
  std::optional<QString> PackPictureOf(int line) const;

  // The command at work: open-and-convert in the order of its phases, or save.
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
  Phase phase_ = Phase::kIdle;
  QString job_path_;
  ConversionJob job_;
  /// The folder of the list being converted, which its records keep in Memo2.
  QString record_folder_;
  /// The window was asked to close while saving: it closes once the file is saved.
  bool close_when_saved_ = false;
  std::shared_ptr<JobControl> job_control_;
  QFutureWatcher<ReadOutcome> read_watcher_;
  QFutureWatcher<ConversionOutcome> convert_watcher_;
  QFutureWatcher<SaveOutcome> save_watcher_;
  ConversionOutcome outcome_;
  std::unique_ptr<QTextDocument> new_memo1_;
  std::unique_ptr<SlicedAppend> append_;
  std::unique_ptr<SlicedCopy> copy_;
  QString save_path_;
  QTimer step_timer_;
  QTimer progress_timer_;
  QElapsedTimer command_timer_;
  QPointer<QProgressDialog> progress_;
  int shown_permille_ = 0;
  CommandTimes times_;
};

/// The one main window of the program.
extern TForm1* Form1;
