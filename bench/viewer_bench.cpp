// INSTALL's text file viewer on a 100 MB text. Opening the file until its first page
// shows, each side a process of its own, against `wc -l` counting the same file's lines
// (the best of five of each, taken in turns; goal: within 2 times wc's time). And a page
// key deep in the file, the one that brings page 10000 (goal: under 5 ms), beside `less`
// reaching the same line on a terminal of its own, which must read up to it.
//
// Usage: viewer_bench [MEGABYTES]   (default 100)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/child_timing.h"
#include "bench/product_data.h"
#include "install/install_run.h"
#include "install/viewer.h"
#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int ROUNDS = 5;
constexpr double OPENING_GOAL = 2.0;
constexpr double PAGE_KEY_GOAL_MS = 5.0;
constexpr int DEEP_PAGE = 10000;
constexpr const char* OPEN_CHILD = "--open-in";
constexpr const char* LESS = "/usr/bin/less";

double seconds(SteadyClock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// The child side of the opening: the viewer on the headless PC whose drive C: is
// `directory`, left with Escape as soon as its first page shows.
int openChild(const std::string& directory) {
  auto vm = platform::VirtualMachine::onDirectory(directory);
  const install::ScriptImage image;
  install::InstallRun run(vm->machine(), image);
  vm->type("{Esc}");
  install::viewTextFile(run, "C:\\LONG.TXT");
  return vm->screen().rowText(1).rfind("Line 1:", 0) == 0 ? 0 : 1;
}

struct PageKey {
  double seconds = 0;
  std::string firstRow;  // what the page shows at its top
};

// Pages down to page 10000, timing each key from its request to the next request.
PageKey deepPageKey(const std::string& directory) {
  auto vm = platform::VirtualMachine::onDirectory(directory);
  const install::ScriptImage image;
  install::InstallRun run(vm->machine(), image);
  std::vector<SteadyClock::time_point> requests;
  PageKey key;
  vm->keys().setRequestListener([&] {
    requests.push_back(SteadyClock::now());
    if (requests.size() == DEEP_PAGE) key.firstRow = vm->screen().rowText(1);
  });
  std::string keys;
  for (int page = 1; page < DEEP_PAGE; ++page) keys += "{PgDn}";
  vm->type(keys + "{Esc}");
  install::viewTextFile(run, "C:\\LONG.TXT");
  key.seconds = seconds(requests.at(DEEP_PAGE - 1) - requests.at(DEEP_PAGE - 2));
  return key;
}

// `less` started at the line page 10000 begins with, until it shows that line.
double lessReaching(const std::string& path, int line) {
  const auto start = SteadyClock::now();
  platform::PtyTerminal terminal(
      LESS, platform::PtyOptions{{"+" + std::to_string(line) + "g", path}, {{"TERM", "xterm"}, {"LESS", ""}}, "", 25, 80,
                                 std::nullopt});
  const std::string wanted = "Line " + std::to_string(line) + ":";
  if (!terminal.waitFor([&] { return terminal.rowStartsWith(1, wanted); }, 60000)) return -1;
  const double taken = seconds(SteadyClock::now() - start);
  terminal.send("q");
  terminal.waitExit(5000);
  return taken;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == OPEN_CHILD) return openChild(argv[2]);
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  platform::TempDirectory directory;
  const std::string text = directory.file("LONG.TXT");
  bench::writeLongText(text, megabytes << 20);

  double open = 0;
  double count = 0;
  bool ok = true;
  for (int round = 0; round < ROUNDS; ++round) {
    const bench::ChildFigures viewer = bench::timeCommand({"/proc/self/exe", OPEN_CHILD, directory.path()});
    const bench::ChildFigures wc = bench::timeCommand({"wc", "-l", text});
    ok = ok && viewer.exitCode == 0 && wc.exitCode == 0;
    if (round == 0 || viewer.seconds < open) open = viewer.seconds;
    if (round == 0 || wc.seconds < count) count = wc.seconds;
  }
  const int deepLine = (DEEP_PAGE - 1) * 24 + 1;
  const PageKey key = deepPageKey(directory.path());
  const std::string wantedRow = "Line " + std::to_string(deepLine) + ":";
  ok = ok && key.firstRow.rfind(wantedRow, 0) == 0;
  const double less = access(LESS, X_OK) == 0 ? lessReaching(text, deepLine) : -1;
  if (!ok) {
    std::fprintf(stderr, "a run failed, or page %d does not begin with line %d\n", DEEP_PAGE, deepLine);
    return 1;
  }
  const auto ms = [](double value) { return value * 1000; };
  std::printf("viewer opening %zu MB to its first page: %.1f ms\n", megabytes, ms(open));
  std::printf("wc -l of the same file:                %.1f ms\n", ms(count));
  std::printf("opening time / wc's:                   %.2f (goal: at most %.1f)\n", open / count, OPENING_GOAL);
  std::printf("the page key that shows page %d:    %.3f ms (goal: under %.0f ms)\n", DEEP_PAGE, ms(key.seconds),
              PAGE_KEY_GOAL_MS);
  if (less >= 0) {
    std::printf("less reaching the same line %d:   %.1f ms\n", deepLine, ms(less));
  } else {
    std::printf("less reaching the same line: not measured (no %s, or it did not get there)\n", LESS);
  }
  const bool met = open / count <= OPENING_GOAL && ms(key.seconds) < PAGE_KEY_GOAL_MS;
  if (!met) std::printf("goal missed\n");
  return met ? 0 : 1;
}
