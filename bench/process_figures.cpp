/*
 * Reads a process's counters afresh from /proc at each call, so the process must still be running
 * when it is asked about.
 */
#include "bench/process_figures.h"

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace bench {
namespace {

// /proc/PID/schedstat: nanoseconds on a CPU, nanoseconds waiting for one, times run.
struct Schedule {
  double cpuNanoseconds = 0;
  double waitNanoseconds = 0;
  long runs = 0;
};

Schedule schedule(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
  Schedule figures;
  // If the file cannot be opened the figures stay at 0, so callers see no error.
  stat >> figures.cpuNanoseconds >> figures.waitNanoseconds >> figures.runs;
  return figures;
}

}  // namespace

double cpuSeconds(pid_t pid) { return schedule(pid).cpuNanoseconds / 1e9; }

long wakeUps(pid_t pid) { return schedule(pid).runs; }

long peakKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The name takes six characters; atol skips the blanks after it and stops before the unit.
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string programPath(const std::string& name, const std::string& built) {
  // A variable set to nothing counts as unset.
  const char* other = std::getenv(("ZORTA_BENCH_" + name).c_str());
  return other && *other ? other : built;
}

}  // namespace bench
