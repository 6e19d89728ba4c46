// SPDX-License-Identifier: MIT
#pragma once

#include <QFileIconProvider>
#include <QString>
#include <memory>

class QFileDialog;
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

/// The system's dialog for choosing a folder (a folder of pictures, a pack's folder).
class TFolderDialog : public FileDialog {
 public:
  bool Execute(QWidget* parent) override;
};

/// Icons and type names for a file dialog by a file's kind and name alone. The usual ones read
/// a file's first bytes to tell its type, and that read can wait for ever: on a FIFO, or on
/// files such as /proc/kmsg.
class NameOnlyIconProvider : public QFileIconProvider {
 public:
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;
  using QFileIconProvider::icon;
};

/// Qt's file dialog, as both dialogs of the window use it: with an icon provider that reads no
/// file, and remembering nothing from an earlier run of the program.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent);
