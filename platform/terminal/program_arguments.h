#pragma once
// The host's own options of our DOS programs, --help and --version, answered before the
// PC is set up or the terminal touched. Every other argument, --HELP and /? among them,
// stays part of the program's DOS command line, as the PC would have passed it on.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The text to print on standard output before ending with status 0, or nothing when the
// program is to run. The first --help or --version among the arguments after the
// program's own name is answered.
std::optional<std::string> hostOptionAnswer(int argc, const char* const* argv, std::string_view programName);

}  // namespace platform
