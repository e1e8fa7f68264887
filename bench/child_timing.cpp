/*
 * Forks a child for each measurement, which either execs a command or calls a function, and takes
 * its wall time, peak memory and exit status when it is reaped.
 */
#include "bench/child_timing.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "bench/results.h"

namespace bench {
namespace {

ChildFigures timeChild(const std::function<void()>& inChild) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    inChild();
    // Reached only if inChild returns, as after a failed execvp; _exit skips the atexit handlers
    // and stdio buffers inherited from the parent.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 reports this child's usage, whereas getrusage(RUSAGE_CHILDREN) would keep the largest
  // peak of the children reaped so far.
  wait4(child, &status, 0, &usage);
  ChildFigures figures;
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  figures.peakKilobytes = usage.ru_maxrss;
  figures.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return figures;
}

}  // namespace

ChildFigures timeCommand(const std::vector<std::string>& argv, const std::string& output) {
  return timeChild([&] {
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    execvp(args[0], args.data());
  });
}

ChildFigures timeCheckedCommand(const std::string& benchmark, const std::vector<std::string>& argv,
                                const std::string& output) {
  const ChildFigures figures = timeCommand(argv, output);
  if (figures.exitCode != 0) fail(benchmark, argv[0] + " failed");
  return figures;
}

ChildFigures timeInChild(const std::function<bool()>& work) {
  // Exits here, so work that returns false gives 1, not timeChild's 127.
  return timeChild([&] { _exit(work() ? 0 : 1); });
}

}  // namespace bench
