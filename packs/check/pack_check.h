// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/image_file.h"
#include "imaging/picture_bytes_inspector.h"
#include "packs/model/pack.h"
#include "packs/model/pack_reading.h"

namespace emoconv {

/// How many came in and how many were left out.
struct PackSummary {
  std::size_t emoticons = 0;
  std::size_t texts = 0;
  std::size_t pictures = 0;
  std::size_t texts_dropped = 0;
  std::size_t emoticons_dropped = 0;
  std::size_t pictures_missing = 0;
};

/// A pack after its check: what reaches the messenger, ready to be written.
struct CheckedPack {
  /// The emoticons kept, in the pack's order, each with the texts kept (UTF-8, each text in the
  /// pack once) and its place in the pack.
  Pack pack;
  std::vector<std::size_t> sources;   ///< for each emoticon kept, its index in the pack read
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
};

/// Checks a pack as read: drops the texts that are empty, hold a control character (a line end
/// too), are no valid UTF-8, that Windows-1250 cannot hold or that were defined for another
/// picture before, each with a finding; leaves out, with a finding, emoticons whose picture name
/// holds a control character or is no valid UTF-8; names pictures left with no text, pictures
/// missing from `files` and what the inspector finds wrong with each picture (each read once).
CheckedPack CheckPack(const PackReading& reading, const PackFiles& files,
                      const PackCheckOptions& options);

/// Whether a finding of `kind` tells what the check leaves out of the messenger's list (a text,
/// or an emoticon for its texts or its picture's name): true of that list, not of a pack written
/// in another format, whose writer holds other texts and says itself what it leaves out.
bool TellsOfTheMessengersList(PackFindingKind kind);

/// For each emoticon of `pack`, the indices of `findings` about its picture: a finding about a
/// picture belongs to every emoticon of that picture.
std::vector<std::vector<std::size_t>> FindingsByEmoticon(const Pack& pack,
                                                         const std::vector<PackFinding>& findings);

}  // namespace emoconv
