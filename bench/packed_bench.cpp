// INSTALL's extraction of a packed install file against `compress -dc` of the same data
// as a .Z file, and zorta-pack against `compress -c`, each side a process of its own, in
// the same run (the best of three rounds of each, taken in turns), on 100 MB of product
// data. Goals: extraction at least 1.5 times compress's speed, in under 4 MB of memory;
// packing at least as fast as compress.
//
// Usage: packed_bench [MEGABYTES]   (default 100; needs compress, Debian's ncompress)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/child_timing.h"
#include "bench/product_data.h"
#include "install/install_run.h"
#include "install/packed_extraction.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace {

constexpr int ROUNDS = 3;
constexpr double EXTRACTION_GOAL = 1.5;
constexpr long MEMORY_GOAL_KB = 4096;
constexpr double PACKING_GOAL = 1.0;
constexpr const char* EXTRACT_CHILD = "--extract-into";

// The child side of the extraction: INSTALL's own, on the headless PC whose drive C: is
// `directory`, PRODUCT.PAK into C:\OUT.
int extractChild(const std::string& directory) {
  auto vm = platform::VirtualMachine::onDirectory(directory);
  const install::ScriptImage image;
  install::InstallRun run(vm->machine(), image);
  return install::extractArchive(run, "C:\\PRODUCT.PAK", "C:\\OUT", 0, 0, 7, 1, false) == 0 ? 0 : 1;
}

struct Best {
  bench::ChildFigures figures;
  bool ok = true;

  void take(const bench::ChildFigures& round, bool first) {
    if (first || round.seconds < figures.seconds) figures = round;
    ok = ok && round.exitCode == 0;
  }
};

bool sameFiles(const std::string& a, const std::string& b) {
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  std::string one(1 << 20, '\0');
  std::string other(1 << 20, '\0');
  while (first && second) {
    first.read(one.data(), static_cast<std::streamsize>(one.size()));
    second.read(other.data(), static_cast<std::streamsize>(other.size()));
    if (first.gcount() != second.gcount() || std::memcmp(one.data(), other.data(), static_cast<size_t>(first.gcount())) != 0) {
      return false;
    }
  }
  return !first && !second;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == EXTRACT_CHILD) return extractChild(argv[2]);
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  if (bench::timeCommand({"compress", "-V"}).exitCode == 127) {
    std::fprintf(stderr, "compress is not installed (Debian: apt-get install ncompress)\n");
    return 2;
  }
  platform::TempDirectory directory;
  const std::string data = directory.file("PRODUCT.BIN");
  bench::writeProductData(data, megabytes << 20);
  directory.makeDirectory("OUT");

  Best pack;
  Best compress;
  for (int round = 0; round < ROUNDS; ++round) {
    pack.take(bench::timeCommand({ZORTA_PACK, "-o", directory.file("PRODUCT.PAK"), data}), round == 0);
    compress.take(bench::timeCommand({"compress", "-c", data}, directory.file("PRODUCT.Z")), round == 0);
  }
  Best extract;
  Best uncompress;
  for (int round = 0; round < ROUNDS; ++round) {
    std::remove(directory.file("OUT/PRODUCT.BIN").c_str());
    extract.take(bench::timeCommand({"/proc/self/exe", EXTRACT_CHILD, directory.path()}), round == 0);
    uncompress.take(bench::timeCommand({"compress", "-dc", directory.file("PRODUCT.Z")}, directory.file("UNZ.BIN")),
                    round == 0);
  }
  if (!pack.ok || !compress.ok || !extract.ok || !uncompress.ok || !sameFiles(data, directory.file("OUT/PRODUCT.BIN"))) {
    std::fprintf(stderr, "a run failed, or the extracted file differs from the data packed\n");
    return 1;
  }
  const double total = static_cast<double>(megabytes);
  const auto rate = [total](const Best& best) { return total / best.figures.seconds; };
  const double extraction = uncompress.figures.seconds / extract.figures.seconds;
  const double packing = compress.figures.seconds / pack.figures.seconds;
  std::printf("extraction of %zu MB by INSTALL: %.3f s (%.0f MB/s), peak memory %ld KB\n", megabytes,
              extract.figures.seconds, rate(extract), extract.figures.peakKilobytes);
  std::printf("compress -dc of the same data:  %.3f s (%.0f MB/s), peak memory %ld KB\n", uncompress.figures.seconds,
              rate(uncompress), uncompress.figures.peakKilobytes);
  std::printf("extraction speed / compress's:  %.2f (goal: at least %.1f; memory under %ld KB)\n", extraction,
              EXTRACTION_GOAL, MEMORY_GOAL_KB);
  std::printf("zorta-pack of the data:         %.3f s (%.0f MB/s)\n", pack.figures.seconds, rate(pack));
  std::printf("compress -c of the same data:   %.3f s (%.0f MB/s)\n", compress.figures.seconds, rate(compress));
  std::printf("packing speed / compress's:     %.2f (goal: at least %.1f)\n", packing, PACKING_GOAL);
  const bool met = extraction >= EXTRACTION_GOAL && extract.figures.peakKilobytes < MEMORY_GOAL_KB && packing >= PACKING_GOAL;
  if (!met) std::printf("goal missed\n");
  return met ? 0 : 1;
}
