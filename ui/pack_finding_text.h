// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "packs/check/pack_check.h"
#include "packs/model/pack_reading.h"

// How the window words what it finds in a pack, through Qt's translations (context
// "PackFindingText"). Paths inside the pack are shown as the pack names them.

/// Where a finding points: "theme, line 12", "Emoticons.plist (key smile.png)", or the file.
/// `pack` names the pack itself, for a place with no file of its own.
QString PackPlaceWording(const emoconv::PackPlace& place, const QString& pack);

/// A finding, a whole sentence.
QString PackFindingWording(const emoconv::PackFinding& finding, const QString& pack);

/// Why the pack at `pack` could not be read at all, a whole sentence.
QString PackFailureWording(const emoconv::PackFailure& failure, const QString& pack);

/// "1 emoticon", "2 emoticons" ("2 emotikony", "5 emotikon"): a count with its noun inflected,
/// by the plural forms of the window's language (English's too, from its own file).
QString EmoticonsCounted(int number);
/// The same as the object of a verb ("left out: 1 emoticon"), where a language inflects the
/// noun there ("pominięto 1 emotikonę").
QString EmoticonsCountedAsObject(int number);
QString TextsCounted(int number);
QString PicturesCounted(int number);

/// How many emoticons, texts and pictures came in and how many were left out.
QString PackSummaryWording(const emoconv::PackSummary& summary);
