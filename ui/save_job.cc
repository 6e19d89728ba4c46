// SPDX-License-Identifier: MIT
#include "ui/save_job.h"

#include <QFile>
#include <algorithm>
#include <new>
#include <string>

#include "fileio/output_file.h"
#include "ui/command_failure.h"
#include "ui/job_control.h"
#include "ui/save_failure.h"
#include "ui/text_codec.h"

namespace {

/// About how many characters are encoded and written at a time, between looks at a stop.
constexpr qsizetype kPieceChars = qsizetype{1} << 20;

/// Encodes and writes `text` a piece at a time; gives false when told to stop.
bool WritePieces(QStringView text, const QString& path, const QString& list_name,
                 emoconv::fileio::OutputFile& file, JobControl& control) {
  qsizetype done = 0;
  qsizetype lines_before = 0;
  while (done < text.size()) {
    if (control.Stopped()) return false;
    // Each piece ends after a line end, so that a refused character is told by its line.
    qsizetype end = std::min(done + kPieceChars, text.size());
    while (end < text.size() && !IsLineEnd(text.at(end - 1))) ++end;
    const QStringView piece = text.mid(done, end - done);
    if (!file.Write(EncodeBoxText(piece, "\r\n", list_name, lines_before))) {
      throw CommandFailure(SaveFailureText(path, file.error()));
    }
    lines_before += std::count_if(piece.begin(), piece.end(), IsLineEnd);
    done = end;
    control.SetProgress(static_cast<std::size_t>(done), static_cast<std::size_t>(text.size()));
    if (control.pace) control.pace();
  }
  return !control.Stopped();
}

}  // namespace

SaveOutcome RunSaveJob(SaveJob job, JobControl& control) {
  SaveOutcome outcome;
  control.SetStep(JobControl::Step::kSaving);
  emoconv::fileio::OutputFile file;
  try {
    if (!file.Open(QFile::encodeName(job.path).toStdString())) {
      throw CommandFailure(SaveFailureText(job.path, file.error()));
    }
    if (!WritePieces(job.text, job.path, job.list_name, file, control)) {
      outcome.stopped = true;
    } else if (!file.Commit()) {
      throw CommandFailure(SaveFailureText(job.path, file.error()));
    }
  } catch (const CommandFailure& failure) {
    outcome.failure = failure.message();
  } catch (const std::bad_alloc&) {
    outcome.failure = TextExceedsCapacity();
  }
  return outcome;
}
