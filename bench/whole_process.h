#pragma once
// A program timed as the user meets it: a whole process, from its start to its end, with
// its standard output in a file (or, for a terminal program, a pseudo-terminal of its own
// that is read as fast as it writes), its peak resident memory from the kernel's count.
// The same for our programs and their peers, so that a ratio holds start-up costs alike.

#include <map>
#include <string>
#include <vector>

namespace bench {

struct Command {
  std::vector<std::string> argv;                   // argv[0]: a path, or a name on PATH
  std::map<std::string, std::string> environment;  // on top of the benchmark's own
  std::string directory;                           // working directory; empty: the benchmark's
  std::string output;                              // a file for standard output (and, on a terminal, errors)
  bool onTerminal = false;                         // standard input and output a pseudo-terminal, 25 x 80
};

struct ProcessFigures {
  double ms = 0;
  long peakKilobytes = 0;
  int exitCode = -1;  // -1 when a signal ended it, 127 when it could not start
};

ProcessFigures runWhole(const Command& command);

// runWhole for a command the benchmark `benchmark` cannot do without: any exit status but
// 0 ends the benchmark as one that could not measure.
ProcessFigures runChecked(const std::string& benchmark, const Command& command);

// Whether `program` can be started from PATH.
bool onPath(const std::string& program);
// A benchmark whose peer is not on PATH says which package brings it and ends as one that
// could not measure.
void needPeer(const std::string& benchmark, const std::string& program, const std::string& package);

struct Row;

// `program` that ends at once (INSTALL with nothing but the end in its script, a runner
// with the key that leaves) beside /bin/true, in turns: what starting it costs, for reading
// the other rows against. It has no goal, so it is always met.
Row floorRow(const std::string& benchmark, const std::string& what, const Command& program, int pairs);

}  // namespace bench
