// MANJOIN's merge against cat of the same two halves, in the same run (the best of five
// rounds of each), and the merge's peak memory at two sizes of the halves (it must not grow
// with them).
//
// Usage: manjoin_bench [MEGABYTES_PER_HALF]   (default 50; the memory check also runs at 1/5)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "bench/child_timing.h"
#include "manjoin/manjoin.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"

namespace {

using Clock = std::chrono::steady_clock;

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

// A child's figures, and whether every round of it succeeded.
struct ChildResult {
  double seconds = 0;
  long peakKilobytes = 0;
  bool ok = false;
};

ChildResult inChild(const std::function<bool()>& work) {
  const bench::ChildFigures child = bench::timeInChild(work);
  return ChildResult{child.seconds, child.peakKilobytes, child.exitCode == 0};
}

bool runManjoin(const std::string& directory) {
  auto vm = platform::VirtualMachine::onDirectory(directory);
  vm->type("w{Enter}{Enter}");
  const auto outcome = vm->run(manjoin::run);
  return outcome.end == platform::RunOutcome::End::Exited && outcome.exitCode == 0;
}

bool runCat(const std::string& directory) {
  const std::string command = "cat '" + directory + "/ZORTAODD.DOC' '" + directory + "/ZORTAEVN.DOC' > '" +
                              directory + "/CAT.OUT'";
  return std::system(command.c_str()) == 0;
}

struct Measured {
  ChildResult merge;
  ChildResult cat;
};

// The best of a few rounds of each, taken in turns, so that both meet the same machine.
Measured measure(size_t megabytes, int rounds) {
  platform::TempDirectory directory;
  writeHalf(directory.file("ZORTAODD.DOC"), megabytes, 1);
  writeHalf(directory.file("ZORTAEVN.DOC"), megabytes, 2);
  directory.makeDirectory("ZORTA330");
  Measured best;
  for (int round = 0; round < rounds; ++round) {
    // Both write a new file each round.
    std::remove(directory.file("CAT.OUT").c_str());
    std::remove(directory.file("ZORTA330/ZORTASW.DOC").c_str());
    const ChildResult cat = inChild([&] { return runCat(directory.path()); });
    const ChildResult merge = inChild([&] { return runManjoin(directory.path()); });
    if (round == 0 || cat.seconds < best.cat.seconds) best.cat = cat;
    if (round == 0 || merge.seconds < best.merge.seconds) best.merge = merge;
    best.cat.ok = best.cat.ok && cat.ok;
    best.merge.ok = best.merge.ok && merge.ok;
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
  const size_t small = megabytes / 5 > 0 ? megabytes / 5 : 1;
  const Measured full = measure(megabytes, 5);
  const Measured smaller = measure(small, 1);
  if (!full.merge.ok || !full.cat.ok || !smaller.merge.ok) {
    std::fprintf(stderr, "a run failed\n");
    return 1;
  }
  const double total = 2.0 * static_cast<double>(megabytes);
  std::printf("merge of two %zu MB halves: %.3f s (%.0f MB/s)\n", megabytes, full.merge.seconds,
              total / full.merge.seconds);
  std::printf("cat of the same files:      %.3f s (%.0f MB/s)\n", full.cat.seconds, total / full.cat.seconds);
  std::printf("merge speed / cat speed:    %.2f (goal: at least 0.50)\n", full.cat.seconds / full.merge.seconds);
  std::printf("merge peak memory:          %ld KB with %zu MB halves, %ld KB with %zu MB halves\n",
              smaller.merge.peakKilobytes, small, full.merge.peakKilobytes, megabytes);
  return 0;
}
