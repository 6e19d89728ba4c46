// SPDX-License-Identifier: MIT
// Any bytes in as the definition file of a pack whose pictures are at hand, the format picked by
// the first byte: its reader, the check and the writers must not crash, and what they give must
// hold together. One target serves every reader: they share the XML tree, the line reader and
// the text decoding, so what the fuzzer learns in one format carries to the others.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/control_characters.h"
#include "conversion/cp1250.h"
#include "fuzz/pack_fuzz_inputs.h"
#include "imaging/pack_pictures.h"
#include "packs/check/pack_check.h"
#include "packs/pipeline/open_pack.h"
#include "packs/pipeline/pack_export.h"
#include "packs/sources/overlay_files.h"

namespace {

using namespace emoconv;

void Require(bool condition) {
  if (!condition) std::abort();
}

/// Whether `path` stays inside the pack: relative, no part of it "..", "." or empty.
bool InsidePack(std::string_view path) {
  if (path.empty()) return false;
  std::size_t at = 0;
  while (true) {
    const std::size_t slash = path.find('/', at);
    const std::string_view part = path.substr(at, slash - at);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    at = slash + 1;
  }
}

/// The written pack read again by its format's reader.
PackReading ReadWritten(const WrittenPack& written, PackFormat format) {
  std::map<std::string, std::string> files;
  for (const WrittenFile& file : written.files) {
    Require(InsidePack(file.path));
    Require(files.emplace(file.path, file.bytes).second);  // no file written twice
  }
  OpenedPack opened;
  opened.definition_file = written.files.at(0).path;
  opened.files = std::make_unique<pack_test::MemoryFiles>(std::move(files));
  opened.format = format;
  return ReadPack(opened);
}

std::vector<std::string> AllTexts(const std::vector<PackEmoticon>& emoticons) {
  std::vector<std::string> texts;
  for (const PackEmoticon& emoticon : emoticons) {
    texts.insert(texts.end(), emoticon.texts.begin(), emoticon.texts.end());
  }
  return texts;
}

/// What reaches the messenger: each text kept is clean, storable and there once, and each
/// emoticon kept comes from the pack read, in its order.
void RequireChecked(const PackReading& reading, const CheckedPack& checked) {
  Require(checked.pack.emoticons.size() == checked.sources.size());
  std::set<std::string> seen;
  for (std::size_t i = 0; i < checked.sources.size(); ++i) {
    Require(checked.sources[i] < reading.pack.emoticons.size());
    Require(i == 0 || checked.sources[i - 1] < checked.sources[i]);
    const PackEmoticon& emoticon = checked.pack.emoticons[i];
    Require(emoticon.picture == reading.pack.emoticons[checked.sources[i]].picture);
    Require(FirstTextFault(emoticon.picture).kind == TextFault::Kind::kNone);
    Require(!emoticon.texts.empty());
    for (const std::string& text : emoticon.texts) {
      Require(!text.empty() && FirstTextFault(text).kind == TextFault::Kind::kNone);
      const std::optional<std::string> stored = Utf8ToCp1250(text);
      Require(stored.has_value());
      Require(seen.insert(*stored).second);
    }
  }
  const PackSummary& summary = checked.summary;
  Require(summary.texts_dropped + seen.size() <= summary.texts);
  Require(summary.emoticons_dropped + checked.pack.emoticons.size() <= summary.emoticons);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<PackFormat>& formats = fuzz::DefinitionFormats();
  const PackFormat format = formats[data[0] % formats.size()];
  OpenedPack opened;
  opened.format = format;
  opened.definition_file = fuzz::DefinitionPath(format);
  opened.files = std::make_unique<OverlayFiles>(
      fuzz::PicturesAround(), opened.definition_file,
      std::string(reinterpret_cast<const char*>(data) + 1, size - 1));

  const PackReading reading = ReadPack(opened);
  if (reading.failure) {
    Require(reading.failure->file == opened.definition_file);
    return 0;
  }
  for (const PackEmoticon& emoticon : reading.pack.emoticons) {
    Require(InsidePack(emoticon.picture));
  }

  imaging::PackPictureInspector inspector;
  PackCheckOptions options;
  options.inspector = &inspector;
  const CheckedPack checked = CheckPack(reading, *opened.files, options);
  RequireChecked(reading, checked);

  // The messenger's list of what the check kept, with its pictures: read again, it gives every
  // text of every emoticon written, and names only pictures written beside it.
  WriteSettings settings;
  settings.inspector = &inspector;
  const WrittenPack list = WriteFormat(checked.pack, PackFormat::kZelvo, *opened.files, settings);
  std::vector<std::string> expected;
  for (const WrittenEmoticon& written : list.written) {
    const std::vector<std::string>& texts = checked.pack.emoticons.at(written.emoticon).texts;
    expected.insert(expected.end(), texts.begin(), texts.end());
  }
  const PackReading list_again = ReadWritten(list, PackFormat::kZelvo);
  Require(!list_again.failure);
  std::vector<std::string> texts_again = AllTexts(list_again.pack.emoticons);
  std::sort(expected.begin(), expected.end());
  std::sort(texts_again.begin(), texts_again.end());
  Require(texts_again == expected);

  // The pack as read, written again in its own format (as a conversion between formats would
  // take it, unchecked): read again, it gives no text the pack did not have and no more than
  // the writer counted, and names only pictures it holds.
  const WrittenPack same = WriteFormat(reading.pack, format, *opened.files, settings);
  const PackReading same_again = ReadWritten(same, format);
  Require(!same_again.failure);
  const std::vector<std::string> texts_read = AllTexts(reading.pack.emoticons);
  const std::set<std::string> known(texts_read.begin(), texts_read.end());
  const std::vector<std::string> same_texts = AllTexts(same_again.pack.emoticons);
  Require(same_texts.size() <= same.texts);
  for (const std::string& text : same_texts) Require(known.count(text) == 1);
  std::set<std::string> written_files;
  for (const WrittenFile& file : same.files) written_files.insert(file.path);
  for (const PackEmoticon& emoticon : same_again.pack.emoticons) {
    Require(written_files.count(emoticon.picture) == 1);
  }
  return 0;
}
