#pragma once
// What each of our DOS programs says about itself on the host (--help, --version): what
// it does, its DOS command line, and the variables that set up the PC it runs on.

#include <string>
#include <string_view>

namespace platform {

// The host command a DOS program is installed as: "ARCLIST" -> "arclist", "INSTALL" ->
// "zorta-install" (ownBinaryName). Any other program is its name in lower case.
std::string hostCommandName(std::string_view programName);

// The whole --help text, lines of at most 80 columns.
std::string programHelp(std::string_view programName);

}  // namespace platform
