#pragma once
// What the host tools (zorta-run, zorta-asm, zorta-disasm, zorta-pack) say besides their
// work, said the same way by each: a problem is one line on standard error headed by the
// tool's name, and --help and --version answer on standard output.

#include <string_view>

#include "tools/tool_support/problem.h"
#include "tools/tool_support/tool_exit.h"

namespace tools {

// "zorta-pack: <problem>" on standard error; gives back `status` to end with.
int reportProblem(std::string_view tool, std::string_view problem, int status);

// The problem's words, ending with the status its cause calls for.
int reportProblem(std::string_view tool, const Problem& problem);

// A command line the tool cannot take: "zorta-pack: <problem> (zorta-pack --help shows
// the usage)", ending with EXIT_COMMAND_OR_HOST.
int reportUsageProblem(std::string_view tool, std::string_view problem);

// The help text, or the version line, on standard output; gives back the status 0, or
// EXIT_COMMAND_OR_HOST when standard output cannot take it.
int printHelpOrVersion(std::string_view tool, bool help, std::string_view helpText);

}  // namespace tools
