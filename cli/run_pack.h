// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>

#include "cli/cli_options.h"
#include "packs/model/pack.h"

namespace emoconv::cli {

/// Whether the run reads a pack rather than streaming definition lists: a pack option is
/// given, or an input is a folder, an archive or a file of another format.
bool IsPackRun(const CliOptions& options);

/// Reads the one pack that `options` names, checks it and writes its list (to standard output,
/// `-o`, or with its pictures into --pack-dir), or with `check` only reports. Findings go to
/// `messages` (to `report` for a check), then the summary. Returns the exit status: 0 done,
/// 1 a file failed, 2 wrong usage, 3 a check found something.
int RunPack(const CliOptions& options, std::FILE* report, std::FILE* messages);

}  // namespace emoconv::cli
