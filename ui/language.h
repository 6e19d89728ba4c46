// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;

/// The language the window speaks for a user who prefers `ui_languages` (best first, as
/// QLocale::uiLanguages gives them): the first that is English or has a translation of the
/// window's own texts. English, the language of the sources, when none has.
QLocale WindowLanguage(const QStringList& ui_languages);

/// Installs the translations of the window's texts and of Qt's own (dialogs, standard
/// buttons) for `language`, so that both speak the same one; in English, the plural forms of
/// the window's counts ("1 picture", "2 pictures") alone.
void InstallLanguage(QCoreApplication& application, const QLocale& language);

/// `InstallLanguage` for the system's language, as `WindowLanguage` chooses it. Call once, after the
/// application object is made and before any window.
void InstallWindowLanguage(QCoreApplication& application);
