// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/image_file.h"
#include "packs/model/pack.h"
#include "imaging/picture_bytes_inspector.h"
#include "packs/model/pack_reading.h"

namespace emoconv {

/// One emoticon as it goes into the messenger's list.
struct CheckedEmoticon {
  std::vector<std::string> texts;  ///< Windows-1250, each in the list once
  std::string picture;             ///< the picture's path inside the pack, UTF-8
  std::string list_name;           ///< the picture's flat file name in the list, Windows-1250
  bool picture_found = true;       ///< whether the pack holds the picture
  std::size_t source = 0;          ///< index of the pack's emoticon it comes from
};

/// How many came in and how many were left out.
struct PackSummary {
  std::size_t emoticons = 0;
  std::size_t texts = 0;
  std::size_t pictures = 0;
  std::size_t texts_dropped = 0;
  std::size_t emoticons_dropped = 0;
  std::size_t pictures_missing = 0;
};

/// A pack after its check, ready to be written.
struct CheckedPack {
  std::vector<CheckedEmoticon> emoticons;
  std::vector<PackFinding> findings;  ///< the reader's, then the check's, in the pack's order
  PackSummary summary;
};

/// What the check is asked to do.
struct PackCheckOptions {
  /// Leaves emoticons whose picture the pack lacks out of the result (for a folder that must
  /// hold every picture its list names).
  bool leave_out_missing = false;
  /// Opens the pictures; without one, they are only looked for.
  PictureBytesInspector* inspector = nullptr;
  /// A file name (Windows-1250) that no picture may get: the list's own, in a pack folder.
  std::string reserved_name;
};

/// Checks a pack as read: drops the texts that Windows-1250 cannot hold, that are empty, hold a
/// line end or were defined for another picture before, each with a finding; names pictures
/// left with no text, pictures missing from `files` and what the inspector finds wrong with
/// each picture (each read once); gives every picture its flat name, naming every renaming
/// against its path as seen from `definition_folder`.
CheckedPack CheckPack(const PackReading& reading, const PackFiles& files,
                      const std::string& definition_folder, const PackCheckOptions& options);

/// The messenger's list of a checked pack: three lines a record, CR LF after each line.
std::string MessengerListOf(const CheckedPack& pack, std::string_view network_value);

}  // namespace emoconv
