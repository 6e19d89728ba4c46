// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>

#include "cli/cli_options.h"

namespace emoconv::cli {

/// Converts the inputs into one list as `options` asks, streaming block by block. Failures, the
/// status text and, when the check found something, a line with the count go to `messages`.
/// Returns the exit status: 0 done, 1 a file failed.
int RunConversion(const CliOptions& options, std::FILE* messages);

/// Checks the inputs without converting: one line a finding, "FILE:LINE: message", then a
/// summary line, on `report`; failures on `messages`. Returns 0 without findings, 3 with some,
/// 1 when a file failed.
int RunCheck(const CliOptions& options, std::FILE* report, std::FILE* messages);

}  // namespace emoconv::cli
