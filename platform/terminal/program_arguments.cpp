/*
 * Answers the host's own options by comparing each argument exactly and in order, and hands the
 * text back, so printing and ending are left to the caller.
 */
#include "platform/terminal/program_arguments.h"

#include "platform/program_version.h"
#include "platform/terminal/program_help.h"

namespace platform {

std::optional<std::string> hostOptionAnswer(int argc, const char* const* argv, std::string_view programName) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return programHelp(programName);
    if (argument == "--version") return versionText(hostCommandName(programName));
  }
  return std::nullopt;
}

}  // namespace platform
