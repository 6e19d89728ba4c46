// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

#include "packs/model/pack.h"
#include "ui/conversion_job.h"

/// What converting a pack asks of the worker thread. Everything is a copy.
struct PackJob {
  QString path;  ///< the pack: a folder, an archive, or a pack's definition file
  /// The format the pack was read in before; detected when there is none.
  std::optional<emoconv::PackFormat> format;
  /// Memo1 shows a definition list made from the pack (see PackShown).
  bool generated = false;
  /// Memo1's raw text, when the user has changed it since the pack was shown: it is read in
  /// place of the pack's definition file. Without it, the pack is read as it is, and Memo1
  /// gets its text.
  std::optional<QString> changed_text;
  QString input_list_name;     ///< Memo1's name in messages
  QString network_value;       ///< Edit1's text
  QString network_value_name;  ///< Edit1's name in messages
  /// The window's private folder for this pack: where the pictures that the records name are
  /// copied, under their names in the records, when they do not lie so in a folder of the pack's
  /// own, so that tooltips and exports find them there, also when they came from an archive.
  QString copy_folder;
};

/// Reads, checks and converts a pack, off the window's thread: the records, the findings worded
/// as marks of Memo1's lines, and, unless the text was changed, Memo1's new text.
ConversionOutcome RunPackJob(PackJob job, JobControl& control);
