#pragma once
// What the kernel counts of a running process, read while it runs: the CPU time it has
// used, how often it has been woken to run, and its peak resident memory.

#include <sys/types.h>

#include <string>

namespace bench {

double cpuSeconds(pid_t pid);
long wakeUps(pid_t pid);
long peakKilobytes(pid_t pid);

// Milliseconds on the monotonic clock.
double nowMs();

// The program to measure: the one this build made, or the one named by the environment
// variable ZORTA_BENCH_<NAME> (ARCLIST, LPTPICK, MANJOIN, INSTALL), to set an earlier
// build beside the same peers.
std::string programPath(const std::string& name, const std::string& built);

}  // namespace bench
