/*
 * Measures a child process by two routes: commands go through runWhole and have its figures
 * converted, while a function runs in a direct fork that wait4 reaps.
 */
#include "bench/child_timing.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "bench/results.h"
#include "bench/whole_process.h"

namespace bench {
namespace {

ChildFigures timeChild(const std::function<void()>& inChild) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    inChild();
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 reports this child's own usage; getrusage with RUSAGE_CHILDREN would give the largest
  // peak among all children waited for so far.
  wait4(child, &status, 0, &usage);
  ChildFigures figures;
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  figures.peakKilobytes = usage.ru_maxrss;
  figures.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return figures;
}

}  // namespace

ChildFigures timeCommand(const std::vector<std::string>& argv, const std::string& output) {
  const ProcessFigures figures = runWhole(Command{argv, {}, "", output, false});
  // Milliseconds become seconds, so 250 ms is returned as 0.25.
  return ChildFigures{figures.ms / 1000, figures.peakKilobytes, figures.exitCode};
}

ChildFigures timeCheckedCommand(const std::string& benchmark, const std::vector<std::string>& argv,
                                const std::string& output) {
  const ChildFigures figures = timeCommand(argv, output);
  if (figures.exitCode != 0) fail(benchmark, argv[0] + " failed");
  return figures;
}

ChildFigures timeInChild(const std::function<bool()>& work) {
  // _exit ends the child without flushing stdio buffers copied from the parent, whose pending
  // output would otherwise appear twice.
  return timeChild([&] { _exit(work() ? 0 : 1); });
}

}  // namespace bench
