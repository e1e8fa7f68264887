/*
 * Builds the tools' messages; a usage problem goes through reportProblem and so gets the same
 * heading and the default status.
 */
#include "tools/tool_messages.h"

#include <cstdio>
#include <string>

#include "platform/program_version.h"

namespace tools {

int reportProblem(std::string_view tool, std::string_view problem, int status) {
  // A string_view need not end in a zero byte, so each length is passed as the precision.
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tool.size()), tool.data(), static_cast<int>(problem.size()),
               problem.data());
  return status;
}

int reportUsageProblem(std::string_view tool, std::string_view problem) {
  return reportProblem(tool, std::string(problem) + " (" + std::string(tool) + " --help shows the usage)");
}

int printHelpOrVersion(std::string_view tool, bool help, std::string_view helpText) {
  return platform::printHostOptionAnswer(help ? std::string(helpText) : platform::versionText(tool), tool);
}

}  // namespace tools
