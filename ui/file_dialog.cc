// SPDX-License-Identifier: MIT
#include "ui/file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMimeDatabase>
#include <QSettings>

namespace {

bool RunDialog(QWidget* parent, QFileDialog::AcceptMode mode, QString& file_name) {
  const std::unique_ptr<QFileDialog> dialog = MakeFileDialog(parent);
  dialog->setAcceptMode(mode);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  if (!file_name.isEmpty()) dialog->selectFile(file_name);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
  file_name = dialog->selectedFiles().constFirst();
  return true;
}

}  // namespace

bool TOpenDialog::Execute(QWidget* parent) {
  return RunDialog(parent, QFileDialog::AcceptOpen, FileName);
}

bool TSaveDialog::Execute(QWidget* parent) {
  return RunDialog(parent, QFileDialog::AcceptSave, FileName);
}

bool TFolderDialog::Execute(QWidget* parent) {
  //: The title of the dialog that chooses a folder to open.
  const QString folder = QFileDialog::getExistingDirectory(
      parent, QCoreApplication::translate("FileDialog", "Open folder"), FileName);
  if (folder.isEmpty()) return false;
  FileName = folder;
  return true;
}

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
  return icon(info.isDir() ? Folder : File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
  //: The type of a folder in the file dialog's list.
  if (info.isDir()) return QCoreApplication::translate("FileDialog", "Folder");
  const QMimeType kind =
      QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
  //: The type of a file whose name tells none, in the file dialog's list.
  return kind.isDefault() ? QCoreApplication::translate("FileDialog", "File") : kind.comment();
}

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent) {
  // Qt's dialog keeps its last folder, recent folders and view in settings that every Qt
  // program shares, and brings them back in its constructor, before an icon provider can be
  // set: a folder such as /proc among them would be listed with the icons that read files.
  // The program keeps no settings between runs, so neither does its dialog.
  static const bool settings_kept_nowhere = [] {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
      QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null/no-settings"));
    }
    return true;
  }();
  (void)settings_kept_nowhere;
  static NameOnlyIconProvider icons;
  auto dialog = std::make_unique<QFileDialog>(parent);
  dialog->setIconProvider(&icons);
  return dialog;
}
