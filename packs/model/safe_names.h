// SPDX-License-Identifier: MIT
#pragma once

#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>
#include <absl/container/node_hash_map.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "conversion/text_hash.h"

namespace emoconv {

/// The longest file name written, in bytes of UTF-8: Pidgin reads a token in 63 bytes.
inline constexpr std::size_t kLongestFileName = 60;

/// `name` (one file name, UTF-8) made a name that every system a pack travels to can hold, or
/// `name` itself when it already is one: bytes that are no UTF-8, control characters and the
/// characters Windows forbids made '_'; dots and blanks at the end dropped; a leading dot or a
/// Windows device name ("con.gif") given a leading '_'; cut to `kLongestFileName` bytes, keeping
/// an extension of up to 10 bytes; "picture" when nothing is left. With `code_page` (names the
/// messenger's list holds) also composed (NFC), and every character Windows-1250 cannot store,
/// and the comma, made '_'. The result is valid UTF-8, and storable in Windows-1250 with
/// `code_page`.
std::string SafeFileName(std::string_view name, bool code_page);

/// Gives each picture of a pack a flat file name: the safe form of the last part of its path,
/// numbered ("smile-2.gif") where another picture's name would be the same file on a file
/// system that ignores letter case and Unicode normalisation. The same path always gets the
/// same name.
class PictureNamer {
 public:
  /// Names for the messenger's list and the definition list (`code_page`, see `SafeFileName`),
  /// or for a pack's own folder or archive.
  explicit PictureNamer(bool code_page);

  /// Keeps the name (the safe form of `name`) from being given to any picture: the definition
  /// file's own name. Call before `NameOf`.
  void Reserve(std::string_view name);

  /// The name of the picture at `path` (UTF-8 inside the pack, '/' between folders). Stays valid
  /// as long as this namer.
  const std::string& NameOf(std::string_view path);

  /// Whether the name `NameOf` gave `path` differs from the last part of `path`; false for a
  /// path not named yet.
  bool Renamed(std::string_view path) const;

 private:
  struct Given {
    std::string name;
    bool renamed = false;
  };

  /// A name free to give, made of `wanted` (taken) and the first number free after it.
  std::string Numbered(std::string_view wanted);

  bool code_page_;
  /// Names given, by path; a node map so that the names given out stay where they are.
  absl::node_hash_map<std::string, Given, TextHash, TextEqual> given_;
  /// The comparison forms of the names given and reserved.
  absl::flat_hash_set<std::string, TextHash, TextEqual> taken_;
  /// The next number to try, by the comparison form of a numbered name's pattern ("smile-*.gif"),
  /// so that many pictures of one name are numbered in time that grows with their count.
  absl::flat_hash_map<std::string, std::size_t, TextHash, TextEqual> next_number_;
};

}  // namespace emoconv
