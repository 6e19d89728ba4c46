// SPDX-License-Identifier: MIT
#include "packs/pipeline/pack_formats.h"

#include "packs/model/safe_names.h"
#include "packs/readers/pack_readers.h"
#include "packs/writers/pack_writer.h"

namespace emoconv {
namespace {

// This is the same size as the head read when a pack is opened. A head this long may have been cut
// short.
constexpr std::size_t kHeadSize = 4096;

/// The first KiB: where a format's mark has to stand.
std::string_view Start(std::string_view head) { return head.substr(0, 1024); }

// A binary plist is known by its magic at offset 0. An XML plist is known by "<plist" anywhere in
// the first KiB.
bool LooksLikePlist(std::string_view head) {
  return head.substr(0, 8) == "bplist00" || Start(head).find("<plist") != std::string_view::npos;
}

bool LooksLikeIcondef(std::string_view head) {
  return Start(head).find("<icondef") != std::string_view::npos;
}

bool LooksLikeKdeMap(std::string_view head) {
  return Start(head).find("<messaging-emoticon-map") != std::string_view::npos;
}

/// Whether the beginning of a file reads as the messenger's records: three lines each, the
/// third a picture's file name.
bool LooksLikeMessengerList(std::string_view head) {
  std::vector<std::string_view> lines;
  ForEachPackLine(head, [&lines](std::string_view line, std::size_t) { lines.push_back(line); });
  // A full-size head probably ends in the middle of a line, so that last line is dropped before
  // any checks.
  if (head.size() >= kHeadSize && !lines.empty()) lines.pop_back();  // cut short
  if (lines.size() < 3) return false;
  for (std::size_t i = 2; i < lines.size(); i += 3) {
    if (!HasPictureExtension(lines[i]) || lines[i].find(',') != std::string_view::npos) {
      return false;
    }
    if (lines[i - 2].find(',') != std::string_view::npos) return false;
  }
  return true;
}

/// Whether the first line that holds anything is a definition line: a quoted text or a group.
bool LooksLikeDefinitionList(std::string_view head) {
  // Blank lines are skipped. Only the first line that holds anything decides, so an empty head
  // gives false.
  bool looks = false;
  bool decided = false;
  ForEachPackLine(head, [&](std::string_view line, std::size_t) {
    line = TrimBlanks(line);
    if (decided || line.empty()) return;
    decided = true;
    looks = line.front() == '"' || line.front() == '(';
  });
  return looks;
}

}  // namespace

const std::vector<PackFormatEntry>& PackFormats() {
  // Order matters here. FormatByFileName and DetectFileFormat return the first entry that matches,
  // and FormatEntry falls back to the last entry, "folder", which has no writer.
  static const std::vector<PackFormatEntry> formats = {
      {PackFormat::kPidgin,
       "pidgin",
       {"theme"},
       nullptr,
       {},
       &ReadPidginTheme,
       &PidginWriter,
       "theme",
       {},
       UnmarkedText::kUtf8OrCp1250,
       false,
       {}},
      {PackFormat::kAdium,
       "adium",
       {"emoticons.plist"},
       &LooksLikePlist,
       {},
       &ReadAdiumPlist,
       &AdiumWriter,
       "Emoticons.plist",
       {},
       UnmarkedText::kUtf8OrCp1250,
       false,
       ".AdiumEmoticonset"},
      {PackFormat::kXmpp,
       "xmpp",
       {"icondef.xml"},
       &LooksLikeIcondef,
       {},
       &ReadXmppIcondef,
       &XmppWriter,
       "icondef.xml",
       {},
       UnmarkedText::kUtf8OrCp1250,
       false,
       {}},
      {PackFormat::kKde,
       "kde",
       {"emoticons.xml"},
       &LooksLikeKdeMap,
       {},
       &ReadKdeEmoticons,
       &KdeWriter,
       "emoticons.xml",
       {},
       UnmarkedText::kUtf8OrCp1250,
       false,
       {}},
      {PackFormat::kMiranda,
       "miranda",
       {".msl", ".asl"},
       nullptr,
       {},
       &ReadMirandaSet,
       &MirandaWriter,
       {},
       ".msl",
       UnmarkedText::kCp1250,
       false,
       {}},
      {PackFormat::kPhpbb,
       "phpbb",
       {".pak"},
       nullptr,
       {},
       &ReadPhpbbPak,
       &PhpbbWriter,
       {},
       ".pak",
       UnmarkedText::kUtf8OrCp1250,
       false,
       {}},
      {PackFormat::kMisskey,
       "misskey",
       {"meta.json"},
       nullptr,
       {},
       &ReadMisskeyMeta,
       &MisskeyWriter,
       "meta.json",
       {},
       UnmarkedText::kUtf8OrCp1250,
       false,
       {},
       false,
       true},
      {PackFormat::kPleroma,
       "pleroma",
       {"pack.json", "emoji.txt"},
       nullptr,
       {},
       &ReadPleromaPack,
       &PleromaWriter,
       "pack.json",
       {},
       UnmarkedText::kUtf8OrCp1250,
       false,
       {},
       false,
       true},
      {PackFormat::kMastodon,
       "mastodon",
       {},
       nullptr,
       {},
       &ReadMastodonPictures,
       &MastodonWriter,
       {},
       {},
       UnmarkedText::kUtf8OrCp1250,
       false,
       {},
       true,
       true},
      {PackFormat::kZelvo,
       "zelvo",
       {"emotki.lst"},
       &LooksLikeMessengerList,
       ".lst",
       &ReadMessengerList,
       &ZelvoWriter,
       "emotki.lst",
       {},
       UnmarkedText::kCp1250,
       true,
       {}},
      {PackFormat::kDefinitions,
       "definitions",
       {},
       &LooksLikeDefinitionList,
       ".txt",
       &ReadDefinitionList,
       &DefinitionsWriter,
       "emotki.txt",
       {},
       UnmarkedText::kCp1250,
       true,
       {}},
      {PackFormat::kFolder,
       "folder",
       {},
       nullptr,
       {},
       &ReadPictureFolder,
       nullptr,
       {},
       {},
       UnmarkedText::kUtf8OrCp1250,
       false,
       {},
       true},
  };
  return formats;
}

const PackFormatEntry& FormatEntry(PackFormat format) {
  for (const PackFormatEntry& entry : PackFormats()) {
    if (entry.format == format) return entry;
  }
  // A format with no entry is treated as the last one, the bare folder of pictures.
  return PackFormats().back();
}

const PackFormatEntry* FormatEntryNamed(std::string_view name) {
  for (const PackFormatEntry& entry : PackFormats()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::optional<PackFormat> PackFormatNamed(std::string_view name) {
  const PackFormatEntry* entry = FormatEntryNamed(name);
  if (entry == nullptr) return std::nullopt;
  return entry->format;
}

std::string_view PackFormatName(PackFormat format) { return FormatEntry(format).name; }

// Only entries with writers are listed, in table order and joined by ", ", so "folder" never
// appears.
std::string WritableFormatNames() {
  std::string names;
  for (const PackFormatEntry& entry : PackFormats()) {
    if (entry.writer == nullptr) continue;
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}

std::optional<PackFormat> FormatByFileName(std::string_view name) {
  // Names are lowercased before matching, so the table's names have to be lowercase to ever match.
  // An ending must have at least one character before it: "set.msl" is Miranda, but ".msl" alone
  // is not.
  const std::string lower = LowerAscii(name);
  for (const PackFormatEntry& entry : PackFormats()) {
    for (const std::string_view fixed : entry.file_names) {
      const bool ending = fixed.front() == '.';
      if (ending ? EndsWith(lower, fixed) && lower.size() > fixed.size() : lower == fixed) {
        return entry.format;
      }
    }
  }
  return std::nullopt;
}

PackFormat DetectFileFormat(std::string_view name, std::string_view head) {
  // The name is checked first, so "emoji.txt" is Pleroma even though its ".txt" ending and content
  // might pass for a definition list. After that, each format's content test runs in table order.
  if (const std::optional<PackFormat> by_name = FormatByFileName(name)) return *by_name;
  for (const PackFormatEntry& entry : PackFormats()) {
    // A definition list is what is left when nothing else fits.
    if (entry.format == PackFormat::kDefinitions) continue;
    if (entry.looks_like != nullptr && entry.looks_like(head)) return entry.format;
  }
  return PackFormat::kDefinitions;
}

// A pictures-alone format has no definition file. Otherwise a fixed name is used when the format
// has one; if not, the name comes from the pack's name and the format's extension, for example
// "emoticons.msl" for an unnamed Miranda pack.
std::string DefinitionFileName(PackFormat format, const PackInfo& info) {
  const PackFormatEntry& entry = FormatEntry(format);
  if (entry.pictures_alone) return {};
  if (!entry.written_file.empty()) return std::string(entry.written_file);
  const std::string stem = info.name.empty() ? "emoticons" : SafeFileName(info.name, true);
  return stem + std::string(entry.written_extension);
}

// An unnamed pack gets "Emoticons" plus the format's folder suffix, which is empty for most
// formats.
std::string PackFolderName(PackFormat format, const PackInfo& info) {
  const std::string name = info.name.empty() ? "Emoticons" : SafeFileName(info.name, false);
  return name + std::string(FormatEntry(format).folder_suffix);
}

}  // namespace emoconv
