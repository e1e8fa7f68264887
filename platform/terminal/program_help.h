#pragma once
// What our DOS programs say on the host: the answers to --help (or -h) and --version, which
// are the host's own options, and the refusal of any other argument that starts with "--",
// which can only be a mistyped option. Every other argument, /? and BW among them, stays
// part of the program's DOS command line, as the PC would have passed it on. A program's
// own words are its ProgramHelp (program_version.h), given by its main(); the rest every
// program shares: its command lines and the variables that set up the PC it runs on.

#include <optional>
#include <string>
#include <string_view>

#include "platform/program_version.h"
#include "platform/usage_problem.h"

namespace platform {

// The host command a DOS program is installed as: "ARCLIST" -> "arclist", "INSTALL" ->
// "zorta-install" (ownBinaryName). Any other program is its name in lower case.
std::string hostCommandName(std::string_view programName);

// The whole --help text. With no ProgramHelp it is only the shared part, with no manual.
std::string programHelp(std::string_view programName, const ProgramHelp* help);

// What the host says in the program's place, which then does not run.
struct HostOptionAnswer {
  std::string text;  // status 0: whole lines for standard output; EXIT_USAGE: the problem
  int status = 0;
};

// The answer to the first host option among the arguments after the program's own name, or
// nothing when the program is to run. An unknown one is refused: "unknown option --helpp
// (zorta-install --help shows the usage)", to be headed by the program's name.
std::optional<HostOptionAnswer> hostOptionAnswer(int argc, const char* const* argv, std::string_view programName,
                                                 const ProgramHelp* help);

}  // namespace platform
