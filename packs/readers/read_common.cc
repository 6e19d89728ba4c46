// SPDX-License-Identifier: MIT
#include "packs/model/pack_text.h"
#include "packs/readers/pack_readers.h"

namespace emoconv {

std::optional<std::string> ReadDefinitionFile(const PackFiles& files, const std::string& file,
                                              PackReading& reading) {
  PackFiles::Read read = files.ReadFile(file, kPackDefinitionFileLimit);
  switch (read.result) {
    case PackFiles::Read::Result::kRead:
      return std::move(read.bytes);
    case PackFiles::Read::Result::kMissing:
      reading.Fail(PackFailure::Kind::kNotAPack, file);
      break;
    case PackFiles::Read::Result::kTooLarge:
      reading.Fail(PackFailure::Kind::kTooLarge, file);
      break;
    case PackFiles::Read::Result::kFailed:
      reading.Fail(PackFailure::Kind::kCannotOpen, file, 0, read.reason);
      break;
  }
  return std::nullopt;
}

void AddUnreadLine(PackReading& reading, const std::string& file, std::size_t line,
                   std::string why) {
  PackFinding finding;
  finding.kind = PackFindingKind::kUnreadLine;
  finding.place.file = file;
  finding.place.line = line;
  finding.detail = std::move(why);
  reading.findings.push_back(std::move(finding));
}

std::optional<std::string> PicturePath(PackReading& reading, const std::string& folder,
                                       std::string_view name, const PackPlace& place) {
  std::optional<std::string> path = PathInPack(folder, name);
  if (!path) {
    PackFinding finding;
    finding.kind = PackFindingKind::kPictureOutsidePack;
    finding.place = place;
    finding.picture = std::string(name);
    reading.findings.push_back(std::move(finding));
  }
  return path;
}

}  // namespace emoconv
