// SPDX-License-Identifier: MIT
#include "ui/utf8_question.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

// Shows the path with the platform's own separators, so a Windows user sees backslashes, and asks
// in the translated wording.
bool MessageBoxUtf8Question::ReadAsUtf8(QWidget* parent, const QString& caption,
                                        const QString& path) {
  //: Names the buttons as the message box shows them.
  const QString text =
      QCoreApplication::translate(
          "Utf8Question",
          "The file \"%1\" is UTF-8 text. Read it as UTF-8?\n\n"
          "\"Yes\" — its letters show as they are meant and convert into the Windows-1250 code "
          "page of the lists; a character that the code page cannot store stops the "
          "conversion.\n"
          "\"No\" — its bytes are read in the Windows-1250 code page, as any list.")
          .arg(QDir::toNativeSeparators(path));
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
  // Pressing Enter without choosing reads the file as UTF-8.
  box.setDefaultButton(QMessageBox::Yes);
  // Any result other than Yes, including closing the box, reads the file in the Windows-1250 code
  // page.
  return box.exec() == QMessageBox::Yes;
}
