// LPTPICK's load of a printer database of the largest size its 16-bit counts allow
// (32767 models), against an awk pass that only counts the makers and models of the same
// file in the same run. Both sides also run as child processes, so that wall time and
// peak memory are measured alike; inside our own process every allocation is counted, so
// the tables' peak can be set against the file's size.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "bench/child_timing.h"
#include "lptpick/database_loader.h"
#include "platform/virtual/virtual_machine.h"

namespace {

namespace fs = std::filesystem;

constexpr int MODEL_TOTAL = 32767;
constexpr int RUNS = 5;
const std::string AWK_PROGRAM = "/^   /{models++; next} {makers++} END{print makers, models}";

std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};

void noteAllocation(size_t bytes) {
  const size_t now = liveBytes.fetch_add(bytes) + bytes;
  size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
}

// Makers of 1 to 40 models in turn, 32767 models in all, laid out as the shipped file is.
std::string makeDatabase() {
  std::string file;
  char line[128];
  int models = 0;
  for (int maker = 1; models < MODEL_TOTAL; ++maker) {
    std::snprintf(line, sizeof line, "Bench Maker %05d\r\n", maker);
    file += line;
    const int run = std::min(1 + maker % 40, MODEL_TOTAL - models);
    for (int model = 1; model <= run; ++model, ++models) {
      const std::string name = "Model " + std::to_string(maker) + "-" + std::to_string(model);
      std::snprintf(line, sizeof line, "   %-32s%-7s  %-10s  BM%dX%d\r\n", name.c_str(), model % 3 ? "B&W" : "Color",
                    "360x360", maker % 1000, model);
      file += line;
    }
  }
  return file;
}

lptpick::PrinterDatabase load(const std::string& directory) {
  auto vm = platform::VirtualMachine::onDirectory(directory);
  const lptpick::DatabaseCount count = lptpick::countPrinterDatabase(vm->dos());
  return lptpick::fillPrinterDatabase(vm->dos(), count);
}

struct InProcess {
  double bestSeconds = 1e300;
  size_t peakBytes = 0;  // above what was allocated before the load
  int makers = 0;
  int models = 0;
};

InProcess measureInProcess(const std::string& directory) {
  InProcess figures;
  for (int run = 0; run < RUNS; ++run) {
    const size_t before = liveBytes.load();
    peakBytes.store(before);
    const auto start = std::chrono::steady_clock::now();
    const lptpick::PrinterDatabase database = load(directory);
    figures.bestSeconds =
        std::min(figures.bestSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    figures.peakBytes = peakBytes.load() - before;
    figures.makers = database.makerCount();
    figures.models = database.modelTotal();
  }
  return figures;
}

struct Process {
  double seconds = 1e300;  // best of RUNS
  long peakKb = 0;
};

// Runs argv as a child RUNS times, its output to `output` (or /dev/null).
Process measureProcess(const std::vector<std::string>& argv, const std::string& output = "/dev/null") {
  Process figures;
  for (int run = 0; run < RUNS; ++run) {
    const bench::ChildFigures child = bench::timeCommand(argv, output);
    if (child.exitCode != 0) {
      std::fprintf(stderr, "%s failed\n", argv[0].c_str());
      std::exit(2);
    }
    figures.seconds = std::min(figures.seconds, child.seconds);
    figures.peakKb = child.peakKilobytes;
  }
  return figures;
}

std::string firstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

void* operator new(size_t bytes) {
  void* block = std::malloc(bytes + sizeof(std::max_align_t));
  if (!block) throw std::bad_alloc();
  *static_cast<size_t*>(block) = bytes;
  noteAllocation(bytes);
  return static_cast<char*>(block) + sizeof(std::max_align_t);
}

void operator delete(void* pointer) noexcept {
  if (!pointer) return;
  void* block = static_cast<char*>(pointer) - sizeof(std::max_align_t);
  liveBytes.fetch_sub(*static_cast<size_t*>(block));
  std::free(block);
}

void operator delete(void* pointer, size_t) noexcept { operator delete(pointer); }

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--load") {
    const lptpick::PrinterDatabase database = load(argv[2]);
    std::printf("%d %d\n", database.makerCount(), database.modelTotal());
    return 0;
  }
  const std::string self = fs::canonical("/proc/self/exe");
  const fs::path dir = fs::temp_directory_path() / ("lptpick-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string database = (dir / "PRINTERS.DAT").string();
  const size_t fileBytes = [&] {
    const std::string file = makeDatabase();
    std::ofstream(database, std::ios::binary) << file;
    return file.size();
  }();

  // The children first, while this process is small: a child's peak counts the pages it
  // shares with its parent until it starts its program.
  const Process ours = measureProcess({self, "--load", dir.string()}, (dir / "ours.txt").string());
  const Process awk = measureProcess({"awk", AWK_PROGRAM, database}, (dir / "awk.txt").string());
  const InProcess inside = measureInProcess(dir.string());
  const std::string ourCounts = firstLine(dir / "ours.txt");
  const std::string awkCounts = firstLine(dir / "awk.txt");
  fs::remove_all(dir);

  std::printf("PRINTERS.DAT of %d makers and %d models, %zu bytes; best of %d runs\n", inside.makers, inside.models,
              fileBytes, RUNS);
  std::printf("%-26s LPTPICK %8.4f s            | awk pass %8.4f s            | time x%.2f (goal below 1)\n",
              "load, both passes", inside.bestSeconds, awk.seconds, inside.bestSeconds / awk.seconds);
  std::printf("%-26s %10zu bytes allocated | file     %10zu bytes     | memory x%.2f (goal near 1)\n",
              "tables' peak", inside.peakBytes, fileBytes,
              static_cast<double>(inside.peakBytes) / static_cast<double>(fileBytes));
  std::printf("%-26s LPTPICK %8.4f s %7ld KB | awk pass %8.4f s %7ld KB | time x%.2f memory x%.2f\n",
              "whole process each", ours.seconds, ours.peakKb, awk.seconds, awk.peakKb, ours.seconds / awk.seconds,
              static_cast<double>(ours.peakKb) / static_cast<double>(awk.peakKb));
  std::printf("%-26s LPTPICK %s | awk pass %s\n", "makers and models counted", ourCounts.c_str(), awkCounts.c_str());
  return ourCounts == awkCounts && inside.models == MODEL_TOTAL ? 0 : 1;
}
