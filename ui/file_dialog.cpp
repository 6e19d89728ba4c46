/*
 * Runs Qt's file dialog for opening or saving: any name may be chosen, replacing a file is not
 * confirmed, a pre-filled name starts selected, and FileName takes the first selected path only
 * when the user accepts.
 */
#include "ui/file_dialog.h"

#include <QFileDialog>

namespace {

bool RunDialog(QWidget* parent, QFileDialog::AcceptMode mode, QString& file_name) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!file_name.isEmpty()) dialog.selectFile(file_name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  file_name = dialog.selectedFiles().constFirst();
  return true;
}

}  // namespace

bool TOpenDialog::Execute(QWidget* parent) {
  return RunDialog(parent, QFileDialog::AcceptOpen, FileName);
}

bool TSaveDialog::Execute(QWidget* parent) {
  return RunDialog(parent, QFileDialog::AcceptSave, FileName);
}
