// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/failure_reporter.h"
#include "ui/file_dialog.h"
#include "ui/pack_export.h"
#include "ui/pack_session.h"
#include "ui/utf8_question.h"

class CommandRunner;
class LineMarks;
class MemoLines;
namespace Ui {
class TForm1;
}

/// Whatever the window asks the user through, and what shows its failures; tests hand in
/// stand-ins.
struct WindowSeams {
  std::unique_ptr<FileDialog> open_dialog = std::make_unique<TOpenDialog>();
  std::unique_ptr<FileDialog> save_dialog = std::make_unique<TSaveDialog>();
  /// Asks for a folder to open (Memo1's context menu, Ctrl+Shift+O).
  std::unique_ptr<FileDialog> folder_dialog = std::make_unique<TFolderDialog>();
  std::unique_ptr<FailureReporter> failures = std::make_unique<MessageBoxReporter>();
  /// Whether a UTF-8 file is to be read as UTF-8.
  std::unique_ptr<Utf8Question> utf8_question = std::make_unique<MessageBoxUtf8Question>();
  /// Where an export of the output list goes, and how it went.
  ExportSeams exports;
  /// Called after each piece of a command's work, on the thread that did it; tests slow the
  /// work down with it.
  std::function<void()> pace;
};

/// The main window: the input list (Memo1) and the output list (Memo2) side by side, the
/// network value (Edit1), and the open-and-convert, save and clear commands. Its widgets are
/// made from the form description and carry its names.
///
/// The commands run off the window's thread and in slices (see CommandRunner), so the window
/// stays usable: meanwhile the boxes are read-only, and other commands wait. What Memo1 shows,
/// a list or a pack, and where the pictures are, the pack session keeps (see PackSession).
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(WindowSeams seams = WindowSeams(), QWidget* parent = nullptr);
  ~TForm1() override;

  /// Open and convert: asks for a file and loads it into Memo1 (a cancelled dialog keeps what
  /// Memo1 holds), converts every line of Memo1 onto the end of Memo2, and shows the status.
  void Button1Click();
  /// Open folder (Memo1's context menu, Ctrl+Shift+O): asks for a folder and opens it as a
  /// pack, as a folder dropped on the window opens; a cancelled dialog does nothing.
  void OpenFolderClick();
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
  bool Busy() const;
  /// Stops the command at work. Memo2 and the title stay as they were before it; Memo1 holds
  /// the loaded list when the loading had finished. A stopped save leaves the file as it was.
  void CancelCommand();

  /// The caption of every message box.
  const QString& ApplicationTitle() const { return application_title_; }
  /// The doubtful lines of Memo1 that the last conversion found.
  const LineMarks& Memo1Marks() const { return *memo1_marks_; }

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
  /// Makes the runner of the commands, which tells the window what each step brings.
  void CreateCommandRunner(std::function<void()> pace);
  /// Runs a command unless one is at work; a failure ends it and is shown.
  void Run(const std::function<void()>& command);
  void ShowFailure(const QString& message);

  void StartConversion(const QString& path);
  /// Opens the pack at `path` and converts it; with no path, converts Memo1 again as the pack
  /// it shows, with the user's changes.
  void StartPack(const QString& path);
  /// The command at work has ended (see CommandRunner::Steps::ended).
  void CommandFinished(bool done, const std::optional<QString>& failure);
  void SetBoxesReadOnly(bool read_only);

  MemoLines InputLines();
  MemoLines OutputLines();

  std::unique_ptr<Ui::TForm1> ui_;
  std::unique_ptr<FileDialog> OpenDialog1;
  std::unique_ptr<FileDialog> SaveDialog1;
  std::unique_ptr<FileDialog> folder_dialog_;
  std::unique_ptr<FailureReporter> failures_;
  std::unique_ptr<Utf8Question> utf8_question_;
  ExportSeams exports_;
  QString application_title_;
  LineMarks* memo1_marks_ = nullptr;
  /// The form's size and its controls' places, as designed.
  QSize form_size_;
  QRect memo1_rect_;
  QRect memo2_rect_;
  std::vector<std::pair<QWidget*, QPoint>> right_controls_;
  /// Whether the window has been kept on its screen with its frame as the window manager drew it.
  bool placed_in_frame_ = false;
  /// The window was asked to close while saving: it closes once the file is saved.
  bool close_when_saved_ = false;
  PackSession session_;
  // After the session: a worker that copies a pack's pictures into the session's folders
  // is waited for before they go.
  std::unique_ptr<CommandRunner> runner_;
};

/// The one main window of the program.
extern TForm1* Form1;
