// Benchmarks of the terminal machine, each figure printed beside its peer measured in the
// same run: CPU while a program polls for a key (peer: a poll loop that does not sleep),
// time from Esc to the screen change (peer: an ordinary key), and bytes written for a
// repaint and for a one-cell change (peer: the minimal output for the same change).
//
// Usage: terminal_bench [idle seconds, default 10]

#include <poll.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/minimal_output.h"
#include "bench/process_figures.h"
#include "bench/results.h"
#include "platform/cp437.h"
#include "platform/terminal/tests/probe_pattern.h"
#include "platform/terminal/tests/pty_terminal.h"

namespace platform {
namespace {

constexpr double IDLE_GOAL_PERCENT = 0.5;
constexpr double ESC_GOAL_MS = 50;
constexpr double BYTES_GOAL = 1.2;

double nowSeconds() { return bench::nowMs() / 1000; }

using bench::cpuSeconds;

// The probe polls in a loop of its own, so every empty poll ends at the next tick.
void idleCpu(bench::Results& results, double seconds) {
  PtyTerminal terminal(ZORTA_TERMINAL_PROBE, PtyOptions{{"keys"}, {}, "", 25, 80, std::nullopt});
  if (!terminal.waitFor([&] { return terminal.rowStartsWith(1, "READY"); })) {
    results.add({"idle CPU of a polling program", "the probe did not start", "-", std::nullopt, "", false});
    return;
  }
  terminal.drain(200);
  const double cpuBefore = cpuSeconds(terminal.pid());
  const double start = nowSeconds();
  terminal.drain(static_cast<int>(seconds * 1000));
  const double cpu = cpuSeconds(terminal.pid()) - cpuBefore;
  const double wall = nowSeconds() - start;
  terminal.send("Q");
  terminal.waitExit();

  // The peer: waiting by polling the same kind of descriptor without sleeping.
  const double peerSeconds = 1.0;
  timespec cpuStart{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart);
  const double peerStart = nowSeconds();
  int fds[2];
  if (pipe(fds) != 0) return;
  pollfd input{fds[0], POLLIN, 0};
  while (nowSeconds() - peerStart < peerSeconds) poll(&input, 1, 0);
  timespec cpuEnd{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuEnd);
  const double peerCpu = static_cast<double>(cpuEnd.tv_sec - cpuStart.tv_sec) +
                         static_cast<double>(cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e9;
  const double peerWall = nowSeconds() - peerStart;
  const double percent = 100 * cpu / wall;
  results.add({bench::format("CPU while a program polls %.0f s for a key", wall), bench::format("%.3f %%", percent),
               bench::format("%.1f %% (poll loop that never sleeps)", 100 * peerCpu / peerWall), std::nullopt,
               bench::format("under %.1f %% of a core", IDLE_GOAL_PERCENT), percent < IDLE_GOAL_PERCENT});
}

struct Latency {
  double medianMs = 0;
  double worstMs = 0;
};

// Time from writing `bytes` to the screen showing the key, over keys sent at random phases
// of the clock tick.
Latency keyLatency(PtyTerminal& terminal, const std::string& bytes, int& count, int samples) {
  std::mt19937 random(12345);
  std::vector<double> times;
  for (int i = 0; i < samples; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 60)(random)));
    terminal.drain(0);
    const std::string shown = "key " + std::to_string(++count) + ":";
    const double start = nowSeconds();
    terminal.send(bytes);
    if (!terminal.waitFor([&] { return terminal.rowStartsWith(2, shown); }, 5000)) return {-1, -1};
    times.push_back((nowSeconds() - start) * 1000);
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.back()};
}

void escLatency(bench::Results& results) {
  PtyTerminal terminal(ZORTA_TERMINAL_PROBE, PtyOptions{{"keys"}, {}, "", 25, 80, std::nullopt});
  if (!terminal.waitFor([&] { return terminal.rowStartsWith(1, "READY"); })) {
    results.add({"Esc to the screen change", "the probe did not start", "-", std::nullopt, "", false});
    return;
  }
  int count = 0;
  const int samples = 40;
  const Latency esc = keyLatency(terminal, "\x1b", count, samples);
  const Latency plain = keyLatency(terminal, "x", count, samples);
  terminal.send("Q");
  terminal.waitExit();
  results.add({bench::format("Esc to the screen change, median of %d", samples),
               bench::format("%.1f ms (worst %.1f)", esc.medianMs, esc.worstMs),
               bench::format("%.1f ms (worst %.1f, an ordinary key)", plain.medianMs, plain.worstMs), std::nullopt,
               bench::format("under %.0f ms", ESC_GOAL_MS), esc.medianMs >= 0 && esc.worstMs < ESC_GOAL_MS});
}

// Bytes the probe writes from a key to the screen matching `model`.
size_t paintBytes(PtyTerminal& terminal, const std::string& key, const Screen& model) {
  terminal.drain(100);
  const size_t before = terminal.outputSize();
  terminal.send(key);
  terminal.waitFor([&] {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
      for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
        const char32_t want = cp437Glyph(model.cell(row, column).character);
        if (terminal.cell(row, column).character != want) return false;
      }
    }
    return true;
  });
  terminal.drain(100);
  return terminal.outputSize() - before;
}

void printBytes(bench::Results& results, const char* what, size_t bytes, size_t minimal) {
  const double ratio = static_cast<double>(bytes) / static_cast<double>(minimal);
  results.add({std::string("bytes sent, ") + what, bench::format("%zu", bytes),
               bench::format("%zu (minimal output)", minimal), ratio, bench::format("at most %.1fx", BYTES_GOAL),
               ratio <= BYTES_GOAL});
}

// Twenty changes of the cell at (12, 40) of `screen`, the probe's 'O' key.
void oneCellChanges(bench::Results& results, PtyTerminal& terminal, const Screen& screen, const char* what) {
  Screen changed = screen;
  size_t total = 0;
  size_t minimal = 0;
  const int changes = 20;
  for (int i = 0; i < changes; ++i) {
    const Screen previous = changed;
    const Cell cell = changed.cell(12, 40);
    changed.setCell(12, 40, Cell{static_cast<uint8_t>(cell.character == 'A' ? 'B' : 'A'), cell.attribute});
    total += paintBytes(terminal, "O", changed);
    minimal += minimalOutputBytes(&previous, changed);
  }
  printBytes(results, what, total / changes, minimal / changes);
}

void outputBytes(bench::Results& results) {
  PtyTerminal terminal(ZORTA_TERMINAL_PROBE, PtyOptions{{"paint"}, {}, "", 25, 80, std::nullopt});
  const Screen blank;
  Screen typical;
  drawTypicalScreen(typical);
  Screen pattern;
  drawProbePattern(pattern);
  terminal.drain(300);
  printBytes(results, "typical screen over a blank one", paintBytes(terminal, "T", typical),
             minimalOutputBytes(&blank, typical));
  oneCellChanges(results, terminal, typical, "one-cell change on the typical screen");
  printBytes(results, "test pattern over the typical screen", paintBytes(terminal, "P", pattern),
             minimalOutputBytes(&typical, pattern));
  // A resize repaints everything, the terminal's contents being forgotten.
  terminal.drain(100);
  const size_t before = terminal.outputSize();
  terminal.resize(25, 81);
  terminal.drain(300);
  printBytes(results, "full repaint of the test pattern (resize)", terminal.outputSize() - before,
             minimalOutputBytes(nullptr, pattern));
  oneCellChanges(results, terminal, pattern, "one-cell change on the test pattern (blink)");
  terminal.send("Q");
  terminal.waitExit();
}

}  // namespace
}  // namespace platform

int main(int argc, char** argv) {
  const double idleSeconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  bench::Results results;
  platform::outputBytes(results);
  platform::escLatency(results);
  platform::idleCpu(results, idleSeconds);
  return results.exitCode();
}
