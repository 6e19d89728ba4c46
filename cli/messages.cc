// SPDX-License-Identifier: MIT
#include "cli/messages.h"

#include <cctype>
#include <cstdio>

#include "conversion/control_characters.h"
#include "conversion/failure_message.h"
#include "imaging/picture_limits.h"

namespace emoconv::cli {
namespace {

// The text goes between double quotes with no escaping, so a double quote inside it is shown
// unchanged.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Three wordings. When the finding points at itself as the first definition (same list and line),
// it gives the count: number 3 gives "... is defined 3 times; this is its first definition".
// Otherwise it names where the first definition is.
std::string RepeatedText(const Finding& finding,
                         const std::function<std::string(std::size_t)>& list_name) {
  const std::string text = "emoticon text " + Quoted(finding.text);
  if (finding.first_list == finding.list && finding.first_line == finding.line) {
    return text + " is defined " + std::to_string(finding.number) +
           " times; this is its first definition";
  }
  const std::string where =
      finding.first_list == finding.list
          ? "on line " + std::to_string(finding.first_line)
          : "in " + list_name(finding.first_list) + ", line " + std::to_string(finding.first_line);
  return text + " is defined again; it is first defined " + where;
}

// Upper-cases byte by byte, for example "png" to "PNG". The cast to unsigned char keeps bytes
// above 0x7F from reaching toupper as negative values.
std::string FormatName(const std::string& format) {
  std::string name = format;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

// Returns two lines, each ending in a newline, ready to print as they are.
std::string UsageErrorText(std::string_view problem) {
  return "emoconv-cli: " + std::string(problem) +
         "\nTry 'emoconv-cli --help' for more information.\n";
}

std::string UnknownOption(std::string_view option) {
  return "unknown option '" + std::string(option) + "'";
}

std::string OptionNeedsValue(std::string_view option) {
  return "option '" + std::string(option) + "' needs a value";
}

std::string OptionNeedsFileName(std::string_view option) {
  return "option '" + std::string(option) + "' needs a file name";
}

std::string UnknownInputEncoding(std::string_view encoding) {
  return "unknown input encoding '" + std::string(encoding) + "' (known: windows-1250, utf-8)";
}

// Only the exact argument "-" is renamed; any other path, even an empty one, is shown as given.
std::string ListName(const std::string& path) {
  return path == "-" ? std::string(kStandardInputName) : path;
}

std::string FindingText(const Finding& finding,
                        const std::function<std::string(std::size_t)>& list_name) {
  // Every case returns a whole sentence without a closing full stop. Several cases take their
  // detail from `number`, `text`, `image` or `other_name` of the finding.
  switch (finding.kind) {
    case FindingKind::kUnclosedGroup:
      return "the group never closes: no field before the image file name ends with \")\"";
    case FindingKind::kGroupWithoutComma:
      return "group line without a comma: it has no image file name, so it gives no record";
    case FindingKind::kQuoteCutAtComma:
      return "field " + std::to_string(finding.number) +
             " has an odd number of double quotes: a comma inside a quoted text cuts it, so "
             "its records are wrong";
    case FindingKind::kParenthesisNotFirst:
      return "the line's \"(\" comes after other characters, so the line converts as a plain "
             "line, not as a group";
    case FindingKind::kPlainLineExtraFields:
      return "plain line with " + std::to_string(finding.number) +
             " fields: the fields between the emoticon text and the image file name are "
             "dropped";
    case FindingKind::kPlainLineWithoutComma:
      return "plain line without a comma: the whole line is both the emoticon text and the "
             "image file name";
    // One text gets its own sentence. Any other count goes through `Counted` with an empty
    // singular, which is never used there: 2 gives "2 emoticon texts are empty once their double
    // quotes are removed".
    case FindingKind::kEmptyTexts:
      return finding.number == 1 ? "an emoticon text is empty once its double quotes are removed"
                                 : Counted(finding.number, "", "emoticon texts") +
                                       " are empty once their double quotes are removed";
    case FindingKind::kRepeatedText:
      return RepeatedText(finding, list_name);
    case FindingKind::kEmptyImageName:
      return "the image file name is empty";
    case FindingKind::kMissingImage: {
      std::string text = "image file " + Quoted(finding.image) + " is not in the list's folder";
      // A non-empty `other_name` is a file in the folder whose name differs only in letter case;
      // its note follows after a semicolon.
      if (!finding.other_name.empty()) {
        text += "; " + Quoted(finding.other_name) + " differs from it in letter case only";
      }
      return text;
    }
    case FindingKind::kUnreadableImage:
      // Here `text` carries the system's reason that the file could not be read, not an emoticon
      // text.
      return "image file " + Quoted(finding.image) + " cannot be read: " + finding.text;
    case FindingKind::kEmptyImageFile:
      return "image file " + Quoted(finding.image) + " is empty: it holds no picture";
    case FindingKind::kNotAPicture:
      return "image file " + Quoted(finding.image) +
             " is not a picture: it is in none of the formats GIF, PNG, JPEG, BMP";
    case FindingKind::kDamagedPicture:
      return "image file " + Quoted(finding.image) + " begins like a " + FormatName(finding.text) +
             " picture, but it cannot be decoded: the file is damaged or cut short";
    case FindingKind::kUnusualPictureFormat:
      return "image file " + Quoted(finding.image) + " is a " + FormatName(finding.text) +
             " picture; programs that show emoticons read GIF, PNG, JPEG and BMP";
    case FindingKind::kPictureNamedAsOtherFormat:
      return "image file " + Quoted(finding.image) + " is a " + FormatName(finding.text) +
             " picture, but its extension names another format; programs that choose the "
             "decoder by the name may not show it";
    // `>> 20` turns the byte limit into MiB by dividing by 1,048,576 and dropping any remainder.
    case FindingKind::kPictureTooLarge:
      return "image file " + Quoted(finding.image) + " is a " + FormatName(finding.text) +
             " picture too large for an emoticon (more than " +
             std::to_string(imaging::kLargestPictureFile >> 20) + " MiB, or more pixels than " +
             std::to_string(imaging::kLargestSquareSide) + " x " +
             std::to_string(imaging::kLargestSquareSide) + "), so it is not checked further";
    // Integer division: the budget is shown in whole millions, rounded down.
    case FindingKind::kPictureNotChecked:
      return "image file " + Quoted(finding.image) + " is a " + FormatName(finding.text) +
             " picture that is not checked: the pictures before it hold all the pixels one "
             "pack may have decoded (" + std::to_string(imaging::kPackPixelBudget / 1'000'000) +
             " million)";
    case FindingKind::kUtf8List:
      return "the list is UTF-8 text (this is its first line beyond ASCII), so its letters "
             "convert wrong; convert it with --input-encoding utf-8";
    case FindingKind::kByteOrderMark:
      return "a UTF-8 byte-order mark stands before the first emoticon text and becomes part "
             "of it";
    case FindingKind::kControlCharacter:
      // For this kind, `number` carries the character's code, which `EscapedCharacter` turns into
      // the shown form.
      return "emoticon text " + Quoted(finding.text) + " holds the control character " +
             EscapedCharacter(static_cast<unsigned>(finding.number)) +
             ", which goes into the emoticon list as it is";
  }
  // Reached only when `kind` holds a value outside the enumerators; the finding then has no text.
  return std::string();
}

std::string Utf8LineFailure(const std::string& list_name, std::size_t line,
                            std::string_view line_text, const Utf8Conversion& conversion) {
  const std::string where =
      "Cannot convert file " + Quoted(list_name) + " from UTF-8: line " + std::to_string(line);
  // Any result other than kInvalid is worded as a character that Windows-1250 cannot store.
  if (conversion.result == Utf8Conversion::Result::kInvalid) {
    char byte[8];
    // The unsigned char cast keeps a byte like 0xC3 from sign-extending. `at` counts from 0 but is
    // shown from 1: at 0 is "the line's byte 1".
    std::snprintf(byte, sizeof byte, "0x%02X",
                  static_cast<unsigned>(static_cast<unsigned char>(line_text[conversion.at])));
    return where + " is not UTF-8 text (byte " + byte + ", the line's byte " +
           std::to_string(conversion.at + 1) + ").";
  }
  char code_point[16];
  // %04X pads to at least four digits, for example U+20AC. Code points above FFFF print five or
  // six digits, which still fit the buffer.
  std::snprintf(code_point, sizeof code_point, "U+%04X",
                static_cast<unsigned>(conversion.code_point));
  return where + " holds " + Quoted(line_text.substr(conversion.at, conversion.length)) + " (" +
         code_point + "), a character that the Windows-1250 code page cannot store.";
}

// Only exactly 1 takes the singular; 0 takes the plural, as in "0 findings".
std::string Counted(std::size_t number, std::string_view one, std::string_view many) {
  return std::to_string(number) + " " + std::string(number == 1 ? one : many);
}

std::string ReportSummary(std::size_t findings) {
  // Zero gets its own sentence; 1 gives "1 finding." and 2 gives "2 findings.".
  return findings == 0 ? "No doubtful lines." : Counted(findings, "finding.", "findings.");
}

std::string WriteFailureMessage(std::string_view path, std::string_view reason) {
  return "Cannot write file " + Quoted(path) + ". " + TrimSystemMessage(reason);
}

// Every sentence but the empty one begins with a space, so it can be appended right after the
// failure message. A non-empty `aside_folder` wins over `left`.
std::string FileLeftNote(const fileio::FileError& error) {
  if (!error.aside_folder.empty()) {
    return " The list was to wait in " + Quoted(error.aside_folder) +
           " before going into the file, which is unchanged.";
  }
  // For example, 4096 bytes of a 10000-byte list written before the failure read " It now holds
  // only the first 4096 of the list's 10000 bytes."
  const std::string of_the_list =
      std::to_string(error.new_bytes_in) + " of the list's " + std::to_string(error.new_size);
  switch (error.left) {
    case fileio::FileError::Left::kUnchanged:
      return "";
    case fileio::FileError::Left::kNewStart:
      return " It now holds only the first " + of_the_list + " bytes.";
    case fileio::FileError::Left::kNewStartThenOld:
      return " It now holds the first " + of_the_list + " bytes, then its old contents.";
    case fileio::FileError::Left::kNewUnconfirmed:
      return " It holds the new list, but the system did not confirm that it is stored.";
  }
  // Reached only for a `left` value outside the enumerators.
  return "";
}

std::string OutputIsInputReason(std::string_view input_path) {
  return "It is also the input file " + Quoted(input_path);
}

std::string NetworkCharacterNotStorable(std::string_view character, char32_t code) {
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
  return "the network value holds " + Quoted(character) + " (" + number +
         "), a character that the Windows-1250 code page cannot store";
}

std::string NetworkValueNotInCodeset(std::string_view codeset) {
  return "the network value is not valid text in the locale's character set (" +
         std::string(codeset) + ")";
}

// With no other lists the wording is singular. With others = 2, the first list "a.txt" gives
// "a.txt and 2 other lists: image files not checked: the lists are not files in a folder".
std::string ImagesNotChecked(std::string_view first, std::size_t others) {
  if (others == 0) {
    return "emoconv-cli: " + std::string(first) +
           ": image files not checked: the list is not a file in a folder";
  }
  return "emoconv-cli: " + std::string(first) + " and " +
         Counted(others, "other list", "other lists") +
         ": image files not checked: the lists are not files in a folder";
}

std::string FindingCountNote(std::size_t findings, bool repeats_incomplete,
                             std::size_t counted_text_limit) {
  // The parenthesis appears only when repeats were not fully tracked; it names the limit on
  // distinct texts that were counted.
  const std::string untracked = repeats_incomplete ? " (texts beyond the first " +
                                                         std::to_string(counted_text_limit) +
                                                         " different ones not checked for repeats)"
                                                   : std::string();
  return Counted(findings, "finding", "findings") + " in the list" + untracked +
         "; run emoconv-cli --check to see them";
}

}  // namespace emoconv::cli
