#pragma once

#include <cstdio>

#include "cli_options.h"

namespace emoconv::cli {

/// Converts the inputs into one list as `options` asks, streaming block by block. Failures and
/// the status text go to `messages`. Returns the exit status: 0 done, 1 a file failed.
int RunConversion(const CliOptions& options, std::FILE* messages);

}  // namespace emoconv::cli
