#pragma once
// What our DOS programs say on the host: the answers to --help and --version, which are
// the host's own options. Every other argument, --HELP and /? among them, stays part of the
// program's DOS command line, as the PC would have passed it on. A program's own words are
// its ProgramHelp (program_version.h), given by its main(); the rest every program shares:
// its command lines and the variables that set up the PC it runs on.

#include <optional>
#include <string>
#include <string_view>

#include "platform/program_version.h"

namespace platform {

// The host command a DOS program is installed as: "ARCLIST" -> "arclist", "INSTALL" ->
// "zorta-install" (ownBinaryName). Any other program is its name in lower case.
std::string hostCommandName(std::string_view programName);

// The whole --help text. With no ProgramHelp it is only the shared part, with no manual.
std::string programHelp(std::string_view programName, const ProgramHelp* help);

// The text to print on standard output before ending with status 0, or nothing when the
// program is to run. The first --help or --version among the arguments after the
// program's own name is answered.
std::optional<std::string> hostOptionAnswer(int argc, const char* const* argv, std::string_view programName,
                                            const ProgramHelp* help);

}  // namespace platform
