// INSTALL from its start to its title screen fully drawn on a real (pseudo) terminal, and
// its peak memory there, beside the terminal probe reaching its first screen on the same
// terminal machine: what starting any program on it costs.
//
// Usage: install_start_bench [rounds, default 15]

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/terminal/tests/pty_terminal.h"

namespace platform {
namespace {

constexpr double GOAL_MS = 5.0;
constexpr long GOAL_KILOBYTES = 4096;

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long peakKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

struct Start {
  double ms = -1;
  long peakKilobytes = -1;
};

// The last rows the title screen draws before it waits for Enter.
bool titleDrawn(const PtyTerminal& terminal) {
  return terminal.rowText(15).find("I N S T A L L A T I O N") != std::string::npos &&
         terminal.rowText(16).find("───────────────────────") != std::string::npos;
}

Start startInstall(const std::string& directory) {
  const double start = nowMs();
  PtyTerminal terminal(ZORTA_INSTALL_PROGRAM,
                       PtyOptions{{}, {{"DOS_DRIVE_C", directory}, {"TERM", "xterm-256color"}}, directory, 25, 80,
                                  std::nullopt});
  if (!terminal.waitFor([&] { return titleDrawn(terminal); })) return {};
  const Start figures{nowMs() - start, peakKilobytes(terminal.pid())};
  // The title waits for Enter only; ending it from outside is quickest.
  kill(terminal.pid(), SIGTERM);
  terminal.waitExit();
  return figures;
}

Start startProbe() {
  const double start = nowMs();
  PtyTerminal terminal(ZORTA_TERMINAL_PROBE, PtyOptions{{"keys"}, {{"TERM", "xterm-256color"}}, "", 25, 80,
                                                         std::nullopt});
  if (!terminal.waitFor([&] { return terminal.rowStartsWith(1, "READY"); })) return {};
  const Start figures{nowMs() - start, peakKilobytes(terminal.pid())};
  terminal.send("Q");
  terminal.waitExit();
  return figures;
}

template <class T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace
}  // namespace platform

int main(int argc, char** argv) {
  using namespace platform;
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  char directory[] = "/tmp/zorta-bench-XXXXXX";
  if (!mkdtemp(directory)) return 2;
  std::vector<double> ours, peer;
  std::vector<long> ourMemory, peerMemory;
  // Alternating, so that both see the same machine.
  for (int round = 0; round < rounds; ++round) {
    const Start install = startInstall(directory);
    const Start probe = startProbe();
    if (install.ms < 0 || probe.ms < 0) {
      std::puts("install start: a program did not reach its first screen");
      return 2;
    }
    ours.push_back(install.ms);
    ourMemory.push_back(install.peakKilobytes);
    peer.push_back(probe.ms);
    peerMemory.push_back(probe.peakKilobytes);
  }
  rmdir(directory);
  const double ms = median(ours);
  const long kilobytes = median(ourMemory);
  std::printf("INSTALL start to title screen drawn: median %.2f ms of %d (goal < %.0f ms)   peer, probe's first screen: "
              "%.2f ms   ratio %.2f\n",
              ms, rounds, GOAL_MS, median(peer), ms / median(peer));
  std::printf("INSTALL peak memory at the title screen: %ld KB (goal < %ld KB)   peer, probe: %ld KB   ratio %.2f\n",
              kilobytes, GOAL_KILOBYTES, median(peerMemory),
              static_cast<double>(kilobytes) / static_cast<double>(median(peerMemory)));
  return ms < GOAL_MS && kilobytes < GOAL_KILOBYTES ? 0 : 1;
}
