#pragma once
// How every host tool (zorta-run, zorta-asm, zorta-disasm, zorta-pack) ends. Each one's
// --help names these in its "Exit status" lines, and scripts test them, so a status keeps
// its meaning across the tools:
//   0 the work is done;
//   1 the work was done, but what the tool read is at fault (errors in a script, a damaged
//     packed file, a file that cannot be packed) or the program it ran did not end;
//   2 the command line or the host: a usage problem, a file that cannot be read, an output
//     that cannot be written;
//   3 and up: a tool's own outcomes, named in its help.

#include "platform/usage_problem.h"

namespace tools {

inline constexpr int EXIT_DONE = 0;
inline constexpr int EXIT_INPUT_AT_FAULT = 1;
inline constexpr int EXIT_COMMAND_OR_HOST = platform::EXIT_USAGE;  // our DOS programs' usage status too
inline constexpr int EXIT_FIRST_OWN = 3;

}  // namespace tools
