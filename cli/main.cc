// SPDX-License-Identifier: MIT
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/messages.h"
#include "cli/run_conversion.h"
#include "conversion/failure_message.h"
#include "fileio/signal_cleanup.h"

int main(int argc, char** argv) {
  // A temporary file of the output goes when the user or a limit ends the run.
  emoconv::fileio::CleanUpOnTerminationSignals();
  // Only the character set of the arguments is taken from the locale.
  std::setlocale(LC_CTYPE, "");
  const std::vector<std::string> args(argv + 1, argv + argc);
  const emoconv::cli::ParsedCommandLine parsed =
      emoconv::cli::ParseCommandLine(args, ::nl_langinfo(CODESET));
  std::fputs(parsed.standard_output.c_str(), stdout);
  std::fputs(parsed.standard_error.c_str(), stderr);
  if (std::fflush(stdout) != 0) {
    const std::string message = emoconv::WithFullStop(
        emoconv::cli::WriteFailureMessage(emoconv::cli::kStandardOutputName, std::strerror(errno)));
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  if (!parsed.options) return parsed.exit_status;
  try {
    if (parsed.options->check) return emoconv::cli::RunCheck(*parsed.options, stdout, stderr);
    return emoconv::cli::RunConversion(*parsed.options, stderr);
  } catch (const std::bad_alloc&) {
    // Caught here so that the stack unwinds: an output file half written is removed, and the
    // file it was to replace stays as it was.
    std::fprintf(stderr, "%s\n", std::string(emoconv::cli::kOutOfMemory).c_str());
    return 1;
  }
}
