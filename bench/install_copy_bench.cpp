// INSTALL's COPY_FILES against cp -p of the same files in the same run (cp -p keeps the
// files' dates, as INSTALL does): one file of 200 MB and 2000 small files, the best of five
// rounds of each, taken in turns. INSTALL runs in a child on the headless PC with drive A:
// the install disk and C: the destination, as on a real installation; the names go to the
// screen and each file is asked about (none is there yet). Its peak memory is measured at
// two sizes of the large file and must not grow with it.
//
// Goals: the large file at least 0.9 of cp's speed, the small files at least 0.7, and the
// peak memory with the large file no more than 1 MB above that with a tenth of it.
//
// Usage: install_copy_bench [MEGABYTES]   (default 200)

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_timing.h"
#include "install/interpreter.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"
#include "tools/script_language/script_assembler.h"

namespace {

namespace fs = std::filesystem;

constexpr int ROUNDS = 5;
constexpr int SMALL_FILES = 2000;
constexpr double LARGE_GOAL = 0.9;
constexpr double SMALL_GOAL = 0.7;
constexpr long MEMORY_GROWTH_LIMIT_KB = 1024;

// The product's own copy steps, on another file list.
std::string copyScript(const std::string& files) {
  return "    COPY_BEGIN\n"
         "        DEST_DIR \"C:\\\\DEST\"\n"
         "        SHOW_NAME_AT 34, 12, 15, 1\n"
         "        COPY_FILES \"" + files + "\"\n"
         "    COPY_END\n";
}

void writeFile(const std::string& path, size_t bytes, unsigned seed) {
  std::ofstream out(path, std::ios::binary);
  std::string block(64 * 1024, '\0');
  unsigned value = seed;
  for (char& byte : block) byte = static_cast<char>((value = value * 1103515245u + 12345u) >> 16);
  for (size_t written = 0; written < bytes; written += block.size()) {
    out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), bytes - written)));
  }
}

struct Disk {
  platform::TempDirectory a;
  platform::TempDirectory c;
};

bool runInstall(const Disk& disk, const install::ScriptImage& image) {
  platform::DosConfig config;
  config.drives[0] = platform::DriveMapping{disk.a.path(), "", std::nullopt};
  config.drives[2] = platform::DriveMapping{disk.c.path(), "", std::nullopt};
  config.startDirectory = disk.a.path();
  platform::VirtualMachine vm(config);
  const auto outcome = vm.run([&image](platform::Machine& machine, const std::string& tail) {
    return install::runInstaller(machine, image, tail);
  });
  return outcome.end == platform::RunOutcome::End::Exited;
}

struct Best {
  double seconds = 0;
  long peakKilobytes = 0;
  bool ok = true;

  void take(const bench::ChildFigures& figures, int round) {
    if (round == 0 || figures.seconds < seconds) seconds = figures.seconds;
    peakKilobytes = std::max(peakKilobytes, figures.peakKilobytes);
    ok = ok && figures.exitCode == 0;
  }
};

struct Race {
  Best install;
  Best cp;
};

// Both start each round on an empty destination.
Race race(const Disk& disk, const std::string& files, const std::vector<std::string>& cpArguments, int rounds) {
  const auto assembly = script_language::assemble(copyScript(files));
  if (!assembly.image) {
    std::fprintf(stderr, "the copy script does not assemble\n");
    std::exit(1);
  }
  const install::ScriptImage& image = *assembly.image;
  const std::string cpDestination = disk.c.file("CP");
  std::vector<std::string> cp = {"cp", "-p"};
  cp.insert(cp.end(), cpArguments.begin(), cpArguments.end());
  cp.push_back(cpDestination);
  Race best;
  for (int round = 0; round < rounds; ++round) {
    fs::remove_all(disk.c.file("DEST"));
    fs::remove_all(cpDestination);
    fs::create_directory(cpDestination);
    best.cp.take(bench::timeCommand(cp), round);
    best.install.take(bench::timeInChild([&] { return runInstall(disk, image); }), round);
  }
  return best;
}

double ratio(const Race& race) { return race.cp.seconds / race.install.seconds; }

}  // namespace

int main(int argc, char** argv) {
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
  Disk disk;
  writeFile(disk.a.file("LARGE.DAT"), megabytes * 1024 * 1024, 1);
  writeFile(disk.a.file("TENTH.DAT"), megabytes * 1024 * 1024 / 10, 2);
  disk.a.makeDirectory("SMALL");
  std::vector<std::string> smallFiles;
  for (int number = 0; number < SMALL_FILES; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.DAT", number);
    writeFile(disk.a.file(std::string("SMALL/") + name), 500 + static_cast<size_t>(number * 37 % 4000),
              static_cast<unsigned>(number));
    smallFiles.push_back(disk.a.file(std::string("SMALL/") + name));
  }

  const Race large = race(disk, "A:\\\\LARGE.DAT", {disk.a.file("LARGE.DAT")}, ROUNDS);
  const Race tenth = race(disk, "A:\\\\TENTH.DAT", {disk.a.file("TENTH.DAT")}, 1);
  const Race small = race(disk, "A:\\\\SMALL\\\\*.*", smallFiles, ROUNDS);
  if (!large.install.ok || !large.cp.ok || !tenth.install.ok || !small.install.ok || !small.cp.ok) {
    std::fprintf(stderr, "a run failed\n");
    return 1;
  }
  const double mb = static_cast<double>(megabytes);
  std::printf("COPY_FILES of one %zu MB file:  %.3f s (%.0f MB/s)\n", megabytes, large.install.seconds,
              mb / large.install.seconds);
  std::printf("cp -p of the same file:          %.3f s (%.0f MB/s)\n", large.cp.seconds, mb / large.cp.seconds);
  std::printf("speed / cp speed:                %.2f (goal: at least %.2f)\n", ratio(large), LARGE_GOAL);
  std::printf("COPY_FILES of %d small files:  %.3f s\n", SMALL_FILES, small.install.seconds);
  std::printf("cp -p of the same files:         %.3f s\n", small.cp.seconds);
  std::printf("speed / cp speed:                %.2f (goal: at least %.2f)\n", ratio(small), SMALL_GOAL);
  const long growth = large.install.peakKilobytes - tenth.install.peakKilobytes;
  std::printf("peak memory:                     %ld KB with %zu MB, %ld KB with a tenth (goal: at most %ld KB more)\n",
              large.install.peakKilobytes, megabytes, tenth.install.peakKilobytes, MEMORY_GROWTH_LIMIT_KB);
  const bool met = ratio(large) >= LARGE_GOAL && ratio(small) >= SMALL_GOAL && growth <= MEMORY_GROWTH_LIMIT_KB;
  if (!met) std::printf("goal missed\n");
  return met ? 0 : 1;
}
