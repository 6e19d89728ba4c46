#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "conversion/finding.h"

namespace emoconv::cli {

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

/// The report's last line: how many findings, or that there are none.
std::string ReportSummary(std::size_t findings);

/// "Cannot write file "<path>". <reason>": a write into an open file failed, the reason
/// trimmed as by `TrimSystemMessage`.
std::string WriteFailureMessage(std::string_view path, std::string_view reason);

/// Why an output is refused that would land in the input `input_path` (shown as the user knows
/// it): after `WriteFailureMessage`'s path.
std::string OutputIsInputReason(std::string_view input_path);

/// Why a network value is refused that holds `character` (UTF-8), number `code`, which
/// Windows-1250 cannot store.
std::string NetworkCharacterNotStorable(std::string_view character, char32_t code);

/// Why a network value is refused that is not valid text in the locale's `codeset`.
std::string NetworkValueNotInCodeset(std::string_view codeset);

/// The line after a conversion's status text when its check found something.
std::string FindingCountNote(std::size_t findings, bool repeats_incomplete,
                             std::size_t counted_text_limit);

}  // namespace emoconv::cli
