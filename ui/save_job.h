// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

class JobControl;

/// What saving Memo2 asks of its worker thread: a copy of the box's text.
struct SaveJob {
  QString text;       ///< the box's raw text
  QString path;       ///< the file chosen
  QString list_name;  ///< the box's name in messages
};

/// What saving gives back.
struct SaveOutcome {
  bool stopped = false;            ///< stopped on request before the file was replaced
  std::optional<QString> failure;  ///< why the file was not written; it is as it was
};

/// Writes the text of `job` to its file, every line end as CR LF, off the window's thread, as
/// the command-line tool writes: the file is replaced only once the whole text is written,
/// keeping its owner, group and permissions. Stopped or failed, the file stays as it was.
SaveOutcome RunSaveJob(SaveJob job, JobControl& control);
