// SPDX-License-Identifier: MIT
#include "packs/writers/server_pictures.h"

#include <algorithm>

namespace emoconv {

// A refused type returns at once, while the byte and pixel bounds are both checked, so one picture
// can get two notes.
bool TakesServerPicture(const ServerPictureRules& rules, const ImageFile& image, std::size_t size,
                        const WriteNote& base, std::vector<WriteNote>& notes) {
  // Each note starts as a copy of `base`, so what the caller filled there carries over; the two
  // type notes also name the picture's format, or "?" when none was recognised.
  const auto note = [&](WriteNoteKind kind, std::size_t number) {
    WriteNote made = base;
    made.kind = kind;
    made.number = number;
    if (kind == WriteNoteKind::kPictureType || kind == WriteNoteKind::kPictureTypeAdvice) {
      made.text = image.format.empty() ? "?" : image.format;
    }
    notes.push_back(std::move(made));
  };
  // Only these three states count as a recognised picture; any other is refused as a wrong type.
  const bool known = image.state == ImageFile::State::kPicture ||
                     image.state == ImageFile::State::kTooLarge ||
                     image.state == ImageFile::State::kNotChecked;
  const auto among = [&image](std::initializer_list<std::string_view> formats) {
    return std::find(formats.begin(), formats.end(), image.format) != formats.end();
  };
  // An empty `formats` admits every recognised format.
  if (!known || image.format.empty() || (rules.formats.size() > 0 && !among(rules.formats))) {
    note(WriteNoteKind::kPictureType, 0);
    return false;
  }
  bool takes = true;
  if (rules.most_bytes > 0 && size > rules.most_bytes) {
    note(WriteNoteKind::kPictureBytesOver, rules.most_bytes);
    takes = false;
  }
  if (rules.most_pixels > 0 && image.width * image.height > rules.most_pixels) {
    note(WriteNoteKind::kPicturePixelsOver, rules.most_pixels);
    takes = false;
  }
  // Advice goes only to a picture that is taken: under Pleroma's rules a 60 KiB PNG gets one bytes
  // note and is still written, as PNG is among its advised formats.
  if (takes && rules.advised_bytes > 0 && size > rules.advised_bytes) {
    note(WriteNoteKind::kPictureBytesAdvice, rules.advised_bytes);
  }
  if (takes && rules.advised_formats.size() > 0 && !among(rules.advised_formats)) {
    note(WriteNoteKind::kPictureTypeAdvice, 0);
  }
  return takes;
}

}  // namespace emoconv
