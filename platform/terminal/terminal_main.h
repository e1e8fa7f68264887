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

// Answers --help and --version first, touching nothing else (program_help.h): `help` is
// what the program says about itself, nullptr for a program with nothing to add. Then
// reads the configuration from the environment (a bad one is reported before the terminal
// is touched), takes over the terminal, runs the program with the command line as its
// command tail, and puts the terminal back however the run ends. An unhandled failure is
// told on stderr as one line ("ARCLIST: File not found (A.R01)") with exit status 1; a
// signal from outside ends the run with status 128 plus the signal's number.
int terminalMain(int argc, char** argv, std::string_view programName, const Program& program,
                 const ProgramHelp* help = nullptr, const TerminalEnding& ending = {});

}  // namespace platform
