// SPDX-License-Identifier: MIT
#include "ui/conversion_job.h"

#include <fcntl.h>

#include <QCoreApplication>
#include <QFile>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "conversion/cp1250.h"
#include "conversion/emoticon_converter.h"
#include "conversion/output_lines.h"
#include "conversion/text_lines.h"
#include "conversion/utf8.h"
#include "fileio/list_folder.h"
#include "imaging/picture_file.h"
#include "ui/command_failure.h"
#include "ui/list_file.h"
#include "ui/text_codec.h"

namespace {

// The parts of converting, in thousandths of the step: about what each takes of its time. A
// file in the lists' code page is decoded for Memo1 last, once the check has let go of its
// memory; one in UTF-8 first, since its lines convert from the decoded text. The records are
// decoded as they come.
constexpr int kConvertFrom = 100;
constexpr int kFinishFrom = 850;
constexpr int kDecodeFileFrom = 900;

/// How many bytes of records are decoded at once: few enough to be decoded while they are
/// still in the cache, so that the 8-bit records never pile up.
constexpr std::size_t kDecodedRecords = std::size_t{1} << 20;

/// What the check knows of the files in `folder`: their names, or where the folder may be
/// searched but not listed, each name looked up alone; the pictures opened by their content.
emoconv::ImageFolder ListImageFolder(const QString& folder) {
  const auto descriptor = std::make_shared<emoconv::fileio::UniqueFd>(
      ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  auto inspector = std::make_unique<emoconv::imaging::PictureFolderInspector>(
      emoconv::fileio::UniqueFd(::fcntl(descriptor->get(), F_DUPFD_CLOEXEC, 0)));
  if (std::optional<std::vector<std::string>> names =
          emoconv::fileio::FolderNames(descriptor->get())) {
    return emoconv::ImageFolder::OfStoredNames(*names, std::move(inspector));
  }
  return emoconv::ImageFolder(
      [descriptor](std::string_view stored_name) {
        return emoconv::fileio::FolderHolds(descriptor->get(), stored_name);
      },
      std::move(inspector));
}

/// The records and findings of a list.
struct ConvertedList {
  RecordsDecoder records;
  emoconv::FindingList findings;
};

/// Converts and checks every line of `input`: the one place that calls the conversion core's
/// check. Goes a piece of the list at a time, to report progress and to stop when told.
void ConvertList(std::string_view input, std::string_view network_value,
                 const emoconv::ImageFolder* images, JobControl& control, ConvertedList& list) {
  emoconv::OutputLines records;
  records.StreamTo([&list](std::string_view text) { list.records.Add(text); }, kDecodedRecords);
  emoconv::LineConverter converter(network_value, records);
  emoconv::ListChecker checker;
  checker.BeginList(0, images);
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::size_t done = 0;
  std::size_t piece = kPiece;
  while (done < input.size() && !control.Stopped()) {
    const std::string_view text = input.substr(done, piece);
    const bool at_end = done + text.size() == input.size();
    const std::size_t used = emoconv::SplitLines(
        text, at_end, [&](std::string_view line) { checker.Check(line, converter.Convert(line)); });
    // A line longer than the piece: take a longer piece.
    piece = used == 0 ? piece * 2 : kPiece;
    done += used;
    control.SetProgress(done, input.size());
    if (control.pace) control.pace();
  }
  list.records.Add(records.text());
  // Finding the repeated texts, whose amount is not known before.
  control.BeginPart(kFinishFrom, kDecodeFileFrom);
  list.findings = checker.FinishList();
}

/// Does `work`, which may fail as a command fails or run out of memory; a failure becomes the
/// outcome's.
template <typename Work>
void CatchFailure(ConversionOutcome& outcome, Work work) {
  try {
    work();
  } catch (const CommandFailure& failure) {
    outcome.failure = failure.message();
  } catch (const std::bad_alloc&) {
    outcome.failure = TextExceedsCapacity();
  }
}

}  // namespace

std::string EncodeNetworkValue(const QString& value, const QString& name) {
  std::string network_value = EncodeBoxText(value, "\n", name);
  if (!emoconv::IsOneLine(network_value)) {
    throw CommandFailure(QCoreApplication::translate(
        "ConversionJob",
        "The network value holds a line end, which would split every record into more than "
        "three lines"));
  }
  return network_value;
}

ReadOutcome RunReadJob(const QString& path, JobControl& control) {
  ReadOutcome outcome;
  control.SetStep(JobControl::Step::kReading);
  try {
    outcome.bytes = ReadListFile(path, control);
    outcome.stopped = control.Stopped();
    outcome.utf8 =
        !outcome.stopped && emoconv::ShapeOfUtf8(outcome.bytes) == emoconv::Utf8Shape::kMultiByte;
  } catch (const CommandFailure& failure) {
    outcome.failure = failure.message();
  } catch (const std::bad_alloc&) {
    outcome.failure = TextExceedsCapacity();
  }
  return outcome;
}

ConversionOutcome RunConversionJob(ConversionJob job, JobControl& control) {
  ConversionOutcome outcome;
  control.SetStep(JobControl::Step::kConverting);
  control.BeginPart(0, kConvertFrom);
  std::string input;
  const bool decode_file_last = job.file && !job.file_is_utf8;
  CatchFailure(outcome, [&] {
    if (!job.file) {
      input = EncodeBoxText(job.typed_text, "\n", job.input_list_name);
    } else if (decode_file_last) {
      // The file's lines are the lines Memo1 will hold: they convert from the bytes as read.
      input = std::move(*job.file);
    } else {
      // Memo1 will hold the file's characters; its lines convert from them as typed ones do.
      outcome.loaded_text = DecodeUtf8FileText(*job.file);
      job.file.reset();
      input = EncodeBoxText(*outcome.loaded_text, "\n", job.input_list_name);
    }
  });
  if (outcome.failure) return outcome;

  CatchFailure(outcome, [&] {
    control.BeginPart(kConvertFrom, kFinishFrom);
    const std::string network_value = EncodeNetworkValue(job.network_value, job.network_value_name);
    std::optional<emoconv::ImageFolder> images;
    if (!job.image_folder.isEmpty()) images.emplace(ListImageFolder(job.image_folder));
    ConvertedList list;
    ConvertList(input, network_value, images ? &*images : nullptr, control, list);
    if (control.Stopped()) {
      outcome.stopped = true;
      return;
    }
    outcome.records = std::move(list.records).Finish();
    outcome.findings = std::move(list.findings);
  });
  // Memo1 takes the file even when converting it failed, to show what did not convert.
  if (decode_file_last && !outcome.stopped) {
    CatchFailure(outcome, [&] {
      control.BeginPart(kDecodeFileFrom, 1000);
      outcome.loaded_text = DecodeFileText(input);
    });
  }
  return outcome;
}
