#pragma once
// The version every program reports for --version: the project's version from the build,
// and the commit it was built from when built from a checkout.

#include <string>
#include <string_view>

namespace platform {

// "0.1.0 (git 67757f2e1a2b)"; a build from changed files adds ", modified" to the commit.
std::string_view buildVersion();

// The one line --version prints: "arclist (ZORTA companion tools) 0.1.0 (git ...)".
std::string versionText(std::string_view programName);

// What a program says about itself on the host (--help), beside the lines every program
// shares. Plain data, so that a program's own main names it.
struct ProgramHelp {
  std::string_view synopsis;  // its DOS command line after the command, "" for none
  std::string_view about;     // what it does, lines of at most 80 columns
  bool hasManualPage = true;  // the help ends naming it ("man arclist")
};

// Prints the answer to --help or --version: status 0, or 1 with one line on stderr when
// it could not be written.
int printHostOptionAnswer(const std::string& answer, std::string_view programName);

}  // namespace platform
