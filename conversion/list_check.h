#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "emoticon_converter.h"
#include "text_duplicates.h"

namespace emoconv {

/// What is doubtful about a definition line.
enum class FindingKind {
  kUnclosedGroup,          ///< no field before the image name ends with ")"
  kGroupWithoutComma,      ///< a group line without image name: it gives no record
  kQuoteCutAtComma,        ///< a field with an odd number of double quotes
  kParenthesisNotFirst,    ///< a group that converts as a plain line: "(" is not first
  kPlainLineExtraFields,   ///< fields between the text and the image name are dropped
  kPlainLineWithoutComma,  ///< the whole line is both the text and the image name
  kEmptyText,              ///< an emoticon text empty once its quotes are gone
  kDuplicateText,          ///< an emoticon text defined more than once
  kMissingImage,           ///< the image file is not in the list's folder
};

/// One doubtful line: which list (as numbered by the caller), which line (from 1), and why.
struct Finding {
  std::size_t list = 0;
  std::size_t line = 0;
  FindingKind kind = FindingKind::kUnclosedGroup;
  std::string message;  ///< 8-bit text, like the lists; empty when messages are not kept
};

/// The names of the files beside a definition list, for the image name check, in the lists'
/// 8-bit code page. The caller lists the folder: the checker does no I/O of its own.
class ImageFolder {
 public:
  explicit ImageFolder(const std::vector<std::string>& names);

  /// Whether the folder holds a file of exactly this name.
  bool Holds(std::string_view name) const;
  /// The name of a file that differs from `name` in letter case only, or an empty string.
  std::string NameInOtherCase(std::string_view name) const;

 private:
  std::vector<std::string> names_;
  /// Open addressing by the names' hashes: an index into names_ plus one, 0 where free. Every
  /// record's image name is looked up, so a look-up must cost less than a search of names_.
  std::vector<std::uint32_t> slots_;
  std::vector<std::pair<std::string, std::string>> by_lower_case_;  ///< sorted: lower, name
};

/// Finds the doubtful lines of one or more definition lists, over the same lines and the
/// records that the conversion makes of them. It changes nothing that the conversion writes.
class ListChecker {
 public:
  /// With `keep_messages` false, findings are only counted (a normal conversion needs no more).
  /// Emoticon texts are remembered for the duplicate check up to `max_tracked_texts`.
  explicit ListChecker(bool keep_messages = true, std::size_t max_tracked_texts = SIZE_MAX);

  /// Starts a further list: lines are numbered from 1 again. `images` (may be null: no image
  /// check) must outlive the list's lines.
  void BeginList(std::size_t list, const ImageFolder* images);

  /// Converts the next line onto the end of `converter`'s output list and checks it with what
  /// the conversion saw: the check always runs beside a conversion.
  void ConvertAndCheck(std::string_view line, LineConverter& converter);

  /// Ends the check and gives every finding, ordered by list and line.
  std::vector<Finding> Finish();

  /// How many findings there are so far (duplicates count once `Finish` has run).
  std::size_t finding_count() const { return finding_count_; }

  /// Whether some texts were left out of the duplicate check, past `max_tracked_texts`.
  bool duplicate_check_incomplete() const { return duplicates_.incomplete(); }

 private:
  void CheckShape(std::string_view line);
  void CheckSoundPlainLine(std::string_view line);
  void CheckFields(std::string_view line, std::size_t& field_count);
  void CheckImage(std::string_view image);
  void AddParenthesisNotFirst();
  void AddEmptyText();
  void Add(FindingKind kind, std::string message);
  bool keep() const { return keep_messages_; }

  /// What the converter tells of the line being checked (see `LineConverter::Convert`).
  class Watcher {
   public:
    Watcher(ListChecker& checker, std::string_view line) : checker_(checker), line_(line) {}
    void Text(std::string_view text) {
      if (text.empty()) {
        ++empty_texts_;
      } else {
        checker_.duplicates_.Add(text, {checker_.list_, checker_.line_});
      }
    }
    void LineEnd(bool sound_shape, std::string_view image) {
      checker_.CheckLine(line_, sound_shape, empty_texts_, image);
    }

   private:
    ListChecker& checker_;
    std::string_view line_;
    std::size_t empty_texts_ = 0;
  };

  void CheckLine(std::string_view line, bool sound_shape, std::size_t empty_texts,
                 std::string_view image);

  bool keep_messages_;
  std::size_t list_ = 0;
  std::size_t line_ = 0;
  const ImageFolder* images_ = nullptr;

  std::vector<Finding> findings_;
  std::size_t finding_count_ = 0;

  TextDuplicates duplicates_;
};

// Checking a line runs once for every line of a list, so what most lines need is inline.
inline void ListChecker::ConvertAndCheck(std::string_view line, LineConverter& converter) {
  ++line_;
  Watcher watcher(*this, line);
  converter.Convert(line, watcher);
}

inline void ListChecker::CheckLine(std::string_view line, bool sound_shape, std::size_t empty_texts,
                                   std::string_view image) {
  // The converter vouches for the shape of most lines, so only the others are read again. A
  // plain line of sound shape may still start with blanks before a "(".
  if (!sound_shape) {
    CheckShape(line);
  } else if (line.front() == ' ' || line.front() == '\t' || line.front() == '\xEF') {
    CheckSoundPlainLine(line);  // the first bytes that may stand before a group's "("
  }
  for (; empty_texts > 0; --empty_texts) AddEmptyText();
  if (images_ != nullptr && image.data() != nullptr) CheckImage(image);
}

}  // namespace emoconv
