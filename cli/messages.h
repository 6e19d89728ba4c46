#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "conversion/finding.h"

namespace emoconv::cli {

/// How standard input is named in messages and reports.
inline constexpr std::string_view kStandardInputName = "(standard input)";

/// The name of the list at `path` in a report line: as given, or `kStandardInputName` for "-".
std::string ListName(const std::string& path);

/// A finding in English, as the report shows it after "FILE:LINE: ". `list_name` names a list
/// by its number, for a text first defined in another list. 8-bit text, like the lists.
std::string FindingText(const Finding& finding,
                        const std::function<std::string(std::size_t)>& list_name);

/// The report's last line: how many findings, or that there are none.
std::string ReportSummary(std::size_t findings);

/// The line after a conversion's status text when its check found something.
std::string FindingCountNote(std::size_t findings, bool repeats_incomplete,
                             std::size_t counted_text_limit);

}  // namespace emoconv::cli
