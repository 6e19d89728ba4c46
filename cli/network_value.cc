// SPDX-License-Identifier: MIT
#include "cli/network_value.h"

#include <iconv.h>

#include "cli/messages.h"
#include "conversion/utf8.h"

namespace emoconv::cli {
namespace {

// Both UTF-8 spellings and ASCII count. ASCII is a subset of UTF-8, so the argument's bytes can be
// taken as they stand, without iconv.
bool ReadAsUtf8(std::string_view codeset) {
  for (std::string_view name : {"UTF-8", "utf-8", "UTF8", "utf8", "ANSI_X3.4-1968", "ASCII"}) {
    if (codeset == name) return true;
  }
  return false;
}

/// `text` in the character set `codeset` as UTF-8, or nothing when it is not valid there.
std::optional<std::string> ToUtf8(std::string_view text, std::string_view codeset) {
  const std::string from(codeset);
  const iconv_t converter = ::iconv_open("UTF-8", from.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(text);
  // Each input byte yields at most four bytes of UTF-8, so this size cannot overflow; the extra
  // room beyond use is trimmed after conversion.
  std::string out(text.size() * 4 + 4, '\0');
  char* in_next = in.data();
  std::size_t in_left = in.size();
  char* out_next = out.data();
  std::size_t out_left = out.size();
  const std::size_t converted = ::iconv(converter, &in_next, &in_left, &out_next, &out_left);
  ::iconv_close(converter);
  // iconv returns (size_t)-1 on an invalid or cut-short sequence. Bytes left unconsumed are also
  // treated as text that is not valid in the codeset.
  if (converted == static_cast<std::size_t>(-1) || in_left != 0) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace

std::optional<std::string> NetworkValueBytes(std::string_view argument, std::string_view codeset,
                                             std::string& problem) {
  std::optional<std::string> utf8;
  if (ReadAsUtf8(codeset)) {
    utf8 = std::string(argument);
  } else {
    utf8 = ToUtf8(argument, codeset);
  }
  std::string bytes;
  // A value iconv could not convert is treated as invalid, so it is reported against the locale's
  // codeset below.
  const Utf8Conversion converted =
      utf8 ? AppendUtf8AsCp1250(*utf8, bytes) : Utf8Conversion{Utf8Conversion::Result::kInvalid};
  if (converted.result == Utf8Conversion::Result::kNotStorable) {
    problem = NetworkCharacterNotStorable(
        std::string_view(*utf8).substr(converted.at, converted.length), converted.code_point);
    return std::nullopt;
  }
  if (converted.result == Utf8Conversion::Result::kInvalid) {
    // The ASCII names are reported as "UTF-8", since that is how the argument was read.
    problem = NetworkValueNotInCodeset(ReadAsUtf8(codeset) ? "UTF-8" : codeset);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace emoconv::cli
