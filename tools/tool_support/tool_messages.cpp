/*
 * Formats the tools' problem lines and answers help and version requests, turning each outcome
 * into the exit status the caller ends with.
 */
#include "tools/tool_support/tool_messages.h"

#include <cstdio>
#include <string>

#include "platform/program_version.h"
#include "platform/usage_problem.h"

namespace tools {

int reportProblem(std::string_view tool, std::string_view problem, int status) {
  // The explicit lengths are needed because a string_view need not end in a null character.
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(tool.size()), tool.data(), static_cast<int>(problem.size()),
               problem.data());
  return status;
}

int reportProblem(std::string_view tool, const Problem& problem) {
  return reportProblem(tool, problem.message, exitStatusFor(problem));
}

int reportUsageProblem(std::string_view tool, std::string_view problem) {
  return reportProblem(tool, platform::usageProblem(tool, problem), EXIT_COMMAND_OR_HOST);
}

int printHelpOrVersion(std::string_view tool, bool help, std::string_view helpText) {
  // Help wins when both were asked for, since only `help` is looked at.
  const int printed = platform::printHostOptionAnswer(help ? std::string(helpText) : platform::versionText(tool), tool);
  return printed == 0 ? EXIT_DONE : EXIT_COMMAND_OR_HOST;
}

}  // namespace tools
