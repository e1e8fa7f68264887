#include "platform/terminal/program_arguments.h"

#include <cstdio>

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

int printHostOptionAnswer(const std::string& answer, std::string_view programName) {
  if (std::fputs(answer.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "%.*s: cannot write to standard output\n", static_cast<int>(programName.size()),
               programName.data());
  return 1;
}

}  // namespace platform
