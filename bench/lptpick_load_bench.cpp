// LPTPICK with a printer database of the largest size its 16-bit counts allow (32 767
// models), a whole process on a terminal of its own from its start to the first pick list,
// against an awk pass that only counts the makers and models of the same file, in turns in
// the same run. Inside this process every allocation is counted too, so that the tables'
// peak can be set against the file's size.
//
// Usage: lptpick_load_bench [pairs, default 7]

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <utility>

#include "bench/child_timing.h"
#include "bench/pairs.h"
#include "bench/process_figures.h"
#include "bench/results.h"
#include "bench/screen_text.h"
#include "lptpick/database_loader.h"
#include "platform/terminal/tests/pty_terminal.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace {

using platform::PtyTerminal;

constexpr int MODEL_TOTAL = 32767;
constexpr double TIME_GOAL = 1.0;    // faster than awk
constexpr double MEMORY_GOAL = 1.1;  // the tables beside the file they hold
constexpr int WAIT_MS = 20000;
const std::string AWK_PROGRAM = "/^   /{models++; next} {makers++} END{print makers, models}";

std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};

void noteAllocation(size_t bytes) {
  const size_t now = liveBytes.fetch_add(bytes) + bytes;
  size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
}

[[noreturn]] void fail(const std::string& why) { bench::fail("lptpick_load_bench", why); }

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

double msToPickList(const std::string& lptpick, const std::string& directory) {
  const double start = bench::nowMs();
  PtyTerminal terminal(lptpick, platform::PtyOptions{{}, {{"DOS_SOUND", "off"}}, directory, 25, 80, std::nullopt});
  if (!terminal.waitFor([&] { return bench::shows(terminal, "Bench Maker 00001"); }, WAIT_MS)) {
    fail("LPTPICK did not show its makers");
  }
  return bench::nowMs() - start;
}

double awkMs(const std::string& database, const std::string& output) {
  const bench::ChildFigures awk = bench::timeCommand({"awk", AWK_PROGRAM, database}, output);
  if (awk.exitCode != 0) fail("awk failed");
  return awk.seconds * 1000;
}

// Bytes allocated at the peak of the read and the pass, above what was allocated before.
size_t tablesPeak(const std::string& directory) {
  auto vm = platform::VirtualMachine::onDirectory(directory);
  const size_t before = liveBytes.load();
  peakBytes.store(before);
  const lptpick::PrinterDatabase database = lptpick::fillPrinterDatabase(lptpick::readPrinterDatabase(vm->dos()));
  if (database.modelTotal() != MODEL_TOTAL) fail("the database did not load whole");
  return peakBytes.load() - before;
}

}  // namespace

void* operator new(size_t bytes) {
  void* block = std::malloc(bytes + sizeof(std::max_align_t));
  if (!block) throw std::bad_alloc();
  *static_cast<size_t*>(block) = bytes;
  noteAllocation(bytes);
  return static_cast<char*>(block) + sizeof(std::max_align_t);
}

// The tables' text of a large file is allocated on a large-page boundary: counted as well,
// or the peak would leave out the file it holds. Its size sits one alignment before it, as
// the plain blocks' does, since its release need not tell the size.
void* operator new(size_t bytes, std::align_val_t alignment) {
  const auto align = static_cast<size_t>(alignment);
  void* block = std::aligned_alloc(align, (bytes + 2 * align - 1) / align * align);
  if (!block) throw std::bad_alloc();
  *static_cast<size_t*>(block) = bytes;
  noteAllocation(bytes);
  return static_cast<char*>(block) + align;
}

void operator delete(void* pointer, std::align_val_t alignment) noexcept {
  if (!pointer) return;
  void* block = static_cast<char*>(pointer) - static_cast<size_t>(alignment);
  liveBytes.fetch_sub(*static_cast<size_t*>(block));
  std::free(block);
}

void operator delete(void* pointer, size_t, std::align_val_t alignment) noexcept {
  operator delete(pointer, alignment);
}

void operator delete(void* pointer) noexcept {
  if (!pointer) return;
  void* block = static_cast<char*>(pointer) - sizeof(std::max_align_t);
  liveBytes.fetch_sub(*static_cast<size_t*>(block));
  std::free(block);
}

void operator delete(void* pointer, size_t) noexcept { operator delete(pointer); }

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : bench::LEAST_PAIRS;
  const std::string lptpick = bench::programPath("LPTPICK", ZORTA_LPTPICK);
  bench::Results results;
  platform::TempDirectory directory;
  const std::string database = directory.file("PRINTERS.DAT");
  const std::string file = makeDatabase();
  std::ofstream(database, std::ios::binary) << file;
  std::filesystem::copy_file(std::string(ZORTA_SOURCE_DIR) + "/tools/sample_data/ZORTA.EXE",
                             directory.file("ZORTA.EXE"));

  const bench::Medians start = bench::alternate(
      pairs, [&] { return msToPickList(lptpick, directory.path()); },
      [&] { return awkMs(database, directory.file("awk.txt")); });
  std::ifstream awkOutput(directory.file("awk.txt"));
  std::string counted;
  std::getline(awkOutput, counted);
  if (counted.find(" " + std::to_string(MODEL_TOTAL)) == std::string::npos) fail("awk counted " + counted);
  results.add({"LPTPICK start to the maker list, 32 767 models", bench::format("%.2f ms", start.ours),
               bench::format("%.2f ms (awk counting)", start.peer), start.ours / start.peer,
               bench::format("below %.1fx", TIME_GOAL), start.ours < TIME_GOAL * start.peer});

  const size_t peak = tablesPeak(directory.path());
  const double memory = static_cast<double>(peak) / static_cast<double>(file.size());
  results.add({"LPTPICK tables' peak beside PRINTERS.DAT's size", bench::format("%zu bytes", peak),
               bench::format("%zu bytes (file)", file.size()), memory, bench::format("at most %.1fx", MEMORY_GOAL),
               memory <= MEMORY_GOAL});
  return results.exitCode();
}
