#pragma once

#include <QString>

class QWidget;

/// A file dialog as the window uses it. `FileName` pre-fills it and, when the user confirms,
/// holds the chosen full path; a cancelled dialog leaves it as it was.
class FileDialog {
 public:
  virtual ~FileDialog() = default;

  /// Shows the dialog over `parent`; true when the user confirms a file.
  virtual bool Execute(QWidget* parent) = 0;

  QString FileName;
};

/// The system's dialog for choosing a file to open. The file need not exist: a missing file
/// fails only when it is loaded.
class TOpenDialog : public FileDialog {
 public:
  bool Execute(QWidget* parent) override;
};

/// The system's dialog for choosing a file to save to. It does not ask before an existing file
/// is replaced, and adds no extension: the name is used as typed.
class TSaveDialog : public FileDialog {
 public:
  bool Execute(QWidget* parent) override;
};
