// SPDX-License-Identifier: MIT
// An XMPP icon set, `icondef.xml`: <meta> about the set, then an <icon> a picture with its
// <text>s and the picture as an <object> of its MIME type.
#include <string>
#include <vector>

#include "packs/writers/planned_pack.h"

namespace emoconv {
namespace {

// Trusts the checked format only for a picture in state kPicture; otherwise it takes the file
// name's extension, lower-cased, with "jpg" read as "jpeg": "Smile.JPG" gives "image/jpeg", and
// "a.tiff" or a name without a dot gives "application/octet-stream".
std::string MimeType(const PlannedEmoticon& emoticon) {
  std::string format = emoticon.picture.format;
  if (emoticon.picture.state != ImageFile::State::kPicture) {
    const std::size_t dot = emoticon.file.rfind('.');
    format = dot == std::string::npos ? "" : emoticon.file.substr(dot + 1);
    for (char& c : format) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (format == "jpg") format = "jpeg";
  }
  if (format == "gif" || format == "png" || format == "jpeg" || format == "bmp" ||
      format == "webp") {
    return "image/" + format;
  }
  if (format == "svg") return "image/svg+xml";
  return "application/octet-stream";
}

// An empty value writes no element, so an empty description or author leaves no tag at all.
void Element(std::string& xml, const char* name, const std::string& value) {
  if (value.empty()) return;
  xml += std::string("  <") + name + ">" + XmlEscaped(value) + "</" + name + ">\n";
}

std::string WriteIconDef(const PlannedPack& pack, std::vector<WriteNote>&) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<icondef>\n <meta>\n";
  // Name and version fall back to defaults, so both elements are always written.
  Element(xml, "name", pack.info.name.empty() ? "Emoticons" : pack.info.name);
  Element(xml, "version", pack.info.version.empty() ? "1.0" : pack.info.version);
  Element(xml, "description", pack.info.description);
  Element(xml, "author", pack.info.author);
  xml += " </meta>\n";
  for (const PlannedEmoticon& emoticon : pack.emoticons) {
    xml += " <icon>\n";
    // Each text becomes its own <text>, escaped, in the order the emoticon holds them.
    for (const std::string& text : emoticon.texts) {
      xml += "  <text>" + XmlEscaped(text) + "</text>\n";
    }
    // The object's content is the picture's name as written beside the definition file, not a
    // path.
    xml += "  <object mime=\"" + MimeType(emoticon) + "\">" + XmlEscaped(emoticon.file) +
           "</object>\n";
    xml += " </icon>\n";
  }
  return xml + "</icondef>\n";
}

}  // namespace

FormatWriter XmppWriter() { return {HoldsAnyText, WriteIconDef, false, false, false}; }

}  // namespace emoconv
