// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace emoconv {

/// The pack formats the program knows, by the names the command line gives them.
enum class PackFormat {
  kDefinitions,  ///< "definitions": the program's own definition list
  kZelvo,        ///< "zelvo": the messenger's list, three lines a record
  kPidgin,       ///< "pidgin": a folder with a `theme` file
  kAdium,        ///< "adium": a folder with `Emoticons.plist`
  kXmpp,         ///< "xmpp": `icondef.xml`, alone, in a folder or in a `.jisp`
  kKde,          ///< "kde": `emoticons.xml`
  kMiranda,      ///< "miranda": a `.msl` or `.asl` file
  kPhpbb,        ///< "phpbb": a `.pak` file
  kFolder,       ///< "folder": a bare folder of pictures
  kMastodon,     ///< "mastodon": a `.tar.gz` of `shortcode.png` and `shortcode.gif`
  kMisskey,      ///< "misskey": a `.zip` with `meta.json`
  kPleroma,      ///< "pleroma": a folder with `pack.json` or `emoji.txt`
};

/// The element of a definition file that defines an emoticon, where a line does not say it.
/// Only its kind and its key or number: each caller words it in its own language.
struct PackElement {
  enum class Kind {
    kNone,
    kKey,       ///< a dictionary's entry (Adium), by `key`: the picture's name
    kIcon,      ///< an `icon` element (XMPP), by `number`
    kEmoticon,  ///< an `emoticon` element (KDE), by `number`
    kEmoji,     ///< an entry of a list of emoji (Misskey's `meta.json`), by `number`
    kFile,      ///< an entry of a dictionary of files (Pleroma's `pack.json`), by `key`: the
                ///< shortcode
  };
  Kind kind = Kind::kNone;
  std::string key;         ///< kKey, kFile: UTF-8
  std::size_t number = 0;  ///< kIcon, kEmoticon, kEmoji: from 1, among the elements of its kind
};

/// Where a pack defines an emoticon: its own definition file, and a line or an element there.
struct PackPlace {
  std::string file;      ///< the definition file's path inside the pack, UTF-8 ("theme")
  std::size_t line = 0;  ///< from 1; 0 where the format's lines mean nothing (a binary plist)
  PackElement element;
};

/// One picture of a pack with the texts that stand for it.
struct PackEmoticon {
  /// UTF-8, in the pack's order, as the pack means them. Where the pack's own encoding of a
  /// text or a name is broken, the reader keeps bytes that are no UTF-8 (a lone UTF-16
  /// surrogate as the three bytes its number would take), for the check to drop and name.
  std::vector<std::string> texts;
  std::string picture;  ///< the picture's path inside the pack, UTF-8, '/' between folders
  PackPlace place;
  bool hidden = false;        ///< left out of the format's picker (Pidgin's "!", Miranda's "*")
  std::string category = {};  ///< the group a picker shows it in, UTF-8; empty: none
  std::vector<std::string> keywords =
      {};                    ///< words a picker finds it by (Misskey's aliases), UTF-8
  std::string license = {};  ///< the picture's licence as the pack words it, UTF-8
};

/// What a pack says about itself, where its format has it.
struct PackInfo {
  std::string name;
  std::string author;
  std::string description;
  std::string version;
  std::string homepage = {};  ///< where the pack comes from: an address
  std::string license = {};   ///< the pack's licence as it words it
};

/// A pack as every reader gives it and every writer takes it: a plain list of emoticons.
struct Pack {
  PackFormat format = PackFormat::kDefinitions;
  PackInfo info;
  std::vector<PackEmoticon> emoticons;
};

/// The files of a pack (a folder or an archive's entries), read within bounds. Abstract so that
/// readers, writers and the check stay free of where the bytes come from.
class PackFiles {
 public:
  virtual ~PackFiles() = default;

  /// The regular files of the pack: paths inside it, UTF-8, '/' between folders, sorted.
  virtual std::vector<std::string> List() const = 0;

  /// How reading one file went.
  struct Read {
    enum class Result { kRead, kMissing, kTooLarge, kFailed };
    Result result = Result::kRead;
    std::string bytes;   ///< the whole file when `kRead`
    std::string reason;  ///< the system's reason when `kFailed`, in English
    int error = 0;       ///< and its errno, where the system gave one
  };

  /// Reads the file `path` of the pack, refusing one larger than `limit` bytes.
  virtual Read ReadFile(std::string_view path, std::size_t limit) const = 0;
};

}  // namespace emoconv
