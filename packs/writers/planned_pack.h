// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/image_file.h"
#include "packs/writers/pack_writer.h"

namespace emoconv {

/// An emoticon as a writer writes it: the texts its format holds, its picture's new name.
struct PlannedEmoticon {
  std::size_t index = 0;  ///< in the pack
  std::vector<std::string> texts;
  std::string file;   ///< the picture's name beside the definition file
  ImageFile picture;  ///< filled where the format needs the size: known, perhaps damaged
  bool hidden = false;
  std::string category;  ///< one line each, where the format holds them
  std::vector<std::string> keywords;
  std::string license;
  std::string extension;  ///< the picture's own extension, lower case, with its dot
};

/// A pack made ready for one format: every text fits it, every picture is at hand.
struct PlannedPack {
  PackInfo info;  ///< one line each
  std::vector<PlannedEmoticon> emoticons;
  std::string network_value;
};

/// What a format can hold, and how it writes its definition file.
struct FormatWriter {
  /// Whether the format can hold `text`; when not, fills the note's kind and number.
  bool (*holds)(std::string_view text, WriteNote& note);
  /// The definition file's bytes. May leave texts out, with a note each.
  std::string (*write)(const PlannedPack& pack, std::vector<WriteNote>& notes);
  bool one_emoticon_a_picture;  ///< a picture can stand for one emoticon only (keyed by name)
  /// Each picture's size is written: an emoticon whose picture has none known is left out.
  bool needs_picture_size;
  bool names_in_code_page;  ///< picture names must be Windows-1250 text
  /// The definition file is the emoticons' lines one after another, with nothing around them:
  /// each emoticon's first line can be told by writing it alone.
  bool emoticons_by_lines = false;
  /// What beyond texts and pictures the format holds: `PackDetail` bits.
  unsigned details = 0;
  /// The texts are written as shortcodes, ":blob:" as "blob"; a text that is none is left out,
  /// and an emoticon without one takes its picture's name.
  bool by_shortcode = false;
  /// A picture is written under its emoticon's one shortcode ("blob.png") and holds no other.
  bool named_by_shortcode = false;
  /// The server's rule for a shortcode; when broken, fills the note's kind. Null: any.
  bool (*shortcode_rule)(std::string_view shortcode, WriteNote& note) = nullptr;
  /// Whether the server takes the picture `image` of `size` bytes; when not, or for a note
  /// only, adds the notes (made from `base`) and says whether it is written.
  bool (*takes_picture)(const ImageFile& image, std::size_t size, const WriteNote& base,
                        std::vector<WriteNote>& notes) = nullptr;
  /// The server's rule for a picture's file name as written, where pictures are named by their
  /// shortcodes (numbered, perhaps, to stay apart from another's name); an emoticon whose name
  /// breaks it is left out with a note. Null: any.
  bool (*file_name_rule)(std::string_view file) = nullptr;
};

FormatWriter PidginWriter();
FormatWriter AdiumWriter();
FormatWriter XmppWriter();
FormatWriter KdeWriter();
FormatWriter MirandaWriter();
FormatWriter PhpbbWriter();
FormatWriter ZelvoWriter();
FormatWriter DefinitionsWriter();
FormatWriter MastodonWriter();
FormatWriter MisskeyWriter();
FormatWriter PleromaWriter();

/// Holds every text (for formats without limits beyond the common ones).
bool HoldsAnyText(std::string_view text, WriteNote& note);

/// What a format writes for one character.
struct CharacterEscape {
  char character;
  std::string_view written;
};

/// `text` with each character that `escapes` names written as it says.
std::string Escaped(std::string_view text, std::initializer_list<CharacterEscape> escapes);

/// `text` for XML element content or attribute values: & < > " ' and tab, CR as entities.
std::string XmlEscaped(std::string_view text);

/// UTF-8 `text` as Windows-1250 bytes, when the code page holds it.
bool HoldsInCodePage(std::string_view text, WriteNote& note);

}  // namespace emoconv
