// INSTALL's text file viewer on a 100 MB text, in turns with its peers in the same run.
// Opening the file until its first page shows, a whole INSTALL carrying a viewer script
// from its start on a terminal of its own, against `wc -l` counting the same file's lines
// from its start to its end (goal: within 2 times wc's time). And a page key
// deep in the file, the one that brings page 10000 (goal: under 5 ms), beside `less`
// reaching the same line on a terminal of its own, which must read up to it.
//
// Usage: viewer_bench [MEGABYTES, default 100] [pairs, default 7]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/child_timing.h"
#include "bench/pairs.h"
#include "bench/process_figures.h"
#include "bench/product_data.h"
#include "bench/results.h"
#include "install/install_run.h"
#include "install/viewer/viewer.h"
#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/key_screens.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double OPENING_GOAL = 2.0;
constexpr double PAGE_KEY_GOAL_MS = 5.0;
constexpr int DEEP_PAGE = 10000;
constexpr const char* LESS = "/usr/bin/less";
constexpr const char* BENCHMARK = "viewer_bench";
constexpr int PAGE_ROWS = 24;  // rows of text a page shows

[[noreturn]] void fail(const std::string& why) { bench::fail(BENCHMARK, why); }

double seconds(SteadyClock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// INSTALL from its start until the viewer shows the text's first page; then Esc ends it.
double openingMs(const platform::TempDirectory& directory) {
  const double start = bench::nowMs();
  platform::PtyTerminal terminal(
      std::string(ZORTA_BENCH_INSTALLS) + "/inst_view",
      platform::PtyOptions{
          {}, {{"DOS_DRIVE_C", directory.path()}, {"DOS_SOUND", "off"}}, directory.path(), 25, 80, std::nullopt});
  if (!terminal.waitFor([&] { return terminal.rowStartsWith(1, "Line 1:"); }, 60000)) {
    fail("the viewer did not show the text's first page");
  }
  const double taken = bench::nowMs() - start;
  terminal.send("\x1b");
  if (!terminal.waitExit(10000)) fail("INSTALL did not end after the viewer");
  return taken;
}

double msOf(const std::vector<std::string>& argv, const std::string& printed) {
  return bench::timeCheckedCommand(BENCHMARK, argv, printed).seconds * 1000;
}

std::string lineStart(int line) { return "Line " + std::to_string(line) + ":"; }

// The line page 10000 begins with.
int deepLine() { return (DEEP_PAGE - 1) * PAGE_ROWS + 1; }

// Pages down to page 10000, timing the key that brings it from its request to the next
// request.
double deepPageKeyMs(const std::string& directory) {
  auto vm = platform::VirtualMachine::onDirectory(directory);
  const install::ScriptImage image;
  install::InstallRun run(vm->machine(), image);
  std::vector<SteadyClock::time_point> requests;
  vm->keys().setRequestListener([&] { requests.push_back(SteadyClock::now()); });
  // The screen key DEEP_PAGE is taken on is the one its request showed: page 10000.
  std::string firstRow;  // what page 10000 shows at its top
  platform::KeyScreens keyScreens(*vm, platform::KeyScreens::Keeping::None);
  keyScreens.onKey([&firstRow](size_t key, const platform::Screen& seen) {
    if (key == static_cast<size_t>(DEEP_PAGE)) firstRow = seen.rowText(1);
  });
  std::string keys;
  for (int page = 1; page < DEEP_PAGE; ++page) keys += "{PgDn}";
  vm->type(keys + "{Esc}");
  install::viewTextFile(run, "C:\\LONG.TXT");
  if (requests.size() < DEEP_PAGE || firstRow.rfind(lineStart(deepLine()), 0) != 0) {
    fail("page " + std::to_string(DEEP_PAGE) + " does not begin with line " + std::to_string(deepLine()));
  }
  return 1000 * seconds(requests.at(DEEP_PAGE - 1) - requests.at(DEEP_PAGE - 2));
}

// `less` started at the line page 10000 begins with, until it shows that line.
double lessReachingMs(const std::string& path) {
  const int line = deepLine();
  const auto start = SteadyClock::now();
  platform::PtyTerminal terminal(
      LESS, platform::PtyOptions{
                {"+" + std::to_string(line) + "g", path}, {{"TERM", "xterm"}, {"LESS", ""}}, "", 25, 80, std::nullopt});
  if (!terminal.waitFor([&] { return terminal.rowStartsWith(1, lineStart(line)); }, 60000)) {
    fail("less did not reach line " + std::to_string(line));
  }
  const double taken = seconds(SteadyClock::now() - start);
  terminal.send("q");
  terminal.waitExit(5000);
  return 1000 * taken;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  const int pairs = argc > 2 ? std::atoi(argv[2]) : bench::LEAST_PAIRS;
  platform::TempDirectory directory;
  const std::string text = directory.file("LONG.TXT");
  bench::writeLongText(text, megabytes << 20);
  bench::Results results;

  const bench::Medians opening = bench::alternate(
      pairs, [&] { return openingMs(directory); },
      [&] {
        return msOf({"wc", "-l", text}, directory.file("wc.out"));
      });
  results.add({bench::format("INSTALL viewer opening a %zu MB text to its first page", megabytes),
               bench::format("%.1f ms", opening.ours), bench::format("%.1f ms (wc -l)", opening.peer),
               opening.ours / opening.peer, bench::format("at most %.1fx", OPENING_GOAL),
               opening.ours <= OPENING_GOAL * opening.peer});

  const bench::Medians pageKey = bench::alternate(
      pairs, [&] { return deepPageKeyMs(directory.path()); }, [&] { return lessReachingMs(text); });
  results.add({bench::format("INSTALL viewer page key that shows page %d", DEEP_PAGE),
               bench::format("%.3f ms", pageKey.ours),
               bench::format("%.1f ms (less reaching line %d)", pageKey.peer, deepLine()), std::nullopt,
               bench::format("under %.0f ms", PAGE_KEY_GOAL_MS), pageKey.ours < PAGE_KEY_GOAL_MS});
  return results.exitCode();
}
