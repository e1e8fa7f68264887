// INSTALL from its start to its title screen fully drawn on a real (pseudo) terminal, and
// its peak memory there, beside the terminal probe reaching its first screen on the same
// terminal machine: what starting any program on it costs. In turns, in the same run.
//
// Usage: install_start_bench [pairs, default 15]

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/pairs.h"
#include "bench/process_figures.h"
#include "bench/results.h"
#include "bench/screen_text.h"
#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/temp_directory.h"

namespace {

using platform::PtyOptions;
using platform::PtyTerminal;

constexpr double GOAL_MS = 5.0;
constexpr long GOAL_KILOBYTES = 4096;

[[noreturn]] void fail(const char* what) {
  bench::fail("install_start_bench", std::string(what) + " did not reach its first screen");
}

// The last rows the title screen draws before it waits for Enter.
bool titleDrawn(const PtyTerminal& terminal) {
  return bench::rowShows(terminal, 15, "I N S T A L L A T I O N") &&
         bench::rowShows(terminal, 16, "───────────────────────");
}

struct Start {
  double ms = 0;
  long peakKilobytes = 0;
};

Start startInstall(const std::string& install, const std::string& directory) {
  const double start = bench::nowMs();
  PtyTerminal terminal(install, PtyOptions{{}, {{"DOS_DRIVE_C", directory}}, directory, 25, 80, std::nullopt});
  if (!terminal.waitFor([&] { return titleDrawn(terminal); })) fail("INSTALL");
  const Start figures{bench::nowMs() - start, bench::peakKilobytes(terminal.pid())};
  // The title waits for Enter only; ending it from outside is quickest.
  kill(terminal.pid(), SIGTERM);
  terminal.waitExit();
  return figures;
}

Start startProbe() {
  const double start = bench::nowMs();
  PtyTerminal terminal(ZORTA_TERMINAL_PROBE, PtyOptions{{"keys"}, {}, "", 25, 80, std::nullopt});
  if (!terminal.waitFor([&] { return terminal.rowStartsWith(1, "READY"); })) fail("the probe");
  const Start figures{bench::nowMs() - start, bench::peakKilobytes(terminal.pid())};
  terminal.send("Q");
  terminal.waitExit();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : 15;
  const std::string install = bench::programPath("INSTALL", ZORTA_INSTALL_PROGRAM);
  platform::TempDirectory directory;
  double installKb = 0;
  double probeKb = 0;
  const bench::Medians time = bench::alternate(
      pairs,
      [&] {
        const Start figures = startInstall(install, directory.path());
        installKb = static_cast<double>(figures.peakKilobytes);
        return figures.ms;
      },
      [&] {
        const Start figures = startProbe();
        probeKb = static_cast<double>(figures.peakKilobytes);
        return figures.ms;
      });
  bench::Results results;
  results.add({"INSTALL start to its title screen", bench::format("%.2f ms", time.ours),
               bench::format("%.2f ms (probe's first screen)", time.peer), std::nullopt,
               bench::format("under %.0f ms", GOAL_MS), time.ours < GOAL_MS});
  results.add({"INSTALL peak memory at its title screen", bench::format("%.0f KB", installKb),
               bench::format("%.0f KB (probe)", probeKb), std::nullopt, bench::format("under %ld KB", GOAL_KILOBYTES),
               installKb < GOAL_KILOBYTES});
  return results.exitCode();
}
