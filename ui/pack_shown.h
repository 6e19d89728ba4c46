// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

#include "packs/model/pack.h"

/// A mark of a line of a box, worded already: what the window found in a pack.
struct WordedMark {
  std::size_t line = 0;        ///< the box's line, from 1
  QString text;                ///< one whole sentence or more
  bool about_picture = false;  ///< whether it is about the picture that the line names
};

/// A pack that Memo1 shows: how it shows it, and what the window knows of its lines. The
/// worker that opens the pack makes it; the window's pack session keeps it while Memo1 shows
/// the pack, to convert it again in its format.
struct PackShown {
  QString path;  ///< the pack: a folder, an archive, or a pack's definition file
  emoconv::PackFormat format = emoconv::PackFormat::kDefinitions;
  /// Memo1 shows a definition list made from the pack, which has no text file of its own to
  /// show (a folder of pictures, a binary plist); otherwise the pack's own definition file.
  bool generated = false;
  /// The window's private folder for copies of the pack's pictures.
  QString copy_folder;
  /// Where the pictures that the records name are, under their names in the records: the
  /// pack's own folder, or a folder of copies inside `copy_folder`.
  QString picture_folder;
  /// The findings, by line; handed on to Memo1's marks.
  std::vector<WordedMark> marks;
  /// Memo1's lines (from 0) that define an emoticon, by line, with the file name of its picture
  /// in `picture_folder`; none once Memo1 changes.
  std::vector<std::pair<int, QString>> line_pictures;
};
