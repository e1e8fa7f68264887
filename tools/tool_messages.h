#pragma once
// What the host tools (zorta-run, zorta-asm, zorta-disasm, zorta-pack) say besides their
// work, said the same way by each: a problem is one line on standard error headed by the
// tool's name, and --help and --version answer on standard output.

#include <string_view>

namespace tools {

// The exit status of a tool that did not run: its command line or its files were wrong.
inline constexpr int EXIT_NOT_RUN = 2;

// "zorta-pack: <problem>" on standard error; gives back `status` to end with.
int reportProblem(std::string_view tool, std::string_view problem, int status = EXIT_NOT_RUN);

// A command line the tool cannot take: the problem and where the usage is shown.
int reportUsageProblem(std::string_view tool, std::string_view problem);

// The help text, or the version line, on standard output; gives back the status 0, or 1
// when standard output cannot take it.
int printHelpOrVersion(std::string_view tool, bool help, std::string_view helpText);

}  // namespace tools
