#pragma once
// What every program's main() is: run the program on the real PC and report how it ended.

#include <string_view>

#include "platform/machine.h"
#include "platform/program_version.h"

namespace platform {

// What a program that ends by itself leaves in the terminal, besides the terminal as it
// was found.
struct TerminalEnding {
  // Its last screen stays in view above the shell's prompt, as the PC's screen kept it.
  bool keepLastScreen = false;
  // A line after it names the host directory DOS was left in, when that is not the one the
  // program started in (see ending_directory.h).
  bool nameLastDirectory = false;
};

// Answers --help, -h and --version first, and refuses an unknown "--" option with status 2,
// touching nothing else (program_help.h): `help` is what the program says about itself,
// nullptr for a program with nothing to add. Then
// reads the configuration from the environment (a bad one is reported before the terminal
// is touched), takes over the terminal, runs the program with the command line (decoded by
// the locale's character set) as its command tail, and puts the terminal back however the
// run ends. A panel that ended the run leaves its line on stderr after that ("MANJOIN:
// Cannot find ZORTAODD.DOC in current directory"), with the program's own exit code. An
// unhandled failure is told the same way ("ARCLIST: File not found (A.R01)") with exit
// status 1; a signal from outside ends the run with status 128 plus the signal's number.
int terminalMain(int argc, char** argv, std::string_view programName, const Program& program,
                 const ProgramHelp* help = nullptr, const TerminalEnding& ending = {});

}  // namespace platform
