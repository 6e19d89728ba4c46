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
#include "packs/model/shortcodes.h"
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

/// The picture's extension from its first bytes where they tell, else from its name: lower
/// case, with its dot.
std::string PictureExtension(const ImageFile& image, std::string_view path) {
  if (image.state == ImageFile::State::kPicture && !image.format.empty()) {
    return "." + (image.format == "jpeg" ? std::string("jpg") : image.format);
  }
  const std::string_view name = NameOfPath(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? std::string() : LowerAscii(name.substr(dot));
}

/// The notes that the format leaves out the details of the pack that it cannot hold: one a
/// detail, counting the emoticons that have it.
void NoteDetailsLeftOut(const Pack& pack, unsigned held, std::vector<WriteNote>& notes) {
  const auto note = [&](PackDetail detail, std::size_t number) {
    if ((held & detail) != 0) return;
    WriteNote left_out;
    left_out.kind = WriteNoteKind::kDetailLeftOut;
    left_out.emoticon = pack.emoticons.size();
    left_out.text = PackDetailName(detail);
    left_out.number = number;
    notes.push_back(std::move(left_out));
  };
  std::size_t categories = 0;
  std::size_t keywords = 0;
  std::size_t licenses = 0;
  for (const PackEmoticon& emoticon : pack.emoticons) {
    categories += emoticon.category.empty() ? 0 : 1;
    keywords += emoticon.keywords.empty() ? 0 : 1;
    licenses += emoticon.license.empty() ? 0 : 1;
  }
  if (categories > 0) note(kDetailCategory, categories);
  if (keywords > 0) note(kDetailKeywords, keywords);
  if (licenses > 0) note(kDetailLicense, licenses);
  if (!pack.info.homepage.empty()) note(kDetailHomepage, 0);
  if (!pack.info.license.empty()) note(kDetailPackLicense, 0);
}

/// The shortcodes of a pack written so far, compared ignoring ASCII letter case, with the
/// first spelling of each.
using TakenShortcodes = absl::flat_hash_map<std::string, std::string>;

/// Whether `shortcode` may be written for the emoticon of `base`: the server's rule holds and
/// no other emoticon has it; a note when not.
bool ShortcodeFree(const FormatWriter& writer, const std::string& shortcode, WriteNote base,
                   const TakenShortcodes& taken, std::vector<WriteNote>& notes) {
  if (writer.shortcode_rule != nullptr && !writer.shortcode_rule(shortcode, base)) {
    notes.push_back(std::move(base));
    return false;
  }
  if (const auto found = taken.find(LowerAscii(shortcode)); found != taken.end()) {
    base.kind = WriteNoteKind::kSameShortcode;
    base.new_name = found->second;
    notes.push_back(std::move(base));
    return false;
  }
  return true;
}

/// The shortcodes of `emoticon`'s texts that `writer` holds, with a note for each text left
/// out; the picture's name gives one when no text does.
std::vector<std::string> PlanShortcodes(const FormatWriter& writer, const PackEmoticon& emoticon,
                                        const WriteNote& base, TakenShortcodes& taken,
                                        std::vector<WriteNote>& notes) {
  std::vector<std::string> shortcodes;
  bool any_shortcode = false;
  for (const std::string& text : emoticon.texts) {
    WriteNote note = base;
    note.text = text;
    const std::optional<std::string> shortcode = ShortcodeOfText(text);
    if (!HoldsCommonly(text, note)) {
      notes.push_back(std::move(note));
      continue;
    }
    if (!shortcode) {
      note.kind = WriteNoteKind::kNoShortcode;
      notes.push_back(std::move(note));
      continue;
    }
    any_shortcode = true;
    if (writer.named_by_shortcode && !shortcodes.empty()) {
      note.kind = WriteNoteKind::kOneShortcode;
      note.new_name = shortcodes.front();
      notes.push_back(std::move(note));
      continue;
    }
    if (!ShortcodeFree(writer, *shortcode, note, taken, notes)) continue;
    taken.emplace(LowerAscii(*shortcode), *shortcode);
    shortcodes.push_back(*shortcode);
  }
  if (!any_shortcode) {
    const std::string shortcode = ShortcodeOfPicture(emoticon.picture);
    WriteNote note = base;
    note.text = TextOfShortcode(shortcode);
    if (ShortcodeFree(writer, shortcode, note, taken, notes)) {
      note.kind = WriteNoteKind::kShortcodeFromPicture;
      note.new_name = shortcode;
      notes.push_back(std::move(note));
      taken.emplace(LowerAscii(shortcode), shortcode);
      shortcodes.push_back(shortcode);
    }
  }
  return shortcodes;
}

}  // namespace

const char* PackDetailName(PackDetail detail) {
  switch (detail) {
    case kDetailCategory:
      return "category";
    case kDetailKeywords:
      return "keywords";
    case kDetailLicense:
      return "licence";
    case kDetailHomepage:
      return "homepage";
    case kDetailPackLicense:
      return "pack licence";
  }
  return "";
}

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
  planned.info.homepage = OneLine(pack.info.homepage, "homepage", written.notes);
  planned.info.license = OneLine(pack.info.license, "licence", written.notes);
  NoteDetailsLeftOut(pack, writer.details, written.notes);
  TakenShortcodes shortcodes;

  PictureNamer names(writer.names_in_code_page);
  if (!settings.definition_file.empty()) names.Reserve(settings.definition_file);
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
    out.category = emoticon.category;
    out.keywords = emoticon.keywords;
    out.license = emoticon.license;
    std::vector<WriteNote> renamed;
    // The name comes first, before the texts are weighed and the picture is read: every
    // format and every way of writing names a pack's pictures alike. A picture named by its
    // shortcode is named once the shortcode and the picture's type are known.
    const bool first_time = !writer.named_by_shortcode && named.insert(emoticon.picture).second;
    if (writer.named_by_shortcode) {
      // Named below.
    } else if (first_time) {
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

    if (writer.by_shortcode) {
      out.texts = PlanShortcodes(writer, emoticon, base, shortcodes, written.notes);
    } else {
      for (const std::string& text : emoticon.texts) {
        WriteNote note = base;
        note.text = text;
        if (HoldsCommonly(text, note) && writer.holds(text, note)) {
          out.texts.push_back(text);
        } else {
          written.notes.push_back(std::move(note));
        }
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
      if (writer.takes_picture != nullptr &&
          !writer.takes_picture(out.picture, picture.bytes.size(), base, written.notes)) {
        continue;
      }
    }
    out.extension = PictureExtension(out.picture, emoticon.picture);
    if (writer.named_by_shortcode) {
      // Each emoticon its own copy, under its shortcode: a key of its own for the namer.
      const std::string wanted = out.texts.front() + out.extension;
      const std::string key = std::to_string(index) + "/" + wanted;
      out.file = names.NameOf(key);
      if (writer.file_name_rule != nullptr && !writer.file_name_rule(out.file)) {
        WriteNote note = base;
        note.kind = WriteNoteKind::kFileNameRule;
        note.new_name = out.file;
        written.notes.push_back(std::move(note));
        continue;
      }
      if (names.Renamed(key)) {
        WriteNote note = base;
        note.kind = WriteNoteKind::kPictureRenamed;
        note.new_name = out.file;
        written.notes.push_back(std::move(note));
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
  // A format of pictures alone writes no definition file.
  if (!settings.definition_file.empty()) {
    written.files.push_back({settings.definition_file, std::move(definitions)});
  }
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
    const bool copies = writer.one_emoticon_a_picture || writer.named_by_shortcode;
    written.files.push_back({emoticon.file, copies ? bytes : std::move(bytes)});
  }
  if (!settings.archive_folder.empty()) {
    for (WrittenFile& file : written.files) file.path = settings.archive_folder + "/" + file.path;
  }
  return written;
}

}  // namespace emoconv
