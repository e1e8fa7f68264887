// ARCLIST's speed and memory against plain tools on the same files in the same run:
// indexing and showing a table of 5000 data lines against `grep -c -v` of the same
// markers, and counting and renumbering 99 tables against `mv` of the same files. Each
// side runs as a child process, so wall time and peak memory are measured alike.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "arclist/arclist.h"
#include "arclist/table_files.h"
#include "bench/child_timing.h"
#include "platform/virtual/virtual_machine.h"

namespace {

namespace fs = std::filesystem;

struct Measure {
  double seconds = 0;
  long peakKb = 0;
};

// Runs argv as a child and measures it; grep's exit code 1 (nothing counted) is no failure.
Measure measure(const std::vector<std::string>& argv) {
  const bench::ChildFigures child = bench::timeCommand(argv);
  if (child.exitCode != 0 && child.exitCode != 1) {
    std::fprintf(stderr, "%s failed\n", argv[0].c_str());
    std::exit(2);
  }
  return Measure{child.seconds, child.peakKilobytes};
}

void writeTable(const fs::path& file, int dataLines) {
  std::ofstream out(file, std::ios::binary);
  for (int i = 1; i <= 13; ++i) out << "Header " << i << " = value\r\n";
  out << "\r\n\r\n\r\n\r\n\r\n";
  for (int n = 1; n <= dataLines; ++n) {
    if (n % 55 == 0) out << "\x0C  Range  Velocity\r\n-------  --------\r\n";
    out << "  " << n << "   " << 2650 - n / 4 << "   " << 2600 - n / 3 << "   -" << n / 7 << ".5   " << n / 50
        << ".1\r\n";
  }
  out << "End of table\r\n";
}

void makeTables(const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (int i = 1; i <= 99; ++i) std::ofstream(dir / ("T" + std::to_string(i) + ".R5")) << "table " << i << "\r\n";
}

// The child sides of ARCLIST: the whole program on a table, and the renumbering alone.
int viewChild(const std::string& dir) {
  auto vm = platform::VirtualMachine::onDirectory(dir);
  vm->type("1{Enter}{End}{PgUp}{Home}{Esc}n");
  return vm->run(arclist::run).end == platform::RunOutcome::End::Exited ? 0 : 1;
}

int renumberChild(const std::string& dir) {
  auto vm = platform::VirtualMachine::onDirectory(dir);
  return arclist::listTables(vm->dos()).count() == 99 ? 0 : 1;
}

void report(const char* what, Measure ours, Measure peer, const char* peerName) {
  std::printf("%-34s ARCLIST %8.4f s %7ld KB | %-8s %8.4f s %7ld KB | time x%.2f memory x%.2f\n", what,
              ours.seconds, ours.peakKb, peerName, peer.seconds, peer.peakKb, ours.seconds / peer.seconds,
              static_cast<double>(ours.peakKb) / static_cast<double>(peer.peakKb));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--view") return viewChild(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "--renumber") return renumberChild(argv[2]);
  const std::string self = fs::canonical("/proc/self/exe");
  const fs::path base = fs::temp_directory_path() / ("arclist-bench-" + std::to_string(getpid()));

  const fs::path tableDir = base / "view";
  fs::create_directories(tableDir);
  writeTable(tableDir / "T.R01", 5000);
  const std::string table = (tableDir / "T.R01").string();
  const Measure view = measure({self, "--view", tableDir.string()});
  const Measure grep = measure({"grep", "-c", "-v", "-F", "-e", "\f", "-e", ",", "-e", "Range", "-e", "Flght", "-e",
                                "-----", "-e", "Hits", "-e", "High", "-e", ">>>", "-e", "Remarks", "-e", "=", "-e", "End",
                                table});
  report("index and show 5000 data lines", view, grep, "grep -cv");

  const fs::path renumberDir = base / "renumber";
  makeTables(renumberDir);
  const Measure renumber = measure({self, "--renumber", renumberDir.string()});
  makeTables(renumberDir);
  std::string moves;
  for (int i = 1; i <= 99; ++i) {
    const std::string stem = renumberDir.string() + "/T" + std::to_string(i);
    moves += "mv " + stem + ".R5 " + stem + ".R" + (i < 10 ? "0" : "") + std::to_string(i) + "; ";
  }
  const Measure mv = measure({"sh", "-c", moves});
  report("count and renumber 99 tables", renumber, mv, "mv");
  fs::remove_all(base);
  return 0;
}
