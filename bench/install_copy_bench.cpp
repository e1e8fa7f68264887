// INSTALL's COPY_FILES against cp -p of the same files (cp -p keeps the files' dates, as
// INSTALL does), in turns in the same run: one file of 200 MB, and 2000 small files. INSTALL
// runs in a child on the headless PC with drive A: the install disk and C: the destination,
// as on a real installation; the names go to the screen and each file is asked about (none
// is there yet, as each side starts on an empty destination). Its peak memory with the
// large file is set beside that with a tenth of it, and must not grow with the size.
//
// Goals: the large file at least 0.9 of cp's speed, the small files at least 0.7, and the
// peak memory with the large file no more than 1 MB above that with a tenth of it.
//
// Usage: install_copy_bench [MEGABYTES, default 200] [pairs, default 7]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_timing.h"
#include "bench/pairs.h"
#include "bench/results.h"
#include "install/interpreter.h"
#include "platform/virtual/temp_directory.h"
#include "platform/virtual/virtual_machine.h"
#include "tools/script_language/script_assembler.h"

namespace {

namespace fs = std::filesystem;

constexpr int SMALL_FILES = 2000;
constexpr int TENTH_RUNS = 3;
constexpr double LARGE_GOAL = 0.9;
constexpr double SMALL_GOAL = 0.7;
constexpr long MEMORY_GROWTH_LIMIT_KB = 1024;
constexpr double MEGABYTE = 1024.0 * 1024.0;
constexpr const char* BENCHMARK = "install_copy_bench";

[[noreturn]] void fail(const std::string& why) { bench::fail(BENCHMARK, why); }

// The product's own copy steps, on another file list.
std::string copyScript(const std::string& files) {
  return "    COPY_BEGIN\n"
         "        DEST_DIR \"C:\\\\DEST\"\n"
         "        SHOW_NAME_AT 34, 12, 15, 1\n"
         "        COPY_FILES \"" +
         files +
         "\"\n"
         "    COPY_END\n";
}

install::ScriptImage copyImage(const std::string& files) {
  const auto assembly = script_language::assemble(copyScript(files));
  if (!assembly.image) fail("the copy script does not assemble");
  return *assembly.image;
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

// What is copied: INSTALL's file list, and the same files by their host paths for cp.
struct Files {
  std::string dosList;
  std::vector<std::string> hostPaths;
  double megabytes = 0;
};

Files largeFile(const Disk& disk, const std::string& name, size_t bytes, unsigned seed) {
  writeFile(disk.a.file(name), bytes, seed);
  return Files{"A:\\\\" + name, {disk.a.file(name)}, static_cast<double>(bytes) / MEGABYTE};
}

Files smallFiles(const Disk& disk) {
  disk.a.makeDirectory("SMALL");
  Files files{"A:\\\\SMALL\\\\*.*", {}, 0};
  for (int number = 0; number < SMALL_FILES; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.DAT", number);
    const std::string path = disk.a.file(std::string("SMALL/") + name);
    const size_t bytes = 500 + static_cast<size_t>(number * 37 % 4000);
    writeFile(path, bytes, static_cast<unsigned>(number));
    files.hostPaths.push_back(path);
    files.megabytes += static_cast<double>(bytes) / MEGABYTE;
  }
  return files;
}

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

// INSTALL's copy onto an empty destination, in a child: its time and peak memory.
bench::ChildFigures installCopy(const Disk& disk, const install::ScriptImage& image) {
  fs::remove_all(disk.c.file("DEST"));
  const bench::ChildFigures figures = bench::timeInChild([&] { return runInstall(disk, image); });
  if (figures.exitCode != 0) fail("INSTALL's copy failed");
  return figures;
}

double cpMs(const Disk& disk, const Files& files) {
  const std::string destination = disk.c.file("CP");
  fs::remove_all(destination);
  fs::create_directory(destination);
  std::vector<std::string> cp = {"cp", "-p"};
  cp.insert(cp.end(), files.hostPaths.begin(), files.hostPaths.end());
  cp.push_back(destination);
  return bench::timeCheckedCommand(BENCHMARK, cp).seconds * 1000;
}

struct Race {
  bench::Medians ms;
  long installPeakKb = 0;  // the highest of INSTALL's runs
};

// INSTALL's copy and cp's in turns.
Race race(const Disk& disk, const Files& files, int pairs) {
  const install::ScriptImage image = copyImage(files.dosList);
  Race measured;
  measured.ms = bench::alternate(
      pairs,
      [&] {
        const bench::ChildFigures figures = installCopy(disk, image);
        measured.installPeakKb = std::max(measured.installPeakKb, figures.peakKilobytes);
        return figures.seconds * 1000;
      },
      [&] { return cpMs(disk, files); });
  return measured;
}

long highestPeakKb(const Disk& disk, const Files& files) {
  const install::ScriptImage image = copyImage(files.dosList);
  long peakKb = 0;
  for (int run = 0; run < TENTH_RUNS; ++run) peakKb = std::max(peakKb, installCopy(disk, image).peakKilobytes);
  return peakKb;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
  const int pairs = argc > 2 ? std::atoi(argv[2]) : bench::LEAST_PAIRS;
  Disk disk;
  const Files large = largeFile(disk, "LARGE.DAT", megabytes << 20, 1);
  const Files tenth = largeFile(disk, "TENTH.DAT", (megabytes << 20) / 10, 2);
  const Files small = smallFiles(disk);
  bench::Results results;

  const Race largeRace = race(disk, large, pairs);
  results.add(bench::speedRow(bench::format("INSTALL COPY_FILES of one %zu MB file", megabytes), largeRace.ms, "cp -p",
                              large.megabytes, LARGE_GOAL));
  const Race smallRace = race(disk, small, pairs);
  results.add(bench::speedRow(bench::format("INSTALL COPY_FILES of %d small files", SMALL_FILES), smallRace.ms, "cp -p",
                              small.megabytes, SMALL_GOAL));

  const long largePeakKb = largeRace.installPeakKb;
  const long tenthPeakKb = highestPeakKb(disk, tenth);
  results.add({bench::format("INSTALL COPY_FILES peak memory, %zu MB file over %.0f MB", megabytes, tenth.megabytes),
               bench::format("%ld KB", largePeakKb),
               bench::format("%ld KB (%.0f MB file)", tenthPeakKb, tenth.megabytes),
               static_cast<double>(largePeakKb) / static_cast<double>(tenthPeakKb),
               bench::format("at most %ld KB more", MEMORY_GROWTH_LIMIT_KB),
               largePeakKb - tenthPeakKb <= MEMORY_GROWTH_LIMIT_KB});
  return results.exitCode();
}
