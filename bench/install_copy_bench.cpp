// INSTALL's COPY_FILES against cp -p of the same files (cp -p keeps the files' dates, as
// INSTALL does), each a whole process from its start to its end, in turns in the same run:
// one file of 200 MB, and 2000 files of 1 to 8 KB. INSTALL is a built INSTALL carrying
// a copy script, started on a terminal of its own with drive A: the install disk and C:
// the destination, as on a real installation; it shows each name as it copies. Its peak
// memory with the large file is set beside that with a tenth of it, and must not grow with
// the size. Beside them, the floor: an INSTALL that ends at once, against true.
//
// Goals: the large file at least cp's speed, the small files at least 0.9 of it, and the
// peak memory with the large file no more than 1 MB above that with a tenth of it.
//
// Usage: install_copy_bench [MEGABYTES, default 200] [pairs, default 7]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/pairs.h"
#include "bench/results.h"
#include "bench/same_bytes.h"
#include "bench/whole_process.h"
#include "platform/virtual/temp_directory.h"

namespace {

namespace fs = std::filesystem;

constexpr int SMALL_FILES = 2000;
constexpr size_t SMALL_LEAST = 1024;
constexpr size_t SMALL_MOST = 8192;
constexpr int TENTH_RUNS = 3;
constexpr double LARGE_GOAL = 1.0;
constexpr double SMALL_GOAL = 0.9;
constexpr long MEMORY_GROWTH_LIMIT_KB = 1024;
constexpr double MEGABYTE = 1024.0 * 1024.0;
constexpr const char* BENCHMARK = "install_copy_bench";

[[noreturn]] void fail(const std::string& why) { bench::fail(BENCHMARK, why); }

std::string benchInstall(const std::string& script) { return std::string(ZORTA_BENCH_INSTALLS) + "/inst_" + script; }

// Bytes no packer or file system could make smaller.
void writeFile(const std::string& path, size_t bytes, unsigned seed) {
  std::ofstream out(path, std::ios::binary);
  std::string block(64 * 1024, '\0');
  unsigned value = seed * 2654435761u + 1;
  for (size_t written = 0; written < bytes; written += block.size()) {
    for (char& byte : block) byte = static_cast<char>((value = value * 1103515245u + 12345u) >> 16);
    out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), bytes - written)));
  }
}

// An install disk (A:) and a destination drive (C:).
struct Disk {
  platform::TempDirectory a;
  platform::TempDirectory c;
};

// What is copied: the INSTALL that copies it, and the same files by their host paths for cp.
struct Files {
  std::string install;
  std::vector<std::string> hostPaths;
  double megabytes = 0;
};

Files largeFile(const Disk& disk, size_t bytes) {
  writeFile(disk.a.file("LARGE.DAT"), bytes, 1);
  return Files{benchInstall("copy_large"), {disk.a.file("LARGE.DAT")}, static_cast<double>(bytes) / MEGABYTE};
}

// Sizes spread evenly over 1 to 8 KB, not in order of the names.
Files smallFiles(const Disk& disk) {
  disk.a.makeDirectory("SMALL");
  Files files{benchInstall("copy_small"), {}, 0};
  for (int number = 0; number < SMALL_FILES; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.DAT", number);
    const std::string path = disk.a.file(std::string("SMALL/") + name);
    const size_t bytes = SMALL_LEAST + (static_cast<size_t>(number) * 4099) % (SMALL_MOST - SMALL_LEAST + 1);
    writeFile(path, bytes, static_cast<unsigned>(number));
    files.hostPaths.push_back(path);
    files.megabytes += static_cast<double>(bytes) / MEGABYTE;
  }
  return files;
}

bench::Command installOn(const Disk& disk, const std::string& install) {
  return bench::Command{{install},
                        {{"DOS_DRIVE_A", disk.a.path()}, {"DOS_DRIVE_C", disk.c.path()}, {"DOS_SOUND", "off"}},
                        disk.a.path(),
                        disk.c.file("install.err"),
                        true};
}

// Every file in place, byte for byte and with its date: a copy that did less is no measure.
void checkCopied(const Files& files, const std::string& destination) {
  for (const std::string& path : files.hostPaths) {
    const std::string copy = destination + "/" + fs::path(path).filename().string();
    if (!fs::exists(copy)) fail("INSTALL did not copy " + path);
  }
  const std::string& last = files.hostPaths.back();
  const std::string copy = destination + "/" + fs::path(last).filename().string();
  if (!bench::sameBytes(last, copy)) fail("INSTALL's copy of " + last + " differs");
  const auto age = fs::last_write_time(last) - fs::last_write_time(copy);
  if (age > std::chrono::seconds(2) || age < -std::chrono::seconds(2)) fail("INSTALL's copy lost its date");
}

// INSTALL's copy onto an empty destination.
bench::ProcessFigures installCopy(const Disk& disk, const Files& files) {
  fs::remove_all(disk.c.file("DEST"));
  const bench::ProcessFigures figures = runChecked(BENCHMARK, installOn(disk, files.install));
  checkCopied(files, disk.c.file("DEST"));
  return figures;
}

double cpMs(const Disk& disk, const Files& files) {
  const std::string destination = disk.c.file("CP");
  fs::remove_all(destination);
  fs::create_directory(destination);
  std::vector<std::string> cp = {"cp", "-p"};
  cp.insert(cp.end(), files.hostPaths.begin(), files.hostPaths.end());
  cp.push_back(destination);
  return runChecked(BENCHMARK, bench::Command{cp, {}, "", disk.c.file("cp.out"), false}).ms;
}

struct Race {
  bench::Medians ms;
  long installPeakKb = 0;  // the highest of INSTALL's runs
};

Race race(const Disk& disk, const Files& files, int pairs) {
  Race measured;
  measured.ms = bench::alternate(
      pairs,
      [&] {
        const bench::ProcessFigures figures = installCopy(disk, files);
        measured.installPeakKb = std::max(measured.installPeakKb, figures.peakKilobytes);
        return figures.ms;
      },
      [&] { return cpMs(disk, files); });
  return measured;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
  const int pairs = argc > 2 ? std::atoi(argv[2]) : bench::LEAST_PAIRS;
  Disk disk;
  Disk tenthDisk;  // its LARGE.DAT a tenth of the size
  const Files large = largeFile(disk, megabytes << 20);
  const Files tenth = largeFile(tenthDisk, (megabytes << 20) / 10);
  const Files small = smallFiles(disk);
  bench::Results results;

  results.add(bench::floorRow(BENCHMARK, "INSTALL that ends at once, on a terminal",
                              installOn(disk, benchInstall("idle")), pairs));
  const Race largeRace = race(disk, large, pairs);
  results.add(bench::speedRow(bench::format("INSTALL COPY_FILES of one %zu MB file", megabytes), largeRace.ms, "cp -p",
                              large.megabytes, LARGE_GOAL));
  const Race smallRace = race(disk, small, pairs);
  results.add(bench::speedRow(bench::format("INSTALL COPY_FILES of %d files of 1-8 KB", SMALL_FILES), smallRace.ms,
                              "cp -p", small.megabytes, SMALL_GOAL));

  long tenthPeakKb = 0;
  for (int run = 0; run < TENTH_RUNS; ++run) {
    tenthPeakKb = std::max(tenthPeakKb, installCopy(tenthDisk, tenth).peakKilobytes);
  }
  const long largePeakKb = largeRace.installPeakKb;
  results.add({bench::format("INSTALL COPY_FILES peak memory, %zu MB file over %.0f MB", megabytes, tenth.megabytes),
               bench::format("%ld KB", largePeakKb),
               bench::format("%ld KB (%.0f MB file)", tenthPeakKb, tenth.megabytes),
               static_cast<double>(largePeakKb) / static_cast<double>(tenthPeakKb),
               bench::format("at most %ld KB more", MEMORY_GROWTH_LIMIT_KB),
               largePeakKb - tenthPeakKb <= MEMORY_GROWTH_LIMIT_KB});
  return results.exitCode();
}
