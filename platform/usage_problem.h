#pragma once
// How our DOS programs and the host tools alike refuse a command line they cannot take:
// one line that says what is wrong and where the usage is, and one status, so that a
// script tells a mistyped command from a failed run the same way for every one of them.

#include <string>
#include <string_view>

namespace platform {

// The status a command line that cannot be taken ends with.
inline constexpr int EXIT_USAGE = 2;

// "unknown option --helpp": an argument written as an option that names none.
inline std::string unknownOption(std::string_view option) { return "unknown option " + std::string(option); }

// "<problem> (<command> --help shows the usage)", to be headed by the command's name.
inline std::string usageProblem(std::string_view command, std::string_view problem) {
  return std::string(problem) + " (" + std::string(command) + " --help shows the usage)";
}

}  // namespace platform
