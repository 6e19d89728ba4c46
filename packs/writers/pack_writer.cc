// SPDX-License-Identifier: MIT
#include "packs/writers/pack_writer.h"

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <string_view>
#include <utility>

#include "conversion/cp1250.h"
#include "conversion/utf8.h"
#include "packs/writers/planned_pack.h"

namespace emoconv {
namespace {

// Pidgin keeps 63 bytes a token; the rest of a name is cut to fit with its extension.
constexpr std::size_t kLongestPictureName = 60;

FormatWriter WriterOf(PackFormat format) {
  switch (format) {
    case PackFormat::kPidgin:
      return PidginWriter();
    case PackFormat::kAdium:
      return AdiumWriter();
    case PackFormat::kXmpp:
      return XmppWriter();
    case PackFormat::kKde:
      return KdeWriter();
    case PackFormat::kMiranda:
      return MirandaWriter();
    case PackFormat::kPhpbb:
      return PhpbbWriter();
    case PackFormat::kDefinitions:
      return DefinitionsWriter();
    case PackFormat::kZelvo:
    case PackFormat::kFolder:
      break;
  }
  return ZelvoWriter();
}

// Control characters, non-characters and bytes that are no UTF-8 have no place in any format.
bool HoldsCommonly(std::string_view text, WriteNote& note) {
  if (text.empty()) {
    note.kind = WriteNoteKind::kEmptyText;
    return false;
  }
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = ReadUtf8Char(text, at);
    if (c.length == 0 || c.code_point < 0x20 || c.code_point == 0x7F ||
        (c.code_point >= 0x80 && c.code_point < 0xA0) || c.code_point == 0xFFFE ||
        c.code_point == 0xFFFF) {
      note.kind = WriteNoteKind::kControlCharacter;
      return false;
    }
    at += c.length;
  }
  return true;
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool SafeNameByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_' || c == '+';
}

// A picture name that every format can write unescaped and every file system can hold: the
// last part of the path, letters (also beyond ASCII), digits and ". - _ +", 60 bytes at most.
std::string SafePictureName(std::string_view path, bool code_page_only) {
  const std::size_t slash = path.rfind('/');
  const std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::string name;
  for (std::size_t at = 0; at < base.size();) {
    const Utf8Char c = ReadUtf8Char(base, at);
    if (c.length == 0) {
      name += '_';
      ++at;
      continue;
    }
    const bool letter_beyond_ascii =
        c.code_point >= 0xC0 && (!code_page_only || UnicodeToCp1250(c.code_point));
    if (c.length == 1 ? SafeNameByte(static_cast<unsigned char>(base[at])) : letter_beyond_ascii) {
      name.append(base.substr(at, c.length));
    } else {
      name += '_';
    }
    at += c.length;
  }
  if (name.empty() || name[0] == '.') name.insert(0, "_");
  if (name.size() > kLongestPictureName) {
    const std::size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    if (extension.size() > 10) extension.clear();
    std::size_t keep = kLongestPictureName - extension.size();
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name = name.substr(0, keep) + extension;
  }
  return name;
}

// Picture names given out so far, told apart without regard to letter case, as on the file
// systems that messengers run on.
class PictureNames {
 public:
  std::string Give(const std::string& wanted) {
    std::string name = wanted;
    const std::size_t dot = wanted.rfind('.');
    const std::string stem = dot == std::string::npos ? wanted : wanted.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : wanted.substr(dot);
    for (std::size_t n = 2; taken_.contains(AsciiLower(name)); ++n) {
      name = stem + "-" + std::to_string(n) + extension;
    }
    taken_.insert(AsciiLower(name));
    return name;
  }

 private:
  absl::flat_hash_set<std::string> taken_;
};

std::string OneLine(std::string text, const char* field, std::vector<WriteNote>& notes) {
  bool changed = false;
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      c = ' ';
      changed = true;
    }
  }
  if (changed) {
    WriteNote note;
    note.kind = WriteNoteKind::kInfoChanged;
    note.text = field;
    notes.push_back(std::move(note));
  }
  return text;
}

struct PictureRead {
  bool ok = false;
  std::string name;  ///< the name it is written under
  bool used = false;
};

}  // namespace

bool HoldsAnyText(std::string_view, WriteNote&) { return true; }

bool HoldsInCodePage(std::string_view text, WriteNote& note) {
  if (Utf8ToCp1250(text)) return true;
  note.kind = WriteNoteKind::kNotInCodePage;
  return false;
}

std::string XmlEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      case '\t':
        escaped += "&#9;";
        break;
      case '\r':
        escaped += "&#13;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string DefinitionFileName(PackFormat format, const PackInfo& info) {
  const std::string stem = info.name.empty() ? "emoticons" : SafePictureName(info.name, true);
  switch (format) {
    case PackFormat::kPidgin:
      return "theme";
    case PackFormat::kAdium:
      return "Emoticons.plist";
    case PackFormat::kXmpp:
      return "icondef.xml";
    case PackFormat::kKde:
      return "emoticons.xml";
    case PackFormat::kMiranda:
      return stem + ".msl";
    case PackFormat::kPhpbb:
      return stem + ".pak";
    case PackFormat::kDefinitions:
      return "emotki.txt";
    case PackFormat::kZelvo:
    case PackFormat::kFolder:
      break;
  }
  return "emotki.lst";
}

std::string PackFolderName(PackFormat format, const PackInfo& info) {
  std::string name = info.name.empty() ? "Emoticons" : SafePictureName(info.name, false);
  if (format == PackFormat::kAdium) name += ".AdiumEmoticonset";
  return name;
}

WrittenPack WritePack(const Pack& pack, PackFormat format, const PackFiles& files,
                      const WriteSettings& settings) {
  const FormatWriter writer = WriterOf(format);
  WrittenPack written;
  PlannedPack planned;
  planned.network_value = settings.network_value;
  planned.info.name = OneLine(pack.info.name, "name", written.notes);
  planned.info.author = OneLine(pack.info.author, "author", written.notes);
  planned.info.description = OneLine(pack.info.description, "description", written.notes);
  planned.info.version = OneLine(pack.info.version, "version", written.notes);

  const std::string definition_file = DefinitionFileName(format, pack.info);
  PictureNames names;
  names.Give(definition_file);
  absl::flat_hash_map<std::string, PictureRead> pictures;
  absl::flat_hash_map<std::string, std::size_t> picture_file;  // name -> index in files
  std::vector<WrittenFile> picture_files;

  for (std::size_t index = 0; index < pack.emoticons.size(); ++index) {
    const PackEmoticon& emoticon = pack.emoticons[index];
    WriteNote base;
    base.emoticon = index;
    base.picture = emoticon.picture;

    PlannedEmoticon out;
    out.index = index;
    out.hidden = emoticon.hidden;
    for (const std::string& text : emoticon.texts) {
      WriteNote note = base;
      note.text = text;
      if (HoldsCommonly(text, note) && writer.holds(text, note)) {
        out.texts.push_back(text);
      } else {
        written.notes.push_back(std::move(note));
      }
    }
    if (out.texts.empty()) {
      WriteNote note = base;
      note.kind = WriteNoteKind::kNoTextLeft;
      written.notes.push_back(std::move(note));
      continue;
    }

    auto [found, first_time] = pictures.try_emplace(emoticon.picture);
    PictureRead& picture = found->second;
    std::string bytes;
    if (first_time || (writer.one_emoticon_a_picture && picture.ok)) {
      PackFiles::Read read = files.ReadFile(emoticon.picture, kLargestPicture);
      if (read.result != PackFiles::Read::Result::kRead) {
        WriteNote note = base;
        note.kind =
            read.result == PackFiles::Read::Result::kMissing    ? WriteNoteKind::kMissingPicture
            : read.result == PackFiles::Read::Result::kTooLarge ? WriteNoteKind::kPictureTooLarge
                                                                : WriteNoteKind::kUnreadablePicture;
        note.text = read.reason;
        written.notes.push_back(std::move(note));
        continue;
      }
      bytes = std::move(read.bytes);
      const std::string wanted = SafePictureName(emoticon.picture, writer.names_in_code_page);
      const bool again = picture.ok;
      picture.ok = true;
      picture.name = names.Give(wanted);
      const std::size_t slash = emoticon.picture.rfind('/');
      const std::string base_name =
          slash == std::string::npos ? emoticon.picture : emoticon.picture.substr(slash + 1);
      if (again || picture.name != base_name) {
        WriteNote note = base;
        note.kind = WriteNoteKind::kPictureRenamed;
        note.new_name = picture.name;
        written.notes.push_back(std::move(note));
      }
      picture_file[picture.name] = picture_files.size();
      picture_files.push_back({picture.name, std::move(bytes)});
    } else if (!picture.ok) {
      WriteNote note = base;
      note.kind = WriteNoteKind::kMissingPicture;
      written.notes.push_back(std::move(note));
      continue;
    }
    out.file = picture.name;
    if (writer.needs_picture_size || settings.inspector) {
      if (settings.inspector) {
        out.picture = settings.inspector->Inspect(picture_files[picture_file[out.file]].bytes);
      } else {
        out.picture.state = ImageFile::State::kNotAPicture;
      }
      if (writer.needs_picture_size && out.picture.state != ImageFile::State::kPicture) {
        WriteNote note = base;
        note.kind = WriteNoteKind::kPictureSizeUnknown;
        written.notes.push_back(std::move(note));
        continue;
      }
    }
    planned.emoticons.push_back(std::move(out));
  }

  std::string definitions = writer.write(planned, written.notes);
  written.files.push_back({definition_file, std::move(definitions)});
  // Only pictures that an emoticon kept go into the pack.
  absl::flat_hash_set<std::string> used;
  for (const PlannedEmoticon& emoticon : planned.emoticons) {
    if (emoticon.texts.empty()) continue;
    used.insert(emoticon.file);
    ++written.emoticons;
    written.texts += emoticon.texts.size();
  }
  for (WrittenFile& file : picture_files) {
    if (used.contains(file.path)) written.files.push_back(std::move(file));
  }
  if (!settings.archive_folder.empty()) {
    for (WrittenFile& file : written.files) file.path = settings.archive_folder + "/" + file.path;
  }
  return written;
}

}  // namespace emoconv
