// SPDX-License-Identifier: MIT
#include "packs/model/safe_names.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "conversion/cp1250.h"
#include "conversion/utf8.h"
#include "packs/model/pack_text.h"

namespace emoconv {
namespace {

constexpr std::string_view kNameOfNothing = "picture";

/// The longest extension kept when a name is cut, with its dot; a longer one is part of the name.
constexpr std::size_t kLongestExtension = 10;

/// Unicode's stream-safe limit on marks in a row. utf8proc puts a run of marks in order by
/// swapping neighbours, so a hostile run of a million marks would take hours; past this many,
/// a mark is made '_', which is what it becomes in Windows-1250 anyway.
constexpr std::size_t kLongestMarkRun = 30;

bool Forbidden(char32_t c, bool code_page) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return true;
  if (c < 0x80 &&
      std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos) {
    return true;
  }
  return code_page && (c == ',' || !UnicodeToCp1250(c));
}

/// The marks (characters of a combining class other than 0) in the canonical decomposition of
/// a character: a precomposed letter ends the run of marks before it and may start the next.
struct MarkCount {
  std::size_t leading = 0;   ///< marks before its first other character: the run goes on
  std::size_t trailing = 0;  ///< marks after its last other character: the next run
  bool all_marks = false;    ///< no other character: the whole of it adds to the run
};

MarkCount MarksOf(char32_t c) {
  MarkCount count;
  if (c < 0x300) return count;
  utf8proc_int32_t parts[8];
  int boundary = 0;
  const utf8proc_ssize_t length = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), parts,
                                                          8, UTF8PROC_DECOMPOSE, &boundary);
  if (length <= 0 || length > 8) return count;
  const auto is_mark = [](utf8proc_int32_t part) {
    return utf8proc_get_property(part)->combining_class != 0;
  };
  while (count.leading < static_cast<std::size_t>(length) && is_mark(parts[count.leading])) {
    ++count.leading;
  }
  count.all_marks = count.leading == static_cast<std::size_t>(length);
  while (count.trailing < static_cast<std::size_t>(length) &&
         is_mark(parts[length - 1 - count.trailing])) {
    ++count.trailing;
  }
  return count;
}

/// Valid UTF-8 `text` mapped by utf8proc with `options`; nothing when memory runs out. Names
/// are short, so they go through a buffer on the stack instead of utf8proc's two passes and
/// two allocations.
std::optional<std::string> Mapped(std::string_view text, utf8proc_option_t options,
                                  utf8proc_custom_func custom) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  const auto size = static_cast<utf8proc_ssize_t>(text.size());
  std::array<utf8proc_int32_t, 512> buffer;
  // One place is kept free: the UTF-8 written back into the buffer ends with a NUL.
  const utf8proc_ssize_t length = utf8proc_decompose_custom(
      bytes, size, buffer.data(), buffer.size() - 1, options, custom, nullptr);
  if (length >= 0 && length < static_cast<utf8proc_ssize_t>(buffer.size())) {
    const utf8proc_ssize_t written = utf8proc_reencode(buffer.data(), length, options);
    if (written < 0) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(buffer.data()),
                       static_cast<std::size_t>(written));
  }
  utf8proc_uint8_t* mapped = nullptr;
  const utf8proc_ssize_t written =
      utf8proc_map_custom(bytes, size, &mapped, options, custom, nullptr);
  if (written < 0) return std::nullopt;
  std::string result(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(written));
  std::free(mapped);
  return result;
}

/// `name` in Unicode's composed form (NFC), bytes that are no UTF-8 made '_' first.
std::string Composed(std::string_view name) {
  std::string valid;
  valid.reserve(name.size());
  // Text of Windows-1250 characters alone is composed already: the code page holds no mark,
  // and no two of its characters compose.
  bool in_code_page = true;
  std::size_t marks = 0;
  for (std::size_t at = 0; at < name.size();) {
    const Utf8Char c = ReadUtf8Char(name, at);
    if (c.length == 0) {
      valid += '_';
      marks = 0;
      ++at;
      continue;
    }
    const MarkCount count = MarksOf(c.code_point);
    if (marks + count.leading > kLongestMarkRun) {
      valid += '_';
      marks = 0;
    } else {
      valid.append(name.substr(at, c.length));
      marks = count.all_marks ? marks + count.leading : count.trailing;
    }
    in_code_page = in_code_page && UnicodeToCp1250(c.code_point);
    at += c.length;
  }
  if (in_code_page) return valid;
  // Should memory run out, the marks left apart become '_' like any other the code page cannot
  // store.
  return Mapped(valid, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE), nullptr)
      .value_or(valid);
}

/// `name` with every byte that is no UTF-8 and every forbidden character made '_'.
std::string Replaced(std::string_view name, bool code_page) {
  std::string replaced;
  replaced.reserve(name.size());
  for (std::size_t at = 0; at < name.size();) {
    const Utf8Char c = ReadUtf8Char(name, at);
    if (c.length == 0 || Forbidden(c.code_point, code_page)) {
      replaced += '_';
    } else {
      replaced.append(name.substr(at, c.length));
    }
    at += c.length == 0 ? 1 : c.length;
  }
  return replaced;
}

/// Windows drops dots and blanks at the end of a name, so "a.gif." would be "a.gif".
void DropTrailingDotsAndBlanks(std::string& name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  if (name.empty()) name = kNameOfNothing;
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameAsciiLetters(std::string_view text, std::string_view upper) {
  return text.size() == upper.size() &&
         std::equal(text.begin(), text.end(), upper.begin(),
                    [](char a, char b) { return UpperAscii(a) == b; });
}

/// Whether Windows takes `name` for a device whatever its extension: "con", "Lpt1.tar.gz",
/// "nul .gif".
bool IsDeviceName(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  for (const std::string_view device : {"CON", "PRN", "AUX", "NUL"}) {
    if (SameAsciiLetters(base, device)) return true;
  }
  if (base.size() < 4) return false;
  const std::string_view port = base.substr(0, 3);
  const std::string_view number = base.substr(3);
  if (!SameAsciiLetters(port, "COM") && !SameAsciiLetters(port, "LPT")) return false;
  return (number.size() == 1 && number[0] >= '1' && number[0] <= '9') || number == "\xC2\xB9" ||
         number == "\xC2\xB2" || number == "\xC2\xB3";  // ¹ ² ³
}

/// Where the extension of `name` starts (its last dot), or the end of `name` when it has none.
std::size_t ExtensionStart(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || name.size() - dot > kLongestExtension) {
    return name.size();
  }
  return dot;
}

/// `name` cut to `bytes` bytes, its extension kept.
void CutKeepingExtension(std::string& name, std::size_t bytes) {
  const std::size_t extension = ExtensionStart(name);
  const std::size_t stem = CutBetweenCharacters(std::string_view(name).substr(0, extension),
                                                bytes - (name.size() - extension))
                               .size();
  name.erase(stem, extension - stem);
}

/// The form in which names that are one file on some file system are equal: case folded,
/// composed (NFC), without the characters that HFS+ ignores in names, dotless i as i.
/// Compatibility forms (NFKC) stay apart: no common file system makes "x²" and "x2" one file,
/// so such pictures keep their own names.
std::string ComparisonForm(std::string_view name) {
  if (std::all_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string lower(name);
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
  }
  // Windows compares names in upper case, in which "ı" is "I"; case folding leaves it apart.
  const auto dotless_i_as_i = [](utf8proc_int32_t c, void*) -> utf8proc_int32_t {
    return c == 0x131 ? 'i' : c;
  };
  return Mapped(name,
                static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE |
                                               UTF8PROC_CASEFOLD | UTF8PROC_IGNORE),
                dotless_i_as_i)
      .value_or(std::string(name));
}

}  // namespace

std::string SafeFileName(std::string_view name, bool code_page) {
  std::string safe = code_page ? Replaced(Composed(name), true) : Replaced(name, false);
  // A cut can leave blanks at the end, or a device name, which the next round mends.
  for (;;) {
    DropTrailingDotsAndBlanks(safe);
    const bool prefixed = safe[0] == '.' || IsDeviceName(safe);
    const std::size_t room = kLongestFileName - (prefixed ? 1 : 0);
    if (safe.size() <= room) {
      if (prefixed) safe.insert(0, 1, '_');
      return safe;
    }
    CutKeepingExtension(safe, room);
  }
}

PictureNamer::PictureNamer(bool code_page) : code_page_(code_page) {}

void PictureNamer::Reserve(std::string_view name) {
  taken_.insert(ComparisonForm(SafeFileName(name, code_page_)));
}

const std::string& PictureNamer::NameOf(std::string_view path) {
  const auto known = given_.find(path);
  if (known != given_.end()) return known->second.name;
  const std::string_view last_part = NameOfPath(path);
  std::string name = SafeFileName(last_part, code_page_);
  if (!taken_.insert(ComparisonForm(name)).second) name = Numbered(name);
  Given& given = given_[std::string(path)];
  given.renamed = name != last_part;
  given.name = std::move(name);
  return given.name;
}

bool PictureNamer::Renamed(std::string_view path) const {
  const auto found = given_.find(path);
  return found != given_.end() && found->second.renamed;
}

std::string PictureNamer::Numbered(std::string_view wanted) {
  const std::size_t dot = ExtensionStart(wanted);
  const std::string_view stem = wanted.substr(0, dot);
  const std::string_view extension = wanted.substr(dot);
  std::size_t number = 2;
  // Each count of digits leaves its own room for the stem, so each has its own pattern.
  for (std::size_t digits = 1, end = 10;; ++digits, end *= 10) {
    const std::string head(
        CutBetweenCharacters(stem, kLongestFileName - extension.size() - 1 - digits));
    std::size_t& next = next_number_[ComparisonForm(head + "-*" + std::string(extension))];
    number = std::max({number, next, end / 10});
    for (; number < end; ++number) {
      std::string candidate = head + "-" + std::to_string(number) + std::string(extension);
      if (taken_.insert(ComparisonForm(candidate)).second) {
        next = number + 1;
        return candidate;
      }
    }
    next = end;
  }
}

}  // namespace emoconv
