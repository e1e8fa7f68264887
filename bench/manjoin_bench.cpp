// MANJOIN joining two halves of a manual, a whole process from its start to its end on the
// headless runner with the keys a user types, against cat of the same two files into one,
// a whole process too, in turns in the same run; and its peak memory with halves of a
// fifth the size, which must be the same. Beside them, the floor: the runner with a program
// that ends at the first key, against true.
//
// Usage: manjoin_bench [MEGABYTES_PER_HALF, default 50] [pairs, default 7]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_timing.h"
#include "bench/pairs.h"
#include "bench/results.h"
#include "bench/whole_process.h"
#include "platform/virtual/temp_directory.h"

namespace {

constexpr double SPEED_GOAL = 0.95;   // of cat's speed
constexpr double MEMORY_GOAL = 1.05;  // peak with the large halves over the small ones

constexpr const char* BENCHMARK = "manjoin_bench";

[[noreturn]] void fail(const std::string& why) { bench::fail(BENCHMARK, why); }

// A half of `megabytes` MB: pages of 60 lines of about 70 characters and a form-feed line.
void writeHalf(const std::string& path, size_t megabytes, int firstPage) {
  std::ofstream out(path, std::ios::binary);
  const size_t target = megabytes * 1024 * 1024;
  size_t written = 0;
  std::string page;
  for (int number = firstPage; written < target; number += 2) {
    page.clear();
    for (int line = 1; line <= 60; ++line) {
      page += "Page " + std::to_string(number) + ", line " + std::to_string(line) +
              ": range 300 yd, velocity 2101 ft/s, drop -14.3 in, drift 6.9 in\r\n";
    }
    page += "\f\r\n";
    out.write(page.data(), static_cast<std::streamsize>(page.size()));
    written += page.size();
  }
}

struct Merge {
  double ms = 0;
  long peakKb = 0;
};

// MANJOIN, a whole process from its start to its end, through its dialogue on the
// headless PC (write the manual, the default drive and directory, the key that leaves the
// closing panel), writing a new manual each time.
Merge merge(const platform::TempDirectory& directory) {
  const std::string manual = directory.file("ZORTA330/ZORTASW.DOC");
  std::remove(manual.c_str());
  const bench::ProcessFigures run =
      bench::runChecked(BENCHMARK, bench::Command{{ZORTA_RUN, "MANJOIN", "--keys", "w{Enter}{Enter}{Enter}"},
                                                  {},
                                                  directory.path(),
                                                  directory.file("screen.txt"),
                                                  false});
  if (!std::filesystem::exists(manual)) fail("MANJOIN wrote no manual");
  return Merge{run.ms, run.peakKilobytes};
}

double catMs(const platform::TempDirectory& directory) {
  const std::string out = directory.file("CAT.OUT");
  std::remove(out.c_str());
  const std::vector<std::string> cat = {"cat", directory.file("ZORTAODD.DOC"), directory.file("ZORTAEVN.DOC")};
  return bench::timeCheckedCommand(BENCHMARK, cat, out).seconds * 1000;
}

void prepare(const platform::TempDirectory& directory, size_t megabytes) {
  writeHalf(directory.file("ZORTAODD.DOC"), megabytes, 1);
  writeHalf(directory.file("ZORTAEVN.DOC"), megabytes, 2);
  directory.makeDirectory("ZORTA330");
}

}  // namespace

int main(int argc, char** argv) {
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
  const int pairs = argc > 2 ? std::atoi(argv[2]) : bench::LEAST_PAIRS;
  bench::Results results;

  platform::TempDirectory large;
  prepare(large, megabytes);
  results.add(bench::floorRow(
      BENCHMARK, "zorta-run DEMO with Esc",
      bench::Command{{ZORTA_RUN, "DEMO", "--keys", "{Esc}"}, {}, large.path(), large.file("screen.txt"), false},
      pairs));
  long largePeak = 0;
  const bench::Medians speed = bench::alternate(
      pairs,
      [&] {
        const Merge figures = merge(large);
        largePeak = std::max(largePeak, figures.peakKb);
        return figures.ms;
      },
      [&] { return catMs(large); });
  const double total = 2.0 * static_cast<double>(megabytes);
  results.add(
      bench::speedRow(bench::format("MANJOIN merge of two %zu MB halves", megabytes), speed, "cat", total, SPEED_GOAL));

  const size_t smallMegabytes = std::max<size_t>(1, megabytes / 5);
  platform::TempDirectory small;
  prepare(small, smallMegabytes);
  long smallPeak = 0;
  for (int run = 0; run < 3; ++run) smallPeak = std::max(smallPeak, merge(small).peakKb);
  const double growth = static_cast<double>(largePeak) / static_cast<double>(smallPeak);
  results.add({bench::format("MANJOIN peak memory, %zu MB halves over %zu MB", megabytes, smallMegabytes),
               bench::format("%ld KB", largePeak), bench::format("%ld KB", smallPeak), growth,
               bench::format("at most %.2f", MEMORY_GOAL), growth <= MEMORY_GOAL});
  return results.exitCode();
}
