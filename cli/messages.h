// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "conversion/finding.h"
#include "conversion/utf8.h"
#include "fileio/file_error.h"

namespace emoconv::cli {

/// What --help prints.
inline constexpr std::string_view kUsage =
    "Usage: emoconv-cli [--net VALUE] [--input-encoding ENCODING] [-o FILE] [INPUT ...]\n"
    "       emoconv-cli --check [--input-encoding ENCODING] [INPUT ...]\n"
    "       emoconv-cli [--from FORMAT] [--to FORMAT] [-o FILE | --pack-dir DIR] PACK\n"
    "Converts emoticon definition lists into one emoticon list (three lines a record:\n"
    "network value, emoticon text, image file name), each line ended by CR LF.\n"
    "\n"
    "  INPUT           a definition list; standard input when none is given, or for -\n"
    "  --net VALUE     the network value of every record (default -1; may be empty),\n"
    "                  written in Windows-1250\n"
    "  -o, --output FILE\n"
    "                  write the list to FILE, replacing a file only when all went well,\n"
    "                  keeping its owner, permissions and ACL (default, or -: standard\n"
    "                  output)\n"
    "      --check     list the doubtful lines (FILE:LINE: message) instead of\n"
    "                  converting; exit status 3 when there are some\n"
    "      --no-check  convert without counting doubtful lines (faster)\n"
    "      --input-encoding ENCODING\n"
    "                  how the inputs are written: windows-1250 (default) or utf-8,\n"
    "                  which is converted into windows-1250 first\n"
    "      --from FORMAT\n"
    "                  read the input as a pack of FORMAT: pidgin, adium, xmpp, kde,\n"
    "                  miranda, phpbb, mastodon, misskey, pleroma, folder, zelvo,\n"
    "                  definitions (default: found from the input; folders and\n"
    "                  archives are packs)\n"
    "      --to FORMAT write the list as zelvo (default) or definitions, a pack as\n"
    "                  pidgin, adium, xmpp, kde, miranda, phpbb, mastodon, misskey or\n"
    "                  pleroma (with --pack-dir, or -o NAME.tar.gz, .tgz, .zip or\n"
    "                  .jisp), or html: a sheet to look at every picture with its\n"
    "                  texts and findings; with --check, only say what FORMAT would\n"
    "                  leave out or refuse\n"
    "      --pack-dir DIR\n"
    "                  write the list and every picture it names into DIR\n"
    "      --pack-name NAME, --pack-author AUTHOR, --pack-description TEXT\n"
    "                  what a written pack says of itself, where the input has none\n"
    "  -h, --help      show this help and exit\n"
    "      --version   show the version and exit\n"
    "\n"
    "The status text goes to standard error. Exit status: 0 done, 1 a file could not\n"
    "be read or written, 2 wrong usage, 3 --check found doubtful lines.\n";

/// What --version prints.
inline constexpr std::string_view kVersion = "emoconv-cli " EMOCONV_VERSION "\n";

/// A usage error as printed, with the hint to --help.
std::string UsageErrorText(std::string_view problem);
std::string UnknownOption(std::string_view option);
std::string OptionNeedsValue(std::string_view option);
std::string OptionNeedsFileName(std::string_view option);
std::string UnknownInputEncoding(std::string_view encoding);
inline constexpr std::string_view kCheckTakesNoOutput =
    "--check writes no list, so it takes no output file";
inline constexpr std::string_view kCheckExcludesNoCheck =
    "--check and --no-check exclude each other";
/// Printed when memory runs out.
inline constexpr std::string_view kOutOfMemory = "emoconv-cli: out of memory";

/// How standard input is named in messages and reports.
inline constexpr std::string_view kStandardInputName = "(standard input)";
/// How standard output is named in messages.
inline constexpr std::string_view kStandardOutputName = "(standard output)";

/// The name of the list at `path` in a report line: as given, or `kStandardInputName` for "-".
std::string ListName(const std::string& path);

/// A finding in English, as the report shows it after "FILE:LINE: ". `list_name` names a list
/// by its number, for a text first defined in another list. 8-bit text, like the lists.
std::string FindingText(const Finding& finding,
                        const std::function<std::string(std::size_t)>& list_name);

/// Why a line of a UTF-8 list (`line_text`, line `line` of `list_name`) could not go into the
/// lists' code page, as `conversion` found.
std::string Utf8LineFailure(const std::string& list_name, std::size_t line,
                            std::string_view line_text, const Utf8Conversion& conversion);

/// `number` and the English noun counted: `one` for 1, `many` for any other number ("1 picture",
/// "0 pictures", "2 pictures"). Every count in a message goes through it.
std::string Counted(std::size_t number, std::string_view one, std::string_view many);

/// The report's last line: how many findings, or that there are none.
std::string ReportSummary(std::size_t findings);

/// "Cannot write file "<path>". <reason>": a write into an open file failed, the reason
/// trimmed as by `TrimSystemMessage`.
std::string WriteFailureMessage(std::string_view path, std::string_view reason);

/// Why a file to be written in place was not: after `WriteFailureMessage`'s path.
inline constexpr std::string_view kFileLockedReason = "Another program kept it locked";

/// The sentence after a failed write that tells what the file holds now, or where the failure
/// was when it was not in the file (from a space on); nothing when the file is as it was.
std::string FileLeftNote(const fileio::FileError& error);

/// Why an output is refused that would land in the input `input_path` (shown as the user knows
/// it): after `WriteFailureMessage`'s path.
std::string OutputIsInputReason(std::string_view input_path);

/// Why a network value is refused that holds `character` (UTF-8), number `code`, which
/// Windows-1250 cannot store.
std::string NetworkCharacterNotStorable(std::string_view character, char32_t code);

/// Why a network value is refused that is not valid text in the locale's `codeset`.
std::string NetworkValueNotInCodeset(std::string_view codeset);

/// Said once a run when lists lie in no folder (standard input, a pipe, a device), so that
/// their image files were not checked: `first` names the first such list, as `ListName` does,
/// and `others` counts the rest.
std::string ImagesNotChecked(std::string_view first, std::size_t others);

/// The line after a conversion's status text when its check found something.
std::string FindingCountNote(std::size_t findings, bool repeats_incomplete,
                             std::size_t counted_text_limit);

}  // namespace emoconv::cli
