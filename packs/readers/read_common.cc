// SPDX-License-Identifier: MIT
#include "packs/model/pack_text.h"
#include "packs/readers/pack_readers.h"
#include "packs/readers/xml_tree.h"

namespace emoconv {

// Reads the whole file within kPackDefinitionFileLimit and gives its bytes; any other result
// records one failure on `reading` and gives nothing, so a caller only has to stop.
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
      // Fail must have set reading.failure by now, as this line reaches through it to add the
      // read's error.
      reading.failure->error = read.error;
      break;
  }
  return std::nullopt;
}

// `unmarked` says how bytes without a byte-order mark are taken, the Miranda reader passing
// kCp1250; text that cannot be made UTF-8 fails the file as broken.
std::optional<std::string> ReadDefinitionText(const PackFiles& files, const std::string& file,
                                              PackReading& reading, UnmarkedText unmarked) {
  const std::optional<std::string> bytes = ReadDefinitionFile(files, file, reading);
  if (!bytes) return std::nullopt;
  std::optional<std::string> text = PackTextAsUtf8(*bytes, unmarked);
  if (!text) reading.Fail(PackFailure::Kind::kBrokenFile, file, 0, "text encoding");
  return text;
}

std::optional<XmlTree> ReadXmlDefinition(const PackFiles& files, const std::string& file,
                                         std::string_view root, PackReading& reading) {
  const std::optional<std::string> bytes = ReadDefinitionFile(files, file, reading);
  if (!bytes) return std::nullopt;
  // ParseXml reports its own failure; only a wrong root is reported here, at the root's line.
  std::optional<XmlTree> tree = ParseXml(*bytes, file, reading);
  if (tree && tree->root().name() != root) {
    reading.Fail(PackFailure::Kind::kBrokenFile, file, tree->root().line(),
                 "no " + std::string(root) + " element");
    return std::nullopt;
  }
  return tree;
}

bool ForEachDefinitionLine(std::string_view text, const std::string& file, PackReading& reading,
                           const std::function<void(std::string_view, std::size_t)>& line) {
  // ForEachPackLine gives 0 when every line fit, else the number of a long line, and the whole
  // file then fails as kLongLine.
  const std::size_t long_line = ForEachPackLine(text, line);
  if (long_line != 0) return reading.Fail(PackFailure::Kind::kLongLine, file, long_line);
  return true;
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

std::optional<std::string> PicturePath(PackReading& reading, std::string_view name,
                                       const PackPlace& place) {
  // The name is resolved against the definition file's folder; when PathInPack refuses it, a
  // finding keeps the name as written and the caller skips the entry.
  std::optional<std::string> path = PathInPack(FolderOfPath(place.file), name);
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
