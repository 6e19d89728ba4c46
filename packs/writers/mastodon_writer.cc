// SPDX-License-Identifier: MIT
// A Mastodon server's custom emoji for `tootctl emoji import`: a .tar.gz of pictures alone,
// each named by its one shortcode ("blob.png"). The server takes PNG and GIF by that command,
// each picture of 256 KiB and 750,000 pixels at most, and a shortcode of two or more ASCII
// letters, digits and '_', unique without regard to letter case.
#include "packs/model/shortcodes.h"
#include "packs/writers/planned_pack.h"
#include "packs/writers/server_pictures.h"

namespace emoconv {
namespace {

bool MastodonShortcode(std::string_view shortcode, WriteNote& note) {
  if (IsWordShortcode(shortcode, 2)) return true;
  note.kind = WriteNoteKind::kShortcodeRule;
  return false;
}

bool MastodonTakes(const ImageFile& image, std::size_t size, const WriteNote& base,
                   std::vector<WriteNote>& notes) {
  return TakesServerPicture({{"png", "gif"}, 256 * 1024, 750'000, 0}, image, size, base, notes);
}

std::string NoDefinitionFile(const PlannedPack&, std::vector<WriteNote>&) { return {}; }

}  // namespace

FormatWriter MastodonWriter() {
  FormatWriter writer{HoldsAnyText, NoDefinitionFile, false, false, false};
  writer.by_shortcode = true;
  writer.named_by_shortcode = true;
  writer.shortcode_rule = MastodonShortcode;
  writer.takes_picture = MastodonTakes;
  return writer;
}

}  // namespace emoconv
