#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "ui/failure_reporter.h"
#include "ui/file_dialog.h"
#include "ui/line_marks.h"
#include "ui/memo_lines.h"
#include "ui/utf8_question.h"
#include "ui_unit1.h"

/// The main window: the input list (Memo1) and the output list (Memo2) side by side, the
/// network value (Edit1), and the open-and-convert, save and clear commands. Its widgets are
/// the fields of the form description, named as there.
class TForm1 : public QWidget, public Ui::TForm1 {
 public:
  explicit TForm1(QWidget* parent = nullptr);

  /// Open and convert: asks for a file and loads it into Memo1 (a cancelled dialog keeps what
  /// Memo1 holds), converts every line of Memo1 onto the end of Memo2, and shows the status.
  void Button1Click();
  /// Save: asks for a file name and writes Memo2 to it.
  void Button2Click();
  /// Clear: empties Memo1, then Memo2. The title keeps the last status.
  void Button3Click();

  /// Loads `path` into Memo1 and converts, as Button1Click does once a file is chosen; a
  /// failure is shown as for any command. For files dropped on the window or named at start.
  void OpenFile(const QString& path);

  std::unique_ptr<FileDialog> OpenDialog1 = std::make_unique<TOpenDialog>();
  std::unique_ptr<FileDialog> SaveDialog1 = std::make_unique<TSaveDialog>();
  /// Shows the failures that end commands; tests put a recorder here.
  std::unique_ptr<FailureReporter> Failures = std::make_unique<MessageBoxReporter>();
  /// Asks whether a UTF-8 file is to be read as UTF-8; tests put a scripted answer here.
  std::unique_ptr<Utf8Question> Utf8Reading = std::make_unique<MessageBoxUtf8Question>();
  /// The caption of every message box.
  QString ApplicationTitle;
  /// The doubtful lines of Memo1 that the last conversion found, marked with their messages.
  LineMarks* Memo1Marks = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  /// Runs a command; a failure ends it and is shown here, the window keeping the state reached.
  void Run(const std::function<void()>& command);
  void OpenAndConvert(const QString& path);
  void LoadMemo1(const QString& path);
  QString PictureFolder() const;
  void ConvertMemo1();
  MemoLines InputLines();
  MemoLines OutputLines();

  /// The file Memo1 was last loaded from: its folder is where the image files should be.
  QString loaded_list_path_;
};

/// The one main window of the program.
extern TForm1* Form1;
