// ARCLIST as the user runs it, a whole process on a terminal of its own, beside the plain
// tools a user could do the same file work with, in turns in the same run:
// - from the choice of a table of 50 000 lines to its first page (indexing, storing and
//   showing it), against grep -c -v of the markers that tell data lines from the rest;
// - from its start to the menu over 99 tables to be renumbered among 10 000 other files,
//   against a perl loop that finds the same tables and renames them;
// - CPU for each line paged on with PgDn held, against less paging the same file on the
//   same terminal.
//
// Usage: arclist_bench [pairs, default 7]

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/child_timing.h"
#include "bench/pairs.h"
#include "bench/process_figures.h"
#include "bench/results.h"
#include "bench/screen_text.h"
#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using platform::PtyOptions;
using platform::PtyTerminal;

constexpr int TABLE_LINES = 50000;
constexpr int OTHER_FILES = 10000;
constexpr int TABLES = 99;
constexpr int PAGE_PRESSES = 200;
constexpr int ARCLIST_PAGE = 9;  // data lines a PgDn moves on in the normal layout
constexpr int FIRST_DATA_ROW = 14;
constexpr int LESS_PAGE = 24;  // a terminal of 25 rows, less's prompt on the last
constexpr int WAIT_MS = 20000;
constexpr double INDEX_GOAL = 1.5;
constexpr double RENUMBER_GOAL = 1.2;
constexpr double PAGING_GOAL = 1.5;

const std::string PAGE_DOWN = "\x1b[6~";

const std::vector<std::string> GREP_MARKERS = {"\f",   ",",   "Range",   "Flght", "-----", "Hits",
                                               "High", ">>>", "Remarks", "=",     "End"};

// Finds the tables as DOS would list them (by name) and numbers them from 01.
const std::string PERL_RENUMBER =
    "chdir $ARGV[0] or die; opendir(my $d, '.') or die;"
    " my @t = sort grep { /^[^.]+\\.R..?$/i } readdir($d); my $i = 0;"
    " for (@t) { my $n = sprintf('%s.R%02d', (split /\\./)[0], ++$i); rename($_, $n) or die unless $_ eq $n }";

[[noreturn]] void fail(const std::string& why) { bench::fail("arclist_bench", why); }

// Data line n reads "  n   ..." and the viewer shows them from row 14 on.
std::string dataLine(int n) {
  return "  " + std::to_string(n) + "   " + std::to_string(2650 - n / 4) + "   " + std::to_string(2600 - n / 3) +
         "   -" + std::to_string(n / 7) + ".5   " + std::to_string(n / 50) + ".1";
}

void writeTable(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 1; i <= 13; ++i) out << "Header " << i << " = value\r\n";
  out << "\r\n\r\n\r\n\r\n\r\n";
  for (int n = 1; n <= TABLE_LINES; ++n) {
    if (n % 55 == 0) out << "\x0C  Range  Velocity\r\n-------  --------\r\n";
    out << dataLine(n) << "\r\n";
  }
  out << "End of table\r\n";
}

void makeOtherFiles(const platform::TempDirectory& directory) {
  for (int i = 1; i <= OTHER_FILES; ++i) std::ofstream(directory.file("F" + std::to_string(i) + ".DAT"));
}

// 99 tables whose numbers all have to change: all numbered 00, which no table keeps.
void makeTables(const platform::TempDirectory& directory) {
  for (const auto& entry : fs::directory_iterator(directory.path())) {
    if (entry.path().extension().string().rfind(".R", 0) == 0) fs::remove(entry.path());
  }
  for (int i = 1; i <= TABLES; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "LOAD%04d.R%02d", i, 0);
    std::ofstream(directory.file(name)) << "table " << i << "\r\n";
  }
}

PtyOptions optionsIn(const std::string& directory) {
  return PtyOptions{{}, {{"DOS_SOUND", "off"}}, directory, 25, 80, std::nullopt};
}

// The menu over all tables, with its prompt.
bool menuShown(const PtyTerminal& terminal) { return bench::shows(terminal, "to read table"); }

bool pageFrom(const PtyTerminal& terminal, int first) {
  return terminal.rowStartsWith(FIRST_DATA_ROW, dataLine(first) + " ");
}

void awaitMenu(PtyTerminal& terminal) {
  if (!terminal.waitFor([&] { return menuShown(terminal); }, WAIT_MS)) fail("ARCLIST did not show its menu");
}

// Shows the first table's first page and returns how long ARCLIST took over it: the
// number goes once the menu is there (typed before the program has the terminal, the
// terminal's own line editing would take it). A table of more data lines than the viewer
// holds is announced once it is read, until a key; the wait for that key is not counted.
double openFirstTable(PtyTerminal& terminal) {
  awaitMenu(terminal);
  double start = bench::nowMs();
  terminal.send("1\r");
  const auto announced = [&] { return bench::shows(terminal, "Press any key to continue."); };
  if (!terminal.waitFor([&] { return pageFrom(terminal, 1) || announced(); }, WAIT_MS)) fail("no table");
  double taken = 0;
  if (announced()) {
    taken = bench::nowMs() - start;
    start = bench::nowMs();
    terminal.send(" ");
  }
  if (!terminal.waitFor([&] { return pageFrom(terminal, 1); }, WAIT_MS)) fail("ARCLIST did not show the table");
  return taken + bench::nowMs() - start;
}

// Milliseconds from ARCLIST's start to its menu.
double msToMenu(const std::string& arclist, const std::string& directory) {
  const double start = bench::nowMs();
  PtyTerminal terminal(arclist, optionsIn(directory));
  awaitMenu(terminal);
  return bench::nowMs() - start;
}

double msToFirstPage(const std::string& arclist, const std::string& directory) {
  PtyTerminal terminal(arclist, optionsIn(directory));
  return openFirstTable(terminal);
}

// A peer's figure, what it prints going to `printed`.
double msOfCommand(const std::vector<std::string>& argv, const std::string& printed) {
  const bench::ChildFigures child = bench::timeCommand(argv, printed);
  // grep's 1 (nothing counted) is no failure.
  if (child.exitCode != 0 && child.exitCode != 1) fail(argv[0] + " failed");
  return child.seconds * 1000;
}

std::vector<std::string> grepCommand(const std::string& table) {
  std::vector<std::string> argv = {"grep", "-c", "-v", "-F"};
  for (const std::string& marker : GREP_MARKERS) {
    argv.push_back("-e");
    argv.push_back(marker);
  }
  argv.push_back(table);
  return argv;
}

// CPU for each line paged on: `presses` times PgDn, each once the last has been shown.
double cpuPerLine(PtyTerminal& terminal, int linesPerPress, const std::function<bool(int press)>& shown) {
  terminal.drain(100);
  const double before = bench::cpuSeconds(terminal.pid());
  for (int press = 1; press <= PAGE_PRESSES; ++press) {
    terminal.send(PAGE_DOWN);
    if (!terminal.waitFor([&] { return shown(press); }, WAIT_MS)) fail("a page did not come");
  }
  return (bench::cpuSeconds(terminal.pid()) - before) / (linesPerPress * PAGE_PRESSES);
}

double arclistPaging(const std::string& arclist, const std::string& directory) {
  PtyTerminal terminal(arclist, optionsIn(directory));
  openFirstTable(terminal);
  return cpuPerLine(terminal, ARCLIST_PAGE, [&](int press) { return pageFrom(terminal, 1 + ARCLIST_PAGE * press); });
}

double lessPaging(const std::string& table) {
  PtyTerminal terminal(
      "/usr/bin/less",
      PtyOptions{{table}, {{"LESS", ""}, {"LESSOPEN", ""}, {"LESSHISTFILE", "-"}}, "", 25, 80, std::nullopt});
  if (!terminal.waitFor([&] { return terminal.rowStartsWith(1, "Header 1 "); }, WAIT_MS)) fail("less did not start");
  std::string top = terminal.rowText(1);
  return cpuPerLine(terminal, LESS_PAGE, [&](int) {
    if (terminal.rowText(1) == top) return false;
    top = terminal.rowText(1);
    return true;
  });
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : bench::LEAST_PAIRS;
  const std::string arclist = bench::programPath("ARCLIST", ZORTA_ARCLIST);
  bench::Results results;

  platform::TempDirectory viewing;
  const std::string table = viewing.file("T.R01");
  writeTable(table);
  const bench::Medians index = bench::alternate(
      pairs, [&] { return msToFirstPage(arclist, viewing.path()); },
      [&] { return msOfCommand(grepCommand(table), viewing.file("grep.out")); });
  results.add({"ARCLIST index and first page of a 50 000-line table", bench::format("%.2f ms", index.ours),
               bench::format("%.2f ms (grep -c -v)", index.peer), index.ours / index.peer,
               bench::format("at most %.1fx", INDEX_GOAL), index.ours <= INDEX_GOAL * index.peer});

  platform::TempDirectory crowded;
  makeOtherFiles(crowded);
  const bench::Medians renumber = bench::alternate(
      pairs,
      [&] {
        makeTables(crowded);
        return msToMenu(arclist, crowded.path());
      },
      [&] {
        makeTables(crowded);
        return msOfCommand({"perl", "-e", PERL_RENUMBER, crowded.path()}, viewing.file("perl.out"));
      });
  results.add({"ARCLIST start to the menu, 99 tables renumbered among 10 000 files",
               bench::format("%.2f ms", renumber.ours), bench::format("%.2f ms (perl loop)", renumber.peer),
               renumber.ours / renumber.peer, bench::format("at most %.1fx", RENUMBER_GOAL),
               renumber.ours <= RENUMBER_GOAL * renumber.peer});

  const bench::Medians paging = bench::alternate(
      pairs, [&] { return arclistPaging(arclist, viewing.path()) * 1e6; }, [&] { return lessPaging(table) * 1e6; });
  results.add({"ARCLIST CPU per line paged with PgDn held", bench::format("%.2f us", paging.ours),
               bench::format("%.2f us (less)", paging.peer), paging.ours / paging.peer,
               bench::format("at most %.1fx", PAGING_GOAL), paging.ours <= PAGING_GOAL * paging.peer});
  return results.exitCode();
}
