// INSTALL's extraction of a packed install file against `compress -dc` of the same data
// as a .Z file, and zorta-pack against `compress -c`, each side a whole process from its
// start to its end, in turns in the same run, on 100 MB of product data (a tenth of it
// packed pictures that no packer makes smaller). INSTALL is a built INSTALL carrying an
// extraction script, started on a terminal of its own. Goals: extraction at least 1.5
// times compress's speed, in under 4 MB more memory than an INSTALL that ends at once;
// packing at least as fast as compress.
//
// Usage: packed_bench [MEGABYTES, default 100] [pairs, default 7]
//        (needs compress, Debian's ncompress)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_timing.h"
#include "bench/pairs.h"
#include "bench/product_data.h"
#include "bench/results.h"
#include "bench/same_bytes.h"
#include "bench/whole_process.h"
#include "platform/virtual/temp_directory.h"

namespace {

constexpr double EXTRACTION_GOAL = 1.5;
constexpr long MEMORY_GOAL_KB = 4096;
constexpr double PACKING_GOAL = 1.0;
constexpr const char* BENCHMARK = "packed_bench";

[[noreturn]] void fail(const std::string& why) { bench::fail(BENCHMARK, why); }

std::string benchInstall(const std::string& script) { return std::string(ZORTA_BENCH_INSTALLS) + "/inst_" + script; }

// An INSTALL on a terminal of its own whose drive C: is `directory`.
bench::Command installIn(const std::string& install, const platform::TempDirectory& directory) {
  return bench::Command{{install},
                        {{"DOS_DRIVE_C", directory.path()}, {"DOS_SOUND", "off"}},
                        directory.path(),
                        directory.file("install.err"),
                        true};
}

double ms(const bench::ChildFigures& figures) { return figures.seconds * 1000; }

}  // namespace

int main(int argc, char** argv) {
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;
  const int pairs = argc > 2 ? std::atoi(argv[2]) : bench::LEAST_PAIRS;
  bench::needPeer(BENCHMARK, "compress", "ncompress");
  platform::TempDirectory directory;
  const std::string data = directory.file("PRODUCT.BIN");
  bench::writeProductData(data, megabytes << 20);
  directory.makeDirectory("OUT");
  const double total = static_cast<double>(megabytes);
  const std::string extract = benchInstall("extract");
  bench::Results results;

  const bench::Medians packing = bench::alternate(
      pairs,
      [&] {
        return ms(bench::timeCheckedCommand(BENCHMARK, {ZORTA_PACK, "-o", directory.file("PRODUCT.PAK"), data},
                                            directory.file("pack.out")));
      },
      [&] {
        return ms(bench::timeCheckedCommand(BENCHMARK, {"compress", "-c", data}, directory.file("PRODUCT.Z")));
      });
  results.add(bench::speedRow(bench::format("zorta-pack of %zu MB of product data", megabytes), packing, "compress -c",
                              total, PACKING_GOAL));

  long extractKb = 0;
  long uncompressKb = 0;
  const bench::Medians extraction = bench::alternate(
      pairs,
      [&] {
        std::remove(directory.file("OUT/PRODUCT.BIN").c_str());
        const bench::ProcessFigures figures = bench::runChecked(BENCHMARK, installIn(extract, directory));
        extractKb = std::max(extractKb, figures.peakKilobytes);
        return figures.ms;
      },
      [&] {
        const bench::ChildFigures figures = bench::timeCheckedCommand(
            BENCHMARK, {"compress", "-dc", directory.file("PRODUCT.Z")}, directory.file("UNZ.BIN"));
        uncompressKb = std::max(uncompressKb, figures.peakKilobytes);
        return ms(figures);
      });
  if (!bench::sameBytes(data, directory.file("OUT/PRODUCT.BIN")))
    fail("the extracted file differs from the data packed");
  results.add(bench::speedRow(bench::format("INSTALL extraction of %zu MB of product data", megabytes), extraction,
                              "compress -dc", total, EXTRACTION_GOAL));
  long idleKb = 0;
  for (int run = 0; run < bench::LEAST_PAIRS; ++run) {
    idleKb = std::max(idleKb, bench::runChecked(BENCHMARK, installIn(benchInstall("idle"), directory)).peakKilobytes);
  }
  results.add({"INSTALL extraction peak memory", bench::format("%ld KB", extractKb),
               bench::format("%ld KB (INSTALL that ends at once; compress -dc %ld KB)", idleKb, uncompressKb),
               static_cast<double>(extractKb) / static_cast<double>(idleKb),
               bench::format("under %ld KB more", MEMORY_GOAL_KB), extractKb - idleKb < MEMORY_GOAL_KB});
  return results.exitCode();
}
