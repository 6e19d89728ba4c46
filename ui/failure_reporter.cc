// SPDX-License-Identifier: MIT
#include "ui/failure_reporter.h"

#include <QMessageBox>

void MessageBoxReporter::ShowFailure(QWidget* parent, const QString& caption,
                                     const QString& message) {
  // Built on the stack and run with exec, so the call returns only once the user closes it.
  QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok, parent);
  box.exec();
}
