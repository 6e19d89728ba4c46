// SPDX-License-Identifier: MIT
#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

/// Where the build embeds the window's translations.
const QString kOwnTranslations = QStringLiteral(":/i18n");

bool LoadOwn(QTranslator& translator, const QLocale& language) {
  return translator.load(language, QStringLiteral("emoconv"), QStringLiteral("_"),
                         kOwnTranslations);
}

}  // namespace

QLocale WindowLanguage(const QStringList& ui_languages) {
  for (const QString& name : ui_languages) {
    const QLocale language(name);
    if (language.language() == QLocale::English) break;
    // "C" and names Qt does not know give the C locale, which is no language to speak.
    if (language.language() == QLocale::C) continue;
    QTranslator probe;
    if (LoadOwn(probe, language)) return language;
  }
  return QLocale(QLocale::English);
}

void InstallWindowLanguage(QCoreApplication& application) {
  InstallLanguage(application, WindowLanguage(QLocale::system().uiLanguages()));
}

void InstallLanguage(QCoreApplication& application, const QLocale& language) {
  auto* own = new QTranslator(&application);
  // English has a file too, of the plural forms of its counts alone ("1 picture").
  if (LoadOwn(*own, language)) QCoreApplication::installTranslator(own);
  if (language.language() == QLocale::English) return;
  // Qt's dialogs follow only in a language the window speaks too, so a user never sees a
  // Polish window open a German dialog. Without Qt's translations installed they stay English.
  auto* qt = new QTranslator(&application);
  if (qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  }
}
