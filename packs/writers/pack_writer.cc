// SPDX-License-Identifier: MIT
#include "packs/writers/pack_writer.h"

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "conversion/control_characters.h"
#include "conversion/cp1250.h"
#include "conversion/utf8.h"
#include "packs/model/pack_text.h"
#include "packs/model/safe_names.h"
#include "packs/writers/planned_pack.h"

namespace emoconv {
namespace {

// Control characters, non-characters and bytes that are no UTF-8 have no place in any format.
bool HoldsCommonly(std::string_view text, WriteNote& note) {
  if (text.empty()) {
    note.kind = WriteNoteKind::kEmptyText;
    return false;
  }
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = ReadUtf8Char(text, at);
    if (c.length == 0 || IsControlCharacter(c.code_point) || c.code_point == 0xFFFE ||
        c.code_point == 0xFFFF) {
      note.kind = WriteNoteKind::kControlCharacter;
      return false;
    }
    at += c.length;
  }
  return true;
}

// A control character, or a byte that is no UTF-8, becomes a blank.
std::string OneLine(std::string_view text, const char* field, std::vector<WriteNote>& notes) {
  std::string line;
  line.reserve(text.size());
  bool changed = false;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = ReadUtf8Char(text, at);
    if (c.length == 0 || IsControlCharacter(c.code_point)) {
      line += ' ';
      changed = true;
      at += c.length == 0 ? 1 : c.length;
    } else {
      line.append(text.substr(at, c.length));
      at += c.length;
    }
  }
  if (changed) {
    WriteNote note;
    note.kind = WriteNoteKind::kInfoChanged;
    note.text = field;
    notes.push_back(std::move(note));
  }
  return line;
}

/// A picture of the pack as the plan has it: read once, inspected once.
struct PlannedPicture {
  bool read = false;
  bool past_bound = false;
  PackFiles::Read::Result result = PackFiles::Read::Result::kRead;
  std::string reason;
  std::string bytes;
  bool inspected = false;
  ImageFile image;
};

}  // namespace

bool HoldsAnyText(std::string_view, WriteNote&) { return true; }

bool HoldsInCodePage(std::string_view text, WriteNote& note) {
  if (Utf8ToCp1250(text)) return true;
  note.kind = WriteNoteKind::kNotInCodePage;
  return false;
}

std::string Escaped(std::string_view text, std::initializer_list<CharacterEscape> escapes) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const CharacterEscape* escape = std::find_if(
        escapes.begin(), escapes.end(), [c](const CharacterEscape& e) { return e.character == c; });
    if (escape == escapes.end()) {
      escaped += c;
    } else {
      escaped += escape->written;
    }
  }
  return escaped;
}

std::string XmlEscaped(std::string_view text) {
  return Escaped(text, {{'&', "&amp;"},
                        {'<', "&lt;"},
                        {'>', "&gt;"},
                        {'"', "&quot;"},
                        {'\'', "&apos;"},
                        {'\t', "&#9;"},
                        {'\r', "&#13;"}});
}

WrittenPack WritePack(const Pack& pack, const FormatWriter& writer, const PackFiles& files,
                      const WriteSettings& settings) {
  WrittenPack written;
  PlannedPack planned;
  planned.network_value = settings.network_value;
  planned.info.name = OneLine(pack.info.name, "name", written.notes);
  planned.info.author = OneLine(pack.info.author, "author", written.notes);
  planned.info.description = OneLine(pack.info.description, "description", written.notes);
  planned.info.version = OneLine(pack.info.version, "version", written.notes);

  PictureNamer names(writer.names_in_code_page);
  names.Reserve(settings.definition_file);
  for (const std::string& reserved : settings.reserved_names) names.Reserve(reserved);
  absl::flat_hash_set<std::string> named;  // picture paths named so far
  absl::flat_hash_map<std::string, PlannedPicture> pictures;
  absl::flat_hash_map<std::string, std::string> path_of_file;  // name -> picture path
  std::size_t picture_bytes = 0;

  for (std::size_t index = 0; index < pack.emoticons.size(); ++index) {
    const PackEmoticon& emoticon = pack.emoticons[index];
    WriteNote base;
    base.emoticon = index;
    base.picture = emoticon.picture;

    PlannedEmoticon out;
    out.index = index;
    out.hidden = emoticon.hidden;
    std::vector<WriteNote> renamed;
    // The name comes first, before the texts are weighed and the picture is read: every
    // format and every way of writing names a pack's pictures alike.
    const bool first_time = named.insert(emoticon.picture).second;
    if (first_time) {
      out.file = names.NameOf(emoticon.picture);
    } else if (writer.one_emoticon_a_picture) {
      // A format keyed by picture gives each emoticon a copy of its own: a path of its own
      // with the same last part.
      out.file =
          names.NameOf(std::to_string(index) + "/" + std::string(NameOfPath(emoticon.picture)));
    } else {
      out.file = names.NameOf(emoticon.picture);
    }
    if ((first_time && names.Renamed(emoticon.picture)) ||
        (!first_time && writer.one_emoticon_a_picture)) {
      WriteNote note = base;
      note.kind = WriteNoteKind::kPictureRenamed;
      note.new_name = out.file;
      renamed.push_back(std::move(note));
    }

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
    // A renaming is said of a picture that is written.
    for (WriteNote& note : renamed) written.notes.push_back(std::move(note));
    renamed.clear();

    const bool needs_bytes = settings.with_pictures || writer.needs_picture_size;
    PlannedPicture& picture = pictures[emoticon.picture];
    if (needs_bytes && !picture.read) {
      PackFiles::Read read = files.ReadFile(emoticon.picture, kLargestPicture);
      picture.read = true;
      picture.result = read.result;
      picture.reason = std::move(read.reason);
      picture.bytes = std::move(read.bytes);
      // The pictures are held until written: together they stay within a pack's bound.
      picture_bytes += picture.bytes.size();
      if (picture_bytes > kLargestWrittenPictures) {
        picture_bytes -= picture.bytes.size();
        picture.bytes = std::string();
        picture.past_bound = true;
      }
    }
    if (needs_bytes && picture.past_bound) {
      WriteNote note = base;
      note.kind = WriteNoteKind::kPicturesPastBound;
      note.number = kLargestWrittenPictures;
      written.notes.push_back(std::move(note));
      continue;
    }
    if (needs_bytes && picture.result != PackFiles::Read::Result::kRead) {
      WriteNote note = base;
      note.kind = picture.result == PackFiles::Read::Result::kMissing
                      ? WriteNoteKind::kMissingPicture
                  : picture.result == PackFiles::Read::Result::kTooLarge
                      ? WriteNoteKind::kPictureTooLarge
                      : WriteNoteKind::kUnreadablePicture;
      note.text = picture.reason;
      written.notes.push_back(std::move(note));
      continue;
    }
    if (needs_bytes && (writer.needs_picture_size || settings.inspector)) {
      if (!picture.inspected) {
        picture.inspected = true;
        if (settings.inspector) {
          picture.image = settings.inspector->Inspect(picture.bytes);
        } else {
          picture.image.state = ImageFile::State::kNotAPicture;
        }
      }
      out.picture = picture.image;
      // A damaged picture whose header is whole still has its size: the check names it damaged,
      // and the emoticon is written, as every other format copies the picture as it is.
      if (writer.needs_picture_size && !HasKnownSize(out.picture)) {
        WriteNote note = base;
        note.kind = WriteNoteKind::kPictureSizeUnknown;
        written.notes.push_back(std::move(note));
        continue;
      }
    }
    if (settings.with_pictures) path_of_file.try_emplace(out.file, emoticon.picture);
    planned.emoticons.push_back(std::move(out));
  }

  std::vector<std::size_t> first_lines;
  std::string definitions;
  if (writer.emoticons_by_lines) {
    // Written an emoticon at a time, so that the window can mark the line of each.
    PlannedPack one;
    one.network_value = planned.network_value;
    std::size_t line = 1;
    for (PlannedEmoticon& emoticon : planned.emoticons) {
      one.emoticons.assign(1, std::move(emoticon));
      const std::string lines = writer.write(one, written.notes);
      first_lines.push_back(line);
      line += static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
      definitions += lines;
      emoticon = std::move(one.emoticons.front());
    }
  } else {
    definitions = writer.write(planned, written.notes);
  }
  written.files.push_back({settings.definition_file, std::move(definitions)});
  // Only pictures that an emoticon kept go into the pack, each once.
  absl::flat_hash_set<std::string> copied;
  for (std::size_t i = 0; i < planned.emoticons.size(); ++i) {
    const PlannedEmoticon& emoticon = planned.emoticons[i];
    if (emoticon.texts.empty()) continue;
    ++written.emoticons;
    written.texts += emoticon.texts.size();
    written.written.push_back(
        {emoticon.index, emoticon.file, i < first_lines.size() ? first_lines[i] : 0});
    if (!settings.with_pictures || !copied.insert(emoticon.file).second) continue;
    // Each picture's bytes go into the pack once, without a copy, unless the format gives one
    // picture several names: the pictures written stay within their bound, not twice it.
    std::string& bytes = pictures[path_of_file[emoticon.file]].bytes;
    written.files.push_back(
        {emoticon.file, writer.one_emoticon_a_picture ? bytes : std::move(bytes)});
  }
  if (!settings.archive_folder.empty()) {
    for (WrittenFile& file : written.files) file.path = settings.archive_folder + "/" + file.path;
  }
  return written;
}

}  // namespace emoconv
