/*
 * Builds the version line and prints option answers, giving an exit status back.
 */
#include "platform/program_version.h"

#include <cstdio>

namespace platform {

std::string versionText(std::string_view programName) {
  return std::string(programName) + " (ZORTA companion tools) " + std::string(buildVersion()) + "\n";
}

int printHostOptionAnswer(const std::string& answer, std::string_view programName) {
  // Output is buffered, so a full disk may show up no sooner than at the flush.
  if (std::fputs(answer.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "%.*s: cannot write to standard output\n", static_cast<int>(programName.size()),
               programName.data());
  return 1;
}

}  // namespace platform
