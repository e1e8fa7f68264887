#pragma once
// Timing a child process: its wall time and its own peak resident memory, so a program and
// the plain tool it is compared with are measured alike.

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct ChildFigures {
  double seconds = 0;
  long peakKilobytes = 0;
  int exitCode = -1;  // -1 when a signal ended it
};

// Runs argv (looked up on PATH) with its standard output sent to the file `output`.
ChildFigures timeCommand(const std::vector<std::string>& argv, const std::string& output);

// timeCommand for a command the benchmark `benchmark` cannot do without: any exit status
// but 0 ends the benchmark as one that could not measure.
ChildFigures timeCheckedCommand(const std::string& benchmark, const std::vector<std::string>& argv,
                                const std::string& output);

// Runs `work` in a forked child; its result becomes the exit code (0 true, 1 false).
ChildFigures timeInChild(const std::function<bool()>& work);

}  // namespace bench
