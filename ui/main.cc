// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "ui/language.h"
#include "ui/unit1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  InstallWindowLanguage(application);
  TForm1 form;
  Form1 = &form;
  form.show();
  // "emoconv FILE" opens and converts FILE at once, as a desktop's "Open with" asks.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) {
    const QString path = arguments.at(1);
    QTimer::singleShot(0, &form, [&form, path] { form.OpenFile(path); });
  }
  return QApplication::exec();
}
