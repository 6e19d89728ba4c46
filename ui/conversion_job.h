// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "conversion/list_check.h"
#include "ui/job_control.h"
#include "ui/pack_shown.h"
#include "ui/text_codec.h"

/// What an open-and-convert command asks of its worker thread, once a file it opens is read.
/// Everything is a copy: the worker touches no widget.
struct ConversionJob {
  std::optional<std::string> file;  ///< the bytes of the list to load into Memo1 first
  bool file_is_utf8 = false;        ///< read `file` as UTF-8, not in the lists' code page
  QString typed_text;               ///< Memo1's raw text, when no file is loaded
  QString input_list_name;          ///< Memo1's name in messages
  QString network_value;            ///< Edit1's text
  QString network_value_name;       ///< Edit1's name in messages
  QString image_folder;             ///< the folder of the images named; empty: no image check
};

/// What reading a list gives back.
struct ReadOutcome {
  bool stopped = false;  ///< stopped on request: nothing else counts
  std::string bytes;
  /// Whether the bytes are UTF-8 text with characters beyond ASCII: the user may want them
  /// read as UTF-8.
  bool utf8 = false;
  std::optional<QString> failure;  ///< why the file could not be read
};

/// Reads the list at `path`, off the window's thread.
ReadOutcome RunReadJob(const QString& path, JobControl& control);

/// What converting gives back: as much as it got to.
struct ConversionOutcome {
  bool stopped = false;                ///< stopped on request: nothing else counts
  std::optional<BoxText> loaded_text;  ///< Memo1's new text in the box's form, once read
  std::optional<BoxText> records;      ///< the records in the box's form, once converted
  emoconv::FindingList findings;
  std::optional<QString> failure;  ///< the message of the failure that ended the work
  std::optional<PackShown> pack;   ///< for a pack: how Memo1 shows it, and its marks
};

/// Edit1's text in the lists' code page; a CommandFailure when it cannot be stored or holds a
/// line end.
std::string EncodeNetworkValue(const QString& value, const QString& name);

/// Decodes the file that `job` holds for Memo1, if any, and converts, off the window's thread.
ConversionOutcome RunConversionJob(ConversionJob job, JobControl& control);
