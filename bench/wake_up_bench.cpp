// How often each program is woken while it waits for a key, a whole process on a terminal
// of its own, counted by the kernel: a wait without a deadline must sleep until the key
// comes, and a timed one until the key or its end.
//
// Usage: wake_up_bench [seconds each wait is watched, default 3]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/process_figures.h"
#include "bench/results.h"
#include "bench/screen_text.h"
#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using platform::PtyTerminal;

constexpr int SETTLE_MS = 300;
constexpr int WAIT_MS = 20000;

struct Wait {
  const char* what;
  std::string program;
  std::vector<std::string> samples;  // under tools/sample_data
  std::string shown;                 // on the screen once the program waits
};

// Wake-ups a second over `seconds` of the wait.
double wakeUpsPerSecond(const Wait& wait, double seconds) {
  platform::TempDirectory directory;
  const fs::path samples = fs::path(ZORTA_SOURCE_DIR) / "tools" / "sample_data";
  for (const std::string& sample : wait.samples) {
    fs::copy_file(samples / sample, directory.file(fs::path(sample).filename().string()));
  }
  PtyTerminal terminal(
      wait.program,
      platform::PtyOptions{
          {}, {{"DOS_DRIVE_C", directory.path()}, {"DOS_SOUND", "off"}}, directory.path(), 25, 80, std::nullopt});
  if (!terminal.waitFor([&] { return bench::shows(terminal, wait.shown); }, WAIT_MS)) {
    bench::fail("wake_up_bench", std::string(wait.what) + ": \"" + wait.shown + "\" never shown");
  }
  terminal.drain(SETTLE_MS);
  const long before = bench::wakeUps(terminal.pid());
  terminal.drain(static_cast<int>(seconds * 1000));
  return static_cast<double>(bench::wakeUps(terminal.pid()) - before) / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  const std::string arclist = bench::programPath("ARCLIST", ZORTA_ARCLIST);
  const std::vector<Wait> waits = {
      {"ARCLIST at its menu",
       arclist,
       {"arclist/RIFLE308.R01", "arclist/VARMINT.R03", "arclist/PRINTERS.FLG", "ZORTA.EXE"},
       "to read table"},
      {"LPTPICK at its maker list",
       bench::programPath("LPTPICK", ZORTA_LPTPICK),
       {"lptpick/PRINTERS.DAT", "ZORTA.EXE"},
       "Printer Makers"},
      {"MANJOIN at its introduction",
       bench::programPath("MANJOIN", ZORTA_MANJOIN),
       {"manjoin/ZORTAODD.DOC", "manjoin/ZORTAEVN.DOC", "ZORTA.EXE"},
       "Press [W]"},
      {"INSTALL at its title", bench::programPath("INSTALL", ZORTA_INSTALL_PROGRAM), {}, "I N S T A L L"},
  };
  bench::Results results;
  for (const Wait& wait : waits) {
    const double rate = wakeUpsPerSecond(wait, seconds);
    results.add({std::string("wake-ups a second, ") + wait.what + ", no deadline", bench::format("%.2f", rate), "-",
                 std::nullopt, "0", rate == 0});
  }
  // The panel that tells of no tables waits five seconds or for a key: watched short of that.
  const double timed =
      wakeUpsPerSecond({"ARCLIST's timed panel", arclist, {}, "No Range Tables Found."}, std::min(seconds, 4.0));
  results.add({"wake-ups a second, ARCLIST's 5-second panel, before its end", bench::format("%.2f", timed), "-",
               std::nullopt, "0", timed == 0});
  return results.exitCode();
}
